// The Mares Guardian import over arbitrary text. A dive that is built keeps within the
// record (636 samples, 1600 raw bytes, nothing stored beyond its raw length), and inserted
// into a logbook it writes bytes that load again and write the same.
#include "FuzzImportCheck.h"

#include "mavix/tools/FileImports.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMaresImport import;
    import.BuildFromText(std::string(reinterpret_cast<const char*>(data), size));
    if (import.m_points > CMaresImport::kMaxPoints)
        std::abort();
    CheckImportedDive(import.Dive());
    return 0;
}
