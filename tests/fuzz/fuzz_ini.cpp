// Arbitrary bytes as an INI file: parsed, looked up, written back, and read as a Ctyp file.
#include "mavix/core/ComputerTypes.h"
#include "platform/base/IniProfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string tempPath()
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
    path += "/fuzz_ini_" + std::to_string(::getpid()) + ".ini";
    return path;
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The text keeps every byte it was given.
    platform::IniText text(bytes);
    check(text.bytes() == bytes);
    for (const char* section : {"Ansicht", "ANSICHT", "Ausr\xFCstung", "0", "68", ""}) {
        for (const char* key : {"Name", "Raster", "W\xE4hrung", "Gas", ""}) {
            if (const auto v = text.value(section, key))
                platform::parseProfileInt(*v);
        }
    }
    // A write is read back, and every other line is kept.
    platform::IniText changed = text;
    if (changed.setValue("Ansicht", "Raster", "7")) {
        check(changed.value("ansicht", "RASTER") == std::optional<std::string>("7"));
    }
    changed.removeSection("68");
    changed.removeKey("Ansicht", "Name");

    // The same through the file: gets, a write, and the Ctyp reader.
    static const std::string path = tempPath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    const platform::IniProfile ini(path);
    ini.getString("Recent File List", "File1");
    ini.getInt("Tabelle", "TabSp03", -1);
    CComputerTypes types;
    types.LoadProfile(path);
    for (int row = 0; row < types.GetCount(); ++row) {
        ComputerTypeEntry e;
        check(types.GetEntry(row, e) == 1);
        check(strnlen(e.name, sizeof e.name) <= CComputerTypes::kMaxNameLength);
        check(e.gas >= 0 && e.gas <= 2);
    }
    if (ini.writeInt("Fuzz", "Count", int(size)))
        check(ini.getInt("fuzz", "count", -1) == int(size));
    ::unlink(path.c_str());
    return 0;
}
