// make_medium [folder]: the installation medium from the programs and files beside it
// (default folder: "medium" beside the program folder, build/medium).
#include "setup/core/Medium.h"

#include "platform/base/Paths.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: make_medium [folder]\n");
        return 2;
    }
    const std::string bin = platform::programDir();
    const std::string out = argc == 2 ? argv[1] : platform::absolutePath(platform::joinPath(bin, "../medium"));
    const TMediumResult result = MakeMedium(bin, platform::joinPath(bin, kSetupProgram), out);
    if (!result.missing.empty()) {
        std::fprintf(stderr, "make_medium: nothing written; %s lacks:\n", bin.c_str());
        for (const std::string& name : result.missing)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 1;
    }
    if (!result.ok) {
        std::fprintf(stderr, "make_medium: %s\n", result.error.c_str());
        return 1;
    }
    for (const std::string& file : result.written)
        std::printf("%s\n", file.c_str());
    return 0;
}
