#pragma once
// Rounding to the nearest whole number, a half going to the even neighbour (2.5 gives 2,
// 3.5 gives 4, -2.5 gives -2), whatever rounding mode the floating-point unit is in.

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// Values beyond the 64-bit range saturate at its ends; NaN gives 0.
inline std::int64_t roundHalfEven(double x)
{
    if (std::isnan(x))
        return 0;
    constexpr double kLimit = 9223372036854775807.0;  // 2^63
    if (x >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (x <= -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    double whole = std::floor(x);
    const double rest = x - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<std::int64_t>(whole);
}

// The same, saturated at the int range.
inline int roundHalfEvenToInt(double x)
{
    const std::int64_t v = roundHalfEven(x);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace platform
