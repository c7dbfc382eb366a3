#pragma once
// Dives for the download tests: computer entries that start at a given time of the test's
// day, whose clock the test fixes at 16:00 while the computer's clock reads `clock`, and
// logbook dives by date, start and computer stamp.

#include "mavix/core/DiveRecord.h"
#include "mavix/core/Logbook.h"
#include "tests/mavix/tools/dumppeer/CorvexDumpBuilder.h"

#include <cstdint>

namespace dumppeer {

// The hour of the test's clock.
constexpr int kNowHour = 16;

// An entry of a dive that started at hh:mm of the test's day.
inline Entry StartingAt(int hour, int minute, std::uint32_t clock)
{
    Entry e;
    const int before = (kNowHour - hour) * 60 - minute;
    e.stamp = clock - static_cast<std::uint32_t>(before) * 120;
    return e;
}

inline DiveRecord LoggedDive(std::uint32_t date, int start, std::uint32_t stamp = 1)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.date = date;
    rec.startTime = static_cast<std::int16_t>(start);
    rec.computerStamp = stamp;
    rec.maxDepth = 1800;
    rec.diveTime = 35;
    return rec;
}

} // namespace dumppeer
