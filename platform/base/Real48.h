#pragma once
// The six-byte real of the 16-bit programs, in memory and in their files.
//
// Bytes: [0] the exponent with a bias of 129 (0 means zero, whatever the other bytes
// hold), [1..5] the 39 fraction bits below a hidden leading one, least significant first,
// and the sign in the top bit of byte 5. The value is (-1)^sign x 1.fraction x
// 2^(exponent - 129): the smallest magnitude is 2^-128, the largest (2 - 2^-39) x 2^126.
//
// A Real48 holds a double that is always one of these values: every assignment narrows
// to the nearest of them (ties to the even fraction). Magnitudes below 2^-128 become 0,
// those beyond the largest (infinities too) the largest with their sign, NaN becomes 0.
// Arithmetic between stores is plain double arithmetic through the conversion.

#include <array>
#include <cstdint>
#include <span>

namespace platform {

class Real48 {
public:
    using Bytes = std::array<std::uint8_t, 6>;
    static constexpr std::size_t kSize = 6;

    constexpr Real48() = default;
    Real48(double x) : value_(narrow(x)) {}  // NOLINT: narrows on assignment by design
    Real48& operator=(double x)
    {
        value_ = narrow(x);
        return *this;
    }

    operator double() const { return value_; }  // NOLINT
    double value() const { return value_; }

    Real48& operator+=(double x) { return *this = value_ + x; }
    Real48& operator-=(double x) { return *this = value_ - x; }
    Real48& operator*=(double x) { return *this = value_ * x; }
    Real48& operator/=(double x) { return *this = value_ / x; }

    // The nearest six-byte value of x, as a double.
    static double narrow(double x);
    // The largest six-byte value, (2 - 2^-39) x 2^126.
    static double largest();
    // The smallest positive one, 2^-128.
    static double smallest();

    // The six bytes of the value, and a value from six bytes (exactly representable in a
    // double: no rounding happens on reading).
    Bytes bytes() const;
    static Real48 fromBytes(std::span<const std::uint8_t, 6> bytes);
    static Real48 fromBytes(const std::uint8_t* six);

private:
    double value_ = 0.0;
};

} // namespace platform
