#pragma once
// Paths with the semantics the programs expect of their original system: both '\\' and
// '/' separate folders, file names ignore letter case, and files "beside the program" live
// in the folder of the executable.

#include <optional>
#include <string>

namespace platform {

// The program folder, without a trailing separator. It is the folder of the executable,
// unless the environment variable SUITE_PROGRAM_DIR names another one or a test has set
// one with setProgramDir (which wins over both).
std::string programDir();

// Points the program folder elsewhere (tests); an empty text returns to the default.
void setProgramDir(const std::string& folder);

// A path cut into folder, name and extension, with no drive part. The folder keeps its
// trailing separator ("x/" of "x/Log1.log"), the extension its dot (".log"); either may be
// empty. An extension is the text after the last dot of the last path element.
struct PathParts {
    std::string folder;
    std::string name;
    std::string ext;
};
PathParts splitPath(const std::string& path);

// The same folder and name with another extension: companionPath("x/Log1.log", ".add")
// gives "x/Log1.add". The extension may be given with or without its dot; an empty one
// removes the extension.
std::string companionPath(const std::string& path, const std::string& ext);

// The path made absolute against the current folder, with "." and ".." elements and
// doubled separators ('/') removed. Its bytes stay as they are, whatever their encoding.
std::string absolutePath(const std::string& path);

// Joins a folder and a name with '/' unless the folder is empty or already ends with a
// separator.
std::string joinPath(const std::string& folder, const std::string& name);

// The path of an existing regular file in the folder whose name equals the given name
// without regard to letter case (an exact match wins). Empty when there is none.
std::optional<std::string> findFileNoCase(const std::string& folder, const std::string& name);

// A path beside the program: the existing file of that name in any letter case, or else
// the name as spelled, in the program folder (for creating it).
std::string besideProgram(const std::string& name);

// A path beside another file (same folder), resolved the same way as besideProgram.
std::string besideFile(const std::string& file, const std::string& name);

} // namespace platform
