// SR.DSK: any bytes are read or refused; what is read writes 11 bytes that read back to the
// same record.
#include "sirulwin/core/SrDesk.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TSrDeskRec rec;
    if (ReadSrDeskBytes(bytes, rec) != TSrDeskRead::Read)
        return 0;
    const std::string written = SrDeskBytes(rec);
    TSrDeskRec again;
    if (written.size() != kSrDeskFileSize || ReadSrDeskBytes(written, again) != TSrDeskRead::Read ||
        !(again == rec) || SrDeskBytes(again) != written)
        __builtin_trap();
    return 0;
}
