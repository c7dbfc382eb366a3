// Reads one section of arbitrary file bytes and looks a few keys up.
#include "mavix/core/IniSection.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Each input overwrites one scratch file, which CIniSection is then given by path; the process id
// in the name keeps fuzzers running in parallel off each other's file.
std::string tempPath()
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
    path += "/fuzz_ini_section_" + std::to_string(::getpid()) + ".txt";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = tempPath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    // An empty input still gives an empty file, because "wb" has already truncated the previous
    // one.
    if (size > 0)
        std::fwrite(data, 1, size, f);
    // Closing flushes the buffered bytes, so the reader sees the whole input.
    std::fclose(f);

    CIniSection ini(path);
    for (const char* section : {"Dive", "Ctyp", ""}) {
        if (!ini.LoadSection(section))
            continue;
        std::string value;
        int number = 0;
        for (const char* key : {"Depth", "date", "", " x"}) {
            ini.GetString(value, key);
            ini.GetInt(number, key);
        }
        // Keys taken from the loaded section reach entries the fixed names would miss.
        for (const auto& entry : ini.Entries()) {
            ini.GetString(value, entry.key);
            ini.GetInt(number, entry.key);
        }
    }
    return 0;
}
