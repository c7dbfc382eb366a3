#pragma once
// The profile clipboard: one profile that the profile window, the manual dive dialog and
// the DECO 92 planner hand to one another for the run of the program, in memory only. Its
// profile is drawn as the second profile of each of these windows while `shown` is set.

#include "mavix/core/DiveRecord.h"

#include <cstdint>
#include <span>

class CProfileClipboard {
public:
    static constexpr int kPoints = DiveRecord::kMaxSamples;

    // Clears both arrays, takes the count (limited to 0 ... 636) and copies the 636
    // depths (metres, negative below the surface) and flag bytes; `shown` stays.
    void Store(int pointCount, std::span<const double, kPoints> pointDepths,
               std::span<const std::uint8_t, kPoints> pointFlags);
    // The points to draw; 0 = empty.
    int GetPointCount() const { return count; }

    double depths[kPoints] = {};
    std::uint8_t flags[kPoints] = {};
    std::int32_t count = 0;
    // The profile is displayed as second profile, in every window that shows one.
    std::int32_t shown = 0;
};

extern CProfileClipboard theProfileClipboard;
