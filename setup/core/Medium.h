#pragma once
// The installation medium made from the programs and files of a build: the twelve files of
// the installation compressed under their medium names (last character '_'), and a copy
// of the installer, which installs from the folder it lies in.

#include <string>
#include <vector>

// Where each installed file comes from in the build's program folder (found without regard
// to letter case).
struct TMediumSource {
    const char* installName;  // as installed ("KOVENWIN.EXE")
    const char* buildName;    // as the build makes it ("kovenwin")
};
extern const std::vector<TMediumSource> kMediumSources;
constexpr const char* kSetupProgram = "setup";

struct TMediumResult {
    bool ok = false;
    std::vector<std::string> missing;  // sources the build folder lacks (nothing is written)
    std::string error;                 // why a file could not be read or written
    std::vector<std::string> written;  // the files of the medium, in order
};

// Makes the medium in outFolder (created when missing) from the files of buildFolder and
// the installer program at setupProgram.
TMediumResult MakeMedium(const std::string& buildFolder, const std::string& setupProgram,
                         const std::string& outFolder);
