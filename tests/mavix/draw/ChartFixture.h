#pragma once
// A fixture dive for the chart tests: 32 minutes (96 samples) to 31.5 m with a
// decompression stop at 3 m and marks in every warning lane.

#include "mavix/core/DiveRecord.h"

#include <cstdint>
#include <vector>

namespace fixture {

// Warning-flag bits as the decoder sets them.
constexpr std::uint8_t kDeco = 1u << 0;
constexpr std::uint8_t kLane0 = 1u << 3;
constexpr std::uint8_t kLane1 = 1u << 2;
constexpr std::uint8_t kLane2 = 1u << 1;
constexpr std::uint8_t kLane3 = 1u << 4;
constexpr std::uint8_t kLane4 = 1u << 5;

inline DiveSample Sample(float depth, std::uint8_t flags = 0)
{
    return DiveSample{depth, flags, 0, 0, 0};
}

// Depths by stretch: descent in 2 minutes, bottom around 30 m, ascent to the stop, 3 minutes
// at 3 m under a decompression obligation, surfacing. Sample 5 carries a lane-0 warning.
inline std::vector<DiveSample> Dive()
{
    std::vector<DiveSample> s;
    s.push_back(Sample(-1.3f));
    for (int i = 1; i <= 6; ++i) s.push_back(Sample(-5.25f * i));            // 1..6 to 31.5 m
    for (int i = 7; i <= 50; ++i) s.push_back(Sample(i % 2 ? -30.0f : -29.0f));  // bottom
    for (int i = 51; i <= 75; ++i) s.push_back(Sample(-29.0f + (i - 50) * 1.04f));  // to 3 m
    for (int i = 76; i <= 86; ++i) s.push_back(Sample(-3.0f, kDeco));
    for (int i = 87; i <= 95; ++i) s.push_back(Sample(-3.0f + (i - 86) * 0.3f));
    s[5].flags |= kLane0;
    for (int i = 20; i <= 25; ++i) s[i].flags |= kLane3;
    for (int i = 30; i <= 34; ++i) s[i].flags |= kLane4;
    for (int i = 40; i <= 44; ++i) s[i].flags |= kLane2;
    for (int i = 60; i <= 62; ++i) s[i].flags |= kLane1;
    return s;
}

// The decompression span: the first sample with bit 0 to the last later sample with it.
inline void DecoSpan(const std::vector<DiveSample>& s, int& first, int& last)
{
    first = last = -1;
    for (int i = 0; i < static_cast<int>(s.size()); ++i)
        if (s[i].flags & kDeco) {
            if (first < 0) first = i;
            last = i;
        }
}

} // namespace fixture
