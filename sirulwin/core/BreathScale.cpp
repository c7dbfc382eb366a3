/*
 * Converts between scroll positions and stored values on an exponential curve; InitBreathScale
 * must run before either conversion.
 */
#include "sirulwin/core/BreathScale.h"

#include "platform/base/Round.h"

#include <algorithm>
#include <cmath>

platform::Real48 BreathScaleA;
platform::Real48 BreathScaleB;

void InitBreathScale()
{
    BreathScaleA = 0.140625 / (std::exp(1.0) - 1.0);
    BreathScaleB = 0.048828125 - BreathScaleA;
}

int BreathValue(int position)
{
    // Position 0 gives (A + B) x 512 = 25, and position 24 gives (A e + B) x 512 = 97.
    return platform::roundHalfEvenToInt((BreathScaleA * std::exp(position / 24.0) + BreathScaleB) * 512.0);
}

int BreathPosition(std::uint8_t value)
{
    // B is negative, so the quotient is positive for every byte.
    const double q = (value / 512.0 - BreathScaleB) / BreathScaleA;
    if (!(q > 0.0))
        return 0;
    // Bytes below 25 give a negative logarithm and end at 0: for value 0 the rounded result is
    // -22.
    return std::clamp(platform::roundHalfEvenToInt(24.0 * std::log(q)), 0, kBreathPositions - 1);
}
