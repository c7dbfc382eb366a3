/*
 * Replaces the one shared profile as a whole; the points are copied, so the caller's arrays may
 * change afterwards, and all 636 are taken whatever the count.
 */
#include "mavix/tools/ProfileClipboard.h"

#include <algorithm>

CProfileClipboard theProfileClipboard;

void CProfileClipboard::Store(int pointCount, std::span<const double, kPoints> pointDepths,
                              std::span<const std::uint8_t, kPoints> pointFlags)
{
    std::fill(std::begin(depths), std::end(depths), 0.0);
    std::fill(std::begin(flags), std::end(flags), std::uint8_t{0});
    count = std::clamp(pointCount, 0, kPoints);
    std::copy(pointDepths.begin(), pointDepths.end(), depths);
    std::copy(pointFlags.begin(), pointFlags.end(), flags);
}
