// The profile decoder over arbitrary raw bytes and lengths. Bytes: raw length (2),
// options (1: bit 0 O2 class, bit 1 gas word, bit 2 SCR), tank volume (2), pressure
// used (2), then the raw bytes.
#include "mavix/core/Logbook.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 7)
        return 0;
    static DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.rawLength = static_cast<std::int16_t>(data[0] | (data[1] << 8));
    const std::uint8_t options = data[2];
    rec.rawLayout = (options & 2) ? DiveRecord::kLayoutGasWord : DiveRecord::kLayoutPlain;
    if (options & 4)
        rec.diveTypeBits = 1u << 9;
    rec.diveTime = static_cast<std::int16_t>(options >> 3);
    rec.tankVolume = static_cast<std::int16_t>(data[3] | (data[4] << 8));
    rec.pressureUsed = static_cast<std::int16_t>(data[5] | (data[6] << 8));
    std::size_t n = size - 7;
    if (n > sizeof rec.rawData)
        n = sizeof rec.rawData;
    std::memcpy(rec.rawData, data + 7, n);

    theLogbook.DecodeProfile(rec, (options & 1) != 0);
    if (rec.sampleCount < 2 || rec.sampleCount > DiveRecord::kMaxSamples)
        std::abort();
    if (rec.airConsumption < 0.0f || rec.profileMaxDepth < 0.0f)
        std::abort();
    theLogbook.ComputeAirConsumption(rec);
    if (rec.airConsumption < 0.0f)
        std::abort();
    return 0;
}
