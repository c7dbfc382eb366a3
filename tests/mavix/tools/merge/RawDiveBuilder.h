#pragma once
// Dives with raw profiles made by code, as a load would hold them: the rows written by
// the producers' own writer and decoded by the logbook.

#include "mavix/core/DateUtil.h"
#include "mavix/core/Logbook.h"
#include "mavix/tools/RawProfile.h"

#include <algorithm>
#include <functional>

enum : int { kAirType = 68, kNitroxType = 244, kOxygenType = 164 };

// A dive of the given type whose raw profile holds `minutes` rows with the depths of
// depthOf (metres, positive, by sample 1, 2, ...), level bytes 0x20, and `partial` bytes
// of a further row (depth bytes of 3 m). Decoded as a load decodes it.
inline DiveRecord RawDive(int number, int minutes, const std::function<float(int)>& depthOf,
                          int type = kAirType, int partial = 0)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.diveNumber = static_cast<std::int16_t>(number);
    rec.date = theDateUtil.ToDayNumber(5, 6, 2007);
    rec.startTime = 600;
    rec.surfaceInterval = 60;
    rec.computerType = static_cast<std::uint8_t>(type);
    rec.rawHeader[0] = 1;  // a computer's profile
    rec.tankVolume = 1200;
    rec.pressureUsed = 15000;
    rec.diveTime = static_cast<std::int16_t>(minutes);
    const RawLayout layout = RawLayout::Of(rec);
    WriteRawPrefix(rec);
    float deepest = 0;
    for (int r = 0; r < minutes; ++r) {
        float depths[3];
        for (int k = 0; k < 3; ++k) {
            depths[k] = depthOf(3 * r + k + 1);
            deepest = std::max(deepest, depths[k]);
        }
        WriteRawRow(rec, layout, r, depths, 0, 0x20);
    }
    const int rows = layout.RowOffset(minutes);
    for (int i = 0; i < partial; ++i)
        rec.rawData[rows + i] = i % 2 == 0 ? 0x04 : 0xC0;
    SetStoredRawBytes(rec, layout, rows + partial);
    rec.maxDepth = static_cast<std::int16_t>(deepest * 100);
    theLogbook.DecodeProfile(rec, type == kOxygenType);
    return rec;
}

// Down to `bottom` in two minutes, along it, and up in the last two minutes to 0.
inline std::function<float(int)> Square(int minutes, float bottom)
{
    return [=](int k) {
        const int last = 3 * minutes;
        if (k <= 6)
            return bottom * static_cast<float>(k) / 6;
        if (k >= last - 6)
            return std::max(0.0f, bottom * static_cast<float>(last - k) / 6);
        return bottom;
    };
}
