// KVWIN.DSK: any bytes are read or refused; what is read writes 174 bytes that read back
// to the same bytes.
#include "kovenwin/core/DesktopFile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TDesktopRec rec;
    TPathField field = PathField(rec.LastLogbook);
    if (ReadDesktopBytes(bytes, rec, field) != TDesktopRead::Read)
        return 0;
    std::string written = DesktopBytes(rec, field);
    TDesktopRec again;
    TPathField againField{};
    if (written.size() != kDesktopFileSize ||
        ReadDesktopBytes(written, again, againField) != TDesktopRead::Read ||
        DesktopBytes(again, againField) != written || again.LastLogbook != rec.LastLogbook)
        __builtin_trap();
    return 0;
}
