#include "sirulwin/app/ProgramState.h"

#include "platform/base/Clock.h"
#include "platform/base/Paths.h"

#include <chrono>
#include <cstdio>
#include <thread>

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

void Delay(int milliseconds)
{
    const std::int64_t end = platform::monotonicMilliseconds() + milliseconds;
    for (std::int64_t left = milliseconds; left > 0; left = end - platform::monotonicMilliseconds())
        std::this_thread::sleep_for(std::chrono::milliseconds(left));
}
