/*
 * Checks reading a decimal number from the start of a text, after leading white space and with an
 * optional sign. The scanning function reports success, value and end position, while the int
 * version returns just a clamped number.
 */
#include "platform/base/Decimal.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Decimal, ReadsLikeScanfWithoutOverflow)
{
    struct Case {
        const char* text;
        bool read;
        std::int64_t value;
        std::size_t end;
    };
    // The end is the index after the last digit: two blanks, a sign and a 7 give 4. Digits beyond
    // the saturation value are still consumed, hence 23 and 24.
    const Case cases[] = {
        {"42", true, 42, 2},
        {"  -7x", true, -7, 4},
        {"+3.5", true, 3, 2},
        {"\t\n12", true, 12, 4},
        {"", false, 0, 0},
        {"  ", false, 0, 0},
        {"-", false, 0, 0},
        {"- 5", false, 0, 0},
        {"abc", false, 0, 0},
        {"99999999999999999999999", true, platform::kDecimalSaturation, 23},
        {"-99999999999999999999999", true, -platform::kDecimalSaturation, 24},
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        std::int64_t value = 0;
        EXPECT_EQ(platform::scanDecimal(c.text, pos, value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
}

TEST(Decimal, IntReadingClampsAndGivesZeroWithoutDigits)
{
    EXPECT_EQ(platform::decimalToInt(" 123abc"), 123);
    EXPECT_EQ(platform::decimalToInt("x"), 0);
    // 4294967296 is 2 to the power of 32; cut to 32 bits it would read as 0.
    EXPECT_EQ(platform::decimalToInt("4294967296"), INT_MAX);
    EXPECT_EQ(platform::decimalToInt("-4294967296"), INT_MIN);
}
