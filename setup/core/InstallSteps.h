#pragma once
// The installer's steps that need no window: the program folder and its parents, the files
// of the medium expanded into it, the first desktop files of SIRULWIN (SR.DSK) and
// KOVENWIN (KVWIN.DSK), and the placing of all of them at once.
//
// Nothing is put in place file by file: each file of the medium is expanded into a synced
// temporary file in the program folder, and PlaceFiles renames the temporaries and writes
// the desktop files through one set save, so that an installation that fails or is
// interrupted leaves the one before it whole.

#include "kovenwin/core/Desktop.h"
#include "sirulwin/core/SrDesk.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The files installed, in their order.
constexpr std::array<const char*, 12> kInstallFiles = {
    "KOVENWIN.EXE", "KOVENWIN.LAN", "KOVENWIN.BMP", "KVASC.TAB",    "KVDOTOX.TAB", "KVEPS.TAB",
    "KVFIKT.TAB",   "KVREAL.TAB",   "SIRULWIN.EXE", "SIRULWIN.BMP", "EXAMPLE.LOG", "README.TXT"};

// The name a file has on the medium: its last character replaced by '_'.
std::string MediumName(std::string_view name);

// The text without its trailing blanks.
std::string TrimRight(std::string_view text);

// The folder a diver typed as a path: a leading "~" is the home folder, and trailing
// separators go (but for the root). Empty when it is still not absolute.
std::string ResolveFolder(const std::string& typed);

// 0 when the folder exists afterwards, 1 when it does not: makes the folder and every
// missing parent. The folders it made are added to made, parents first; reason tells why
// one could not be made.
int MakeDirectory(const std::string& path, std::vector<std::string>* made = nullptr,
                  std::string* reason = nullptr);
// Removes those of the folders that are empty, the last made first.
void RemoveEmptyFolders(const std::vector<std::string>& made);

// CanOpenFile is the logbook program's own test (kovenwin/core/Convert.h), which the
// installer shares.

// A file of the medium expanded beside its destination, waiting to be put in place.
struct TExpandedFile {
    std::string destination;
    std::string temporary;
};

// The fixed text of an expansion's result code 1 to 5 (empty for others).
const char* CopyErrorText(int code);

// Expands the file of the medium at source into a temporary file beside destination and
// gives both in expanded. The result code: 0 done; 1 the destination exists and overwrite
// is off; 2 to 5 as the expansion's codes (LzFile.h). The destination's name is that
// recorded in the compressed file (the destination's own when none is recorded or the file
// is stored as it is), in the letter case of a file of that name already in the folder.
// Programs (".EXE") are made executable. On failure nothing is left and reason says why.
int ExpandCopy(const std::string& source, const std::string& destination, bool overwrite,
               TExpandedFile* expanded, std::string* reason = nullptr);

// A desktop file to be written, with its bytes.
struct TDesktopFile {
    std::string path;
    std::string bytes;
};

// SR.DSK for a language in KOVENWIN's order (0 German, 1 English, ...), which the record
// takes back into SIRULWIN's (0 English, 1 Deutsch, ...), and a screen size: the windows
// centred, positions of windows larger than the screen negative.
TSrDeskRec SettingsDesktopRecord(int language, int width, int height);
TDesktopFile WriteSettingsDesktop(int language, int width, int height, const std::string& folder);

// KVWIN.DSK: the prepared record with the example logbook, the language (KOVENWIN's
// order) and the windows placed for the screen size.
TDesktopRec LogbookDesktopRecord(const TDesktopRec& prepared, int language, int width, int height);
TDesktopFile WriteLogbookDesktop(const TDesktopRec& prepared, int language, int width, int height,
                                 const std::string& folder);

// Puts every expanded file and desktop file in place, all or none. On failure the old files
// are whole, the temporaries gone, and error says why.
bool PlaceFiles(const std::vector<TExpandedFile>& expanded, const std::vector<TDesktopFile>& desktops,
                std::string* error = nullptr);

// Removes the temporaries of an installation that does not go on.
void DropExpandedFiles(const std::vector<TExpandedFile>& expanded);
