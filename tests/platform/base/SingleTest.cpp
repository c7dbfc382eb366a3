/*
 * Checks that hundredths are counted with the single-precision 0.01 widened to double, and that
 * cutting a double to an int drops the fraction and clamps values that do not fit.
 */
#include "platform/base/Single.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST(Single, HundredthIsTheWidenedSingleConstant)
{
    EXPECT_EQ(platform::kSingleHundredth, 0.009999999776482582);
    EXPECT_EQ(platform::single(0.01), platform::kSingleHundredth);
    EXPECT_NE(platform::throughSingle(0.1), 0.1);
    EXPECT_EQ(platform::throughSingle(0.1), static_cast<double>(0.1f));
}

TEST(Single, TruncatesToHundredthsTowardZero)
{
    // 10.0583... m keeps 1005 hundredths, which the single-precision 0.01 makes slightly
    // less than 10.05: stored again as hundredths it gives 1004.
    const double m = platform::truncHundredths(33 * 0.3047994328292154);
    EXPECT_EQ(m, 1005 * 0.009999999776482582);
    EXPECT_EQ(platform::toHundredths(m), 1004);
    // Cutting goes toward zero, so -1.239 keeps -123 hundredths; rounding down would give -124.
    EXPECT_EQ(platform::truncHundredths(-1.239), -123 * platform::kSingleHundredth);
    EXPECT_EQ(platform::truncHundredths(0.0), 0.0);
}

TEST(Single, TruncationSaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(platform::truncToInt(2.9), 2);
    EXPECT_EQ(platform::truncToInt(-2.9), -2);
    EXPECT_EQ(platform::truncToInt(1e30), INT_MAX);
    EXPECT_EQ(platform::truncToInt(-1e30), INT_MIN);
    // NaN lies on neither side of the int limits, so clamping cannot settle it and it gets a
    // result of its own, 0.
    EXPECT_EQ(platform::truncToInt(std::nan("")), 0);
    EXPECT_EQ(platform::toHundredths(HUGE_VAL), INT_MAX);
}
