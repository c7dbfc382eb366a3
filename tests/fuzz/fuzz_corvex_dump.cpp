// The dump decoder over any 2050 bytes. Byte 0: bit 0 clears the stored sum (so that the
// dives are always built), bits 1-7 move the clock; the rest are the dump as received,
// zero beyond the input.
#include "mavix/tools/CorvexDump.h"
#include "platform/base/Clock.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static std::uint8_t buffer[CCorvexDump::kDumpSize];
    std::memset(buffer, 0, sizeof buffer);
    std::memcpy(buffer, data + 1, std::min(size - 1, sizeof buffer));
    if (data[0] & 1)
        buffer[2048] = buffer[2049] = 0;
    platform::Clock::setFixed(1700000000 + static_cast<std::int64_t>(data[0] >> 1) * 86399);

    CCorvexDump dump;
    const int count = dump.Decode(buffer);
    if (count < -1 || count > CCorvexDump::kSlots || ((data[0] & 1) && count < 0))
        std::abort();
    DumpDive dive;
    for (int i = 0; i < dump.GetCount(); ++i) {
        if (dump.GetDive(dive, i) != 1)
            std::abort();
        if (dive.profileLength != 0 && (dive.profileLength < 17 || dive.profileLength > 17 + CCorvexDump::kRingSize))
            std::abort();
        if (dive.maxDepth == 0 || dive.diveTime == 0 || dive.clockStamp == 0)
            std::abort();
    }
    if (dump.GetDive(dive, dump.GetCount()) != 0)
        std::abort();
    DumpInfo info;
    dump.GetComputerInfo(info);
    if (info.serial > 0xFFFFFF)
        std::abort();
    return 0;
}
