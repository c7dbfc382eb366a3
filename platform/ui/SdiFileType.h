#pragma once
// The document's file type made known to the desktop, the counterpart of a shell
// registration: a desktop entry for the program (with an "open" and a "print" action) and
// a MIME type for its files, recognised by name and by their first bytes, both in the
// user's data folder ($XDG_DATA_HOME, by default ~/.local/share). The desktop's databases
// are brought up to date with update-mime-database and update-desktop-database when they
// are installed; they are run directly, without a shell.
//
// A file is written only when its text changed, so a start after the first writes
// nothing and runs nothing.

#include <string>
#include <vector>

namespace platform {

struct SdiFileType {
    std::string desktopId;        // "mavix": the entry is applications/<desktopId>.desktop
    std::string appName;          // Name= of the entry
    std::string comment;          // Comment= of the entry
    std::string program;          // absolute path of the executable
    std::string printOption = "-p";
    std::string printActionName;  // the print action's Name=; empty: no print action
    std::string mimeType;         // "application/x-mavix-logbook"
    std::string mimeComment;
    std::string glob;             // "*.log"
    // The first bytes of every such file as a match of the MIME package ("little16" and
    // "161": the bytes A1 00), and how much they weigh against other types that claim
    // the same name pattern (from 80 on they win over name patterns).
    std::string magicType;
    std::string magicValue;
    int magicPriority = 80;
    std::string icon;             // Icon= of the entry, empty for none
};

// The texts the registration writes (for tests and for the files themselves).
std::string desktopEntryText(const SdiFileType& type);
std::string mimePackageText(const SdiFileType& type);
// A word of an Exec= line quoted as the desktop entry format asks, so that no character
// of the path can change what is run.
std::string desktopExecQuote(const std::string& word);
// A text as a string value of a desktop entry (Name=, Path=): backslashes doubled, line
// breaks and tabs as their escapes, so that the value reads back as the text.
std::string desktopEntryValue(const std::string& text);

// A text as XML character data or an attribute value (the MIME package, menu files).
std::string desktopXmlEscape(const std::string& text);

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share.
std::string userDataFolder();
// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config.
std::string userConfigFolder();

// The MIME package of the type in the user's data folder
// (mime/packages/<type, '/' as '-'>.xml).
std::string mimePackageFile(const SdiFileType& type);

// Writes a file of the desktop (creating its folder) only when its text differs from the
// file's; changed tells whether it wrote. False with a reason when that fails.
bool writeDesktopFileIfChanged(const std::string& path, const std::string& text, bool& changed,
                               std::string& error);

// Runs one of the desktop's update programs (update-mime-database,
// update-desktop-database) directly, without a shell, with the folder as its one
// argument. False when it is not installed, or did not end well.
bool runDesktopTool(const char* tool, const std::string& folder);

struct SdiRegistration {
    bool ok = false;
    bool changed = false;              // a file was written
    std::string desktopFile;
    std::string mimeFile;
    std::vector<std::string> toolsRun; // the update programs that ran
    std::string error;
};

// Writes the desktop entry and the MIME type under the user's data folder and updates the
// desktop's databases when something changed.
SdiRegistration registerFileType(const SdiFileType& type);

} // namespace platform
