// The Citizen import over arbitrary bytes: the first byte's bit 0 picks the units of the
// import setting, the rest is the *.wgm. A dive that is built keeps within the record (636
// samples, 1600 raw bytes, nothing stored beyond its raw length), and inserted into a
// logbook it writes bytes that load again and write the same.
#include "FuzzImportCheck.h"

#include "mavix/core/AppSettings.h"
#include "mavix/tools/FileImports.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    theSettings.m_importSystem = data[0] & 1;
    CCitizenImport import;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (import.BuildFromBytes(bytes) != CCitizenImport::Result::Built)
        return 0;
    if (import.m_values.size() > static_cast<std::size_t>(CCitizenImport::kMaxValues) + 1)
        std::abort();
    CheckImportedDive(import.Dive());
    return 0;
}
