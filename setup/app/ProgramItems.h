#pragma once
// The installer's program group in the desktop's menu (MenuFolder.h), where the programs
// of the installation are started from.

#include <string>
#include <vector>

// 0 done; 1 when the group name is empty (nothing is written); 2 when a file of the group
// cannot be written (error says which and why).
int CreateProgramGroup(const std::string& group, const std::string& groupFile, std::string* error = nullptr);

// True when the group has an item of that name (without regard to letter case).
bool GroupHasItem(const std::string& group, const std::string& name);

// Adds the item to the group, replacing the item of the same name in its place. The command
// line is the program and its arguments; with a MIME type the item opens files of that
// type. 0 done; 1 when the group name or the command line is empty (nothing is written);
// 2 when a file of the item or of its group cannot be written (error says which and why;
// an item whose group could not be made is written all the same). desktopId tells which
// entry the item is, once it is written.
int AddProgramItem(const std::string& group, const std::string& groupFile, const std::string& name,
                   const std::vector<std::string>& commandLine, const std::string& workingFolder,
                   const std::string& mimeType = {}, std::string* desktopId = nullptr,
                   std::string* error = nullptr);
