/*
 * Checks the number and text rules that stored records and displayed values depend on. Rounding to
 * an integer sends halves to the even neighbour, while rounding for a text sends them away from
 * zero, so 2.5 becomes 2 in one and "3" in the other. Short strings go through LeWriter and
 * LeReader as fields of fixed size.
 */
#include "platform/base/LeArchive.h"
#include "platform/base/RealText.h"
#include "platform/base/Round.h"
#include "platform/base/ShortString.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourInEveryRoundingMode)
{
    struct Case {
        double x;
        std::int64_t want;
    };
    // Each half appears with an even and an odd whole part, so plain rounding up or down would
    // fail: 2.5 goes to 2 but 3.5 to 4. The product 30.30303 * 61 is about 1848.48 and goes down.
    const Case cases[] = {
        {0.5, 0},   {1.5, 2},    {2.5, 2},   {3.5, 4},     {-0.5, 0},     {-1.5, -2},
        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {1234.0, 1234}, {0.0, 0},
        // 18.5 m in decimetres and 61 ft in centimetres, as the depth classes and units use them
        {1850 / 100.0 * 10, 185}, {30.30303 * 61, 1848},
    };
    // The result must not depend on the floating-point mode that other code has left set.
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const Case& c : cases)
            EXPECT_EQ(platform::roundHalfEven(c.x), c.want) << c.x << " mode " << mode;
    }
    // The mode belongs to the thread, so it is put back before later tests run.
    std::fesetround(FE_TONEAREST);

    EXPECT_EQ(platform::roundHalfEven(std::nan("")), 0);
    EXPECT_EQ(platform::roundHalfEven(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(platform::roundHalfEven(-1e300), std::numeric_limits<std::int64_t>::min());
    // 1e12 fits in 64 bits but not in an int, so the int version needs a limit of its own.
    EXPECT_EQ(platform::roundHalfEvenToInt(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(platform::roundHalfEvenToInt(-1e12), std::numeric_limits<int>::min());
}

TEST(ShortString, FixedFieldsHoldALengthTheTextAndZeros)
{
    platform::LeWriter w;
    platform::writeShortString(w, "HH:MM", 10);
    platform::writeShortString(w, "ABCDEFGHIJKL", 10);  // cut to its room
    platform::writeShortString(w, "", 3);
    // A field takes its room plus one length byte: "HH:MM" with room 10 gives the length 5, five
    // letters and five zeros, 11 bytes in all.
    EXPECT_EQ(w.buffer(), std::string("\x05HH:MM\0\0\0\0\0", 11) + std::string("\x0A" "ABCDEFGHIJ", 11)
                              + std::string("\0\0\0\0", 4));

    // Two bad fields follow the good ones: one with length 11 in a room of 10, and one with only
    // three bytes left.
    platform::LeReader r("", w.buffer() + std::string("\x0BXXXXXXXXXX", 11) + std::string("\x02" "ab", 3));
    std::string text;
    EXPECT_TRUE(platform::readShortString(r, 10, text));
    EXPECT_EQ(text, "HH:MM");
    EXPECT_TRUE(platform::readShortString(r, 10, text));
    EXPECT_EQ(text, "ABCDEFGHIJ");
    EXPECT_TRUE(platform::readShortString(r, 3, text));
    EXPECT_EQ(text, "");
    // A length above the room is refused, and the whole field is still consumed.
    EXPECT_FALSE(platform::readShortString(r, 10, text));
    EXPECT_EQ(text, "");
    // The three bytes left are the last field, so reading can go on after a refused one. The
    // refusal shows only in the return value, not in the state of the reader.
    EXPECT_EQ(r.remaining(), 3u);
    EXPECT_FALSE(r.failed());
    // A field that runs past the end of the bytes fails the reader.
    EXPECT_TRUE(platform::readShortString(r, 5, text));
    // Room 5 needs six bytes and only three are there. The length 2 is within the room, so the
    // call returns true; a caller has to check failed() as well.
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(r.failed());
}

TEST(RealText, FixedPointTextsRoundHalvesAwayFromZeroAndFillTheWidth)
{
    // The width is a minimum: 99.95 in width 3 still gives all of "100.0". A negative value that
    // rounds to zero loses its minus sign, as -0.04 does.
    const struct {
        double x;
        int width, decimals;
        const char* want;
    } cases[] = {
        {32.064516, 5, 1, " 32.1"}, {54.526316, 5, 1, " 54.5"}, {20.25, 5, 1, " 20.3"}, {-20.25, 0, 1, "-20.3"},
        {0.05, 0, 1, "0.1"},        {9.96, 4, 1, "10.0"},       {99.95, 3, 1, "100.0"}, {-0.04, 5, 1, "  0.0"},
        {123456.0, 5, 1, "123456.0"}, {2.5, 0, 0, "3"},         {1.0 / 3, 8, 3, "   0.333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::realText(c.x, c.width, c.decimals), c.want) << c.x;
}

TEST(RealText, OnlyAWholeNumberReads)
{
    // Leading blanks are accepted but trailing ones are not. A decimal comma, an unfinished
    // exponent and a value too large for a double give no number.
    const struct {
        const char* text;
        std::optional<double> want;
    } cases[] = {
        {"15.5", 15.5}, {"  7.3", 7.3}, {"-1", -1.0}, {"+2.", 2.0}, {".5", 0.5}, {"1e2", 100.0}, {"0", 0.0},
        {"", std::nullopt}, {"abc", std::nullopt}, {"1,5", std::nullopt}, {"2 ", std::nullopt},
        {"1e", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {".", std::nullopt},
        {"1e999", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::readRealText(c.text), c.want) << c.text;
}
