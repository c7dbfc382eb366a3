/*
 * Moves values between double and the six-byte real with frexp and ldexp, so the bit layout of the
 * host's double never matters. Rounding happens in narrow alone; bytes counts on value_ having
 * passed through it, and fromBytes stores its result directly because 40 significant bits fit a
 * double exactly.
 */
#include "platform/base/Real48.h"

#include <cmath>

namespace platform {

namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr double kSignificandLimit = 1099511627776.0;  // 2^40
constexpr double kHiddenOne = 549755813888.0;          // 2^39

// The significand in [2^39, 2^40) and its exponent byte, or exponent 0 for zero, of a
// value already narrowed.
struct Parts {
    int exponent = 0;
    std::uint64_t significand = 0;
    bool negative = false;
};

Parts split(double v)
{
    Parts p;
    if (v == 0.0)
        return p;
    p.negative = std::signbit(v);
    int e = 0;
    const double m = std::frexp(std::fabs(v), &e);  // v = m x 2^e, 0.5 <= m < 1
    // frexp gives a significand from 0.5 up, the format one from 1 up, hence the e - 1: 1.0 comes
    // back as 0.5 x 2^1 and gets exponent byte 129.
    p.exponent = e - 1 + kBias;
    p.significand = static_cast<std::uint64_t>(std::ldexp(m, kFractionBits + 1));
    return p;
}

} // namespace

double Real48::largest()
{
    return std::ldexp(kSignificandLimit - 1.0, 255 - kBias - kFractionBits);
}

double Real48::smallest() { return std::ldexp(1.0, 1 - kBias); }

double Real48::narrow(double x)
{
    if (std::isnan(x))
        return 0.0;
    const bool negative = std::signbit(x);
    const double a = std::fabs(x);
    // Also turns -0.0 into plain zero, so no negative zero is ever stored.
    if (a < smallest())
        return 0.0;
    if (a >= largest())
        return negative ? -largest() : largest();
    int e = 0;
    const double m = std::frexp(a, &e);
    // 40 significant bits: the scaled significand is exact in a double, its rounding is
    // done by hand so that the floating-point rounding mode does not matter.
    const double scaled = std::ldexp(m, kFractionBits + 1);
    double whole = std::floor(scaled);
    const double rest = scaled - whole;
    // A tie goes up only from an odd whole. A carry to 2^40 needs no special case, since ldexp
    // then yields the next power of two.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    double r = std::ldexp(whole, e - kFractionBits - 1);
    if (r > largest())
        r = largest();
    return negative ? -r : r;
}

Real48::Bytes Real48::bytes() const
{
    Bytes b{};
    const Parts p = split(value_);
    if (p.exponent == 0)
        return b;
    const std::uint64_t fraction = p.significand - static_cast<std::uint64_t>(kHiddenOne);
    b[0] = static_cast<std::uint8_t>(p.exponent);
    for (int i = 0; i < 5; ++i)
        b[static_cast<std::size_t>(i + 1)] = static_cast<std::uint8_t>(fraction >> (8 * i));
    // The fraction has 39 bits, which leaves the top bit of the last byte free for the sign: -1.0
    // becomes 129, 0, 0, 0, 0, 0x80.
    b[5] = static_cast<std::uint8_t>((b[5] & 0x7F) | (p.negative ? 0x80 : 0x00));
    return b;
}

Real48 Real48::fromBytes(const std::uint8_t* six)
{
    Real48 r;
    if (six[0] == 0)
        return r;
    std::uint64_t fraction = static_cast<std::uint64_t>(six[5] & 0x7F) << 32;
    for (int i = 0; i < 4; ++i)
        fraction |= static_cast<std::uint64_t>(six[i + 1]) << (8 * i);
    const double magnitude =
        std::ldexp(kHiddenOne + static_cast<double>(fraction), six[0] - kBias - kFractionBits);
    r.value_ = (six[5] & 0x80) ? -magnitude : magnitude;
    return r;
}

Real48 Real48::fromBytes(std::span<const std::uint8_t, 6> bytes) { return fromBytes(bytes.data()); }

} // namespace platform
