/*
 * Holds the one desktop record that the windows share, and finds and probes files by name.
 */
#include "sirulwin/app/ProgramState.h"

#include "platform/base/Paths.h"

#include <cstdio>

TSrDeskRec SrDesk;

std::string ProgramFile(const std::string& name) { return platform::besideProgram(name); }

bool CanOpenFile(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}
