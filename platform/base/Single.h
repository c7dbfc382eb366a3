#pragma once
// Single-precision storage with double-precision arithmetic.
//
// The stored numbers of the programs are single-precision; the arithmetic on them is done
// in double precision, with single-precision constants where the programs used them (0.01f
// widened to double is 0.009999999776482582, not 0.01). These few helpers make that
// explicit, so every caller rounds the same way.

#include <cmath>
#include <limits>

namespace platform {

// A value as it comes back after being stored in a single-precision variable.
constexpr double throughSingle(double x) { return static_cast<double>(static_cast<float>(x)); }

// A single-precision constant widened to double: single(0.01) is 0.01f as a double.
constexpr double single(double constant) { return throughSingle(constant); }

// The single-precision hundredth.
inline constexpr double kSingleHundredth = static_cast<double>(0.01f);

// Truncation toward zero to an int. Values beyond the int range saturate at its ends and
// NaN gives 0, so no out-of-range conversion can happen.
inline int truncToInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

// Truncated to hundredths: multiplied by 100, truncated toward zero to an integer and
// multiplied by the single-precision 0.01.
inline double truncHundredths(double x)
{
    return static_cast<double>(truncToInt(x * 100.0)) * kSingleHundredth;
}

// A number times 100, truncated toward zero: the stored hundredths of a value.
inline int toHundredths(double x) { return truncToInt(x * 100.0); }

} // namespace platform
