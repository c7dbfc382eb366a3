/*
 * Checks the conversion between double and a six-byte real. The first byte is the exponent, with
 * 0x81 standing for 1.0 and 0 for the value zero; the other five hold a 39-bit fraction, low byte
 * first, with the sign in the top bit of the last. Each assignment from a double narrows to this
 * form, so the tests compare both the bytes and the value read back.
 */
#include "platform/base/Real48.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

using platform::Real48;
using Bytes = Real48::Bytes;

TEST(Real48, ValuesGiveTheirBytesAndBack)
{
    // An exponent byte of 1 with an empty fraction is 2 to the power 1 - 129.
    const double tiny = std::ldexp(1.0, -128);
    // The last place of the fraction for values from 1 up to 2.
    const double ulp = std::ldexp(1.0, -39);
    struct Case {
        const char* what;
        double x;
        Bytes bytes;
    };
    // As an example, 36.0 is 1.125 * 32: the exponent byte is 0x81 + 5 = 0x86, and 0.125 of the
    // 128 steps in the last byte is 0x10. Values too small become zero, values too large stop at
    // the largest one with their sign, and a NaN becomes zero.
    const Case cases[] = {
        {"one", 1.0, {0x81, 0, 0, 0, 0, 0}},
        {"minus one", -1.0, {0x81, 0, 0, 0, 0, 0x80}},
        {"a half", 0.5, {0x80, 0, 0, 0, 0, 0}},
        {"zero", 0.0, {0, 0, 0, 0, 0, 0}},
        {"minus zero", -0.0, {0, 0, 0, 0, 0, 0}},
        {"a tenth rounds up", 0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {"36.0", 36.0, {0x86, 0, 0, 0, 0, 0x10}},
        {"a tie goes down to even", 1.0 + ulp / 2, {0x81, 0, 0, 0, 0, 0}},
        {"a tie goes up to even", 1.0 + 3 * ulp / 2, {0x81, 2, 0, 0, 0, 0}},
        {"above a tie goes up", 1.0 + ulp / 2 + ulp / 1024, {0x81, 1, 0, 0, 0, 0}},
        {"the largest fraction", 2.0 - ulp, {0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"rounding carries into the exponent", 2.0 - ulp / 4, {0x82, 0, 0, 0, 0, 0}},
        {"smallest", tiny, {0x01, 0, 0, 0, 0, 0}},
        {"below smallest", tiny * (1 - ulp / 8), {0, 0, 0, 0, 0, 0}},
        {"half the smallest", tiny / 2, {0, 0, 0, 0, 0, 0}},
        {"largest", Real48::largest(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"beyond the largest", 1e300, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"rounds beyond the largest", std::ldexp(2.0 - ulp / 4, 126), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"minus beyond the largest", -1e300, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"infinity", std::numeric_limits<double>::infinity(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"not a number", std::nan(""), {0, 0, 0, 0, 0, 0}},
    };
    // Ties must go to even in all modes, so the narrowing cannot lean on the mode of the
    // processor.
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const Case& c : cases) {
            const Real48 r = c.x;
            EXPECT_EQ(r.bytes(), c.bytes) << c.what << " mode " << mode;
            EXPECT_EQ(Real48::fromBytes(c.bytes).value(), r.value()) << c.what;
        }
    }
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(Real48::largest(), std::ldexp(2.0 - ulp, 126));
    EXPECT_EQ(Real48::smallest(), tiny);
}

TEST(Real48, EveryCanonicalPatternReadsBackToItsBytes)
{
    // Each fits in 39 bits: none set, the lowest, all, the highest alone, alternating bits and a
    // mixed pattern.
    const std::uint64_t fractions[] = {0, 1, 0x7FFFFFFFFF, 0x4000000000, 0x2AAAAAAAAA, 0x1234567891};
    // Exponent 0 is left out because its patterns all read as zero and would not give their bytes
    // back.
    for (int e = 1; e <= 255; ++e)
        for (std::uint64_t f : fractions)
            for (std::uint8_t sign : {0x00, 0x80}) {
                Bytes b{static_cast<std::uint8_t>(e)};
                for (int i = 0; i < 5; ++i)
                    b[static_cast<std::size_t>(i + 1)] = static_cast<std::uint8_t>(f >> (8 * i));
                // The fraction leaves the top bit of the last byte free, and the sign goes there.
                b[5] = static_cast<std::uint8_t>((b[5] & 0x7F) | sign);
                const Real48 r = Real48::fromBytes(b);
                EXPECT_EQ(r.bytes(), b) << "exponent " << e << " fraction " << f;
                // A value that came from six bytes is exact in a double, so narrowing it again
                // changes nothing.
                EXPECT_EQ(Real48::narrow(r.value()), r.value()) << "exponent " << e;
                EXPECT_EQ(std::signbit(r.value()), sign != 0);
            }
}

TEST(Real48, AnyBytesBehindAZeroExponentReadZero)
{
    // The last byte has its sign bit set, yet the result is a positive zero, and bytes() gives the
    // plain zero pattern instead of these bytes.
    const Bytes dirty{0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF};
    const Real48 r = Real48::fromBytes(dirty);
    EXPECT_EQ(r.value(), 0.0);
    EXPECT_FALSE(std::signbit(r.value()));
    EXPECT_EQ(r.bytes(), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST(Real48, AssignmentAndCompoundOperatorsNarrow)
{
    Real48 r = 1.0;
    r += std::ldexp(1.0, -41);  // a quarter of the last place is lost
    EXPECT_EQ(r.value(), 1.0);
    r = 1.0 / 3.0;
    EXPECT_NE(r.value(), 1.0 / 3.0);
    // One third lies between 1/4 and 1/2, where the last place is worth 2 to the power -41;
    // rounding to nearest stays within half of that.
    EXPECT_NEAR(r.value(), 1.0 / 3.0, std::ldexp(1.0, -41));
    r *= 3.0;
    // The stored third has already lost digits before the product is formed, so the expected value
    // narrows twice.
    EXPECT_EQ(r.value(), Real48::narrow(Real48::narrow(1.0 / 3.0) * 3.0));
}
