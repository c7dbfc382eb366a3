#pragma once
// Groups of program items in the desktop's application menu, the way the freedesktop menu
// standard lets a user add them:
//
//   <data>/applications/<group file>/<item>.desktop   one desktop entry per item, in the
//                                                      group's category X-<group file>
//   <data>/desktop-directories/<group file>.directory  the submenu, named after the group
//   <config>/menus/applications-merged/<group file>.menu
//                                                      shows the category as that submenu
//
// <data> is the user's data folder, <config> the user's configuration folder
// (SdiFileType.h). A group file is a plain name (letters, digits, '_', '-', '.'), so that
// it names one folder and one category. An item's command is a list of words, each
// quoted for the Exec= line, so that no character of a folder name changes what runs.
// Files are written only when their text changed.

#include "platform/ui/SdiFileType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MenuItemSpec {
    std::string name;                  // Name=
    std::vector<std::string> command;  // the program and its arguments
    std::string workingFolder;         // Path=; empty for none
    std::string mimeType;              // MimeType=, the command taking the file as %f
};

struct MenuItemFile {
    std::string name;       // its Name=
    std::string path;       // the desktop entry
    std::string desktopId;  // "<group file>-<file name>", as the desktop names it
};

class MenuFolder {
public:
    MenuFolder();  // the user's folders
    MenuFolder(std::string dataFolder, std::string configFolder);

    const std::string& dataFolder() const { return data_; }
    const std::string& configFolder() const { return config_; }
    std::string applicationsFolder() const { return data_ + "/applications"; }

    // Makes (or keeps) the group's submenu. False, with the reason, for an empty group name,
    // a group file that is not a plain name, or a file that cannot be written.
    bool createGroup(const std::string& group, const std::string& groupFile, std::string* error = nullptr);

    // The items of the group named group (the submenu of that name, without regard to
    // letter case; else the group file of that name), in the order of their files.
    std::vector<MenuItemFile> items(const std::string& group) const;

    // Writes the item into the group. With replace, the item of the same name (without
    // regard to letter case) is replaced in its own file; otherwise, or when there is
    // none, the item gets a file of its own. desktopId tells which entry it is.
    bool addItem(const std::string& groupFile, const MenuItemSpec& item, bool replace,
                 std::string* desktopId = nullptr, std::string* error = nullptr);

    // The desktop entry of an item (for tests and for the files themselves).
    static std::string itemEntryText(const std::string& groupFile, const MenuItemSpec& item);

    // The desktop's index of the applications brought up to date (update-desktop-database,
    // run directly); false when the program is missing or failed.
    bool updateDatabase() const;

private:
    std::string groupFolder(const std::string& groupFile) const;
    std::optional<std::string> groupFileOf(const std::string& group) const;

    std::string data_;
    std::string config_;
};

// Whether a text may stand as a group file.
bool isMenuGroupFile(std::string_view groupFile);

// The Name= of the [Desktop Entry] group of a desktop entry (or directory entry), its
// escapes undone; nullopt when it has none. Localised names (Name[de]=) are not it.
std::optional<std::string> desktopEntryName(std::string_view text);

// The desktop's default application for a MIME type: [Default Applications] of
// mimeapps.list in the configuration folder (a file of LF lines), set to the desktop id.
bool setDefaultApplication(const std::string& configFolder, const std::string& mimeType,
                           const std::string& desktopId, std::string* error = nullptr);

// Writes the MIME package of the type when the user's data folder has none, and then brings
// the desktop's MIME database up to date (update-mime-database, run directly). written
// tells whether it wrote.
bool ensureMimePackage(const SdiFileType& type, bool* written = nullptr, std::string* error = nullptr);

} // namespace platform
