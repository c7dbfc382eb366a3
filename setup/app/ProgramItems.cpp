/*
 * Writes the menu group and its items through MenuFolder and turns the outcome into the codes 0, 1
 * and 2. Group names lose their trailing blanks before use, so "Dive " and "Dive" are one group.
 * AddProgramItem makes the group itself, so it needs no earlier call of CreateProgramGroup.
 */
#include "setup/app/ProgramItems.h"

#include "setup/core/InstallSteps.h"

#include "platform/base/IniProfile.h"
#include "platform/setup/MenuFolder.h"
#include "platform/ui/FormApp.h"

int CreateProgramGroup(const std::string& group, const std::string& groupFile, std::string* error)
{
    const std::string name = TrimRight(group);
    if (name.empty())
        return 1;
    return platform::MenuFolder().createGroup(name, groupFile, error) ? 0 : 2;
}

bool GroupHasItem(const std::string& group, const std::string& name)
{
    for (const platform::MenuItemFile& item : platform::MenuFolder().items(TrimRight(group)))
        if (platform::profileNamesEqual(item.name, name))
            return true;
    return false;
}

int AddProgramItem(const std::string& group, const std::string& groupFile, const std::string& name,
                   const std::vector<std::string>& commandLine, const std::string& workingFolder,
                   const std::string& mimeType, std::string* desktopId, std::string* error)
{
    if (TrimRight(group).empty() || commandLine.empty() || commandLine.front().empty())
        return 1;
    // 1. The working folder without a trailing separator.
    std::string folder = workingFolder;
    // The size test keeps the root: "/" stays "/", while "/opt/dive//" becomes "/opt/dive".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // 2. The group exists; an item that the menu may not show as its submenu is still
    //    written.
    std::string groupError;
    // A failed group is only remembered here. Its text reaches error at the end, once the item has
    // been written; when the item fails too, the item's own reason is the one reported.
    const bool grouped = CreateProgramGroup(TrimRight(group), groupFile, &groupError) == 0;
    platform::processPendingEvents();
    // 3. An uninstaller is never added.
    for (const std::string& word : commandLine)
        if (word.find("UNSETUP.") != std::string::npos)
            return 0;
    const bool replace = GroupHasItem(group, name);
    if (!platform::MenuFolder().addItem(groupFile, {name, commandLine, folder, mimeType}, replace, desktopId, error))
        return 2;
    if (grouped)
        return 0;
    if (error)
        *error = groupError;
    return 2;
}
