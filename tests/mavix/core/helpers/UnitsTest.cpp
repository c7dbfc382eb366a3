/*
 * Checks the conversions between metric and imperial units, including where they truncate.
 * Expected values repeat the arithmetic of the helper, down to its single-precision steps, because
 * a stored dive value depends on those last digits.
 */
#include "mavix/core/Units.h"

#include "platform/base/Single.h"

#include <gtest/gtest.h>

namespace {
constexpr double kHundredth = 0.009999999776482582; // 0.01f
}

TEST(Units, ConversionConstants)
{
    struct Case {
        const char* what;
        double got;
        double want;
    };
    // Lengths and pressures going to metric are cut to whole hundredths: 10 ft is 3.048 m, so 304
    // hundredths, and -10 ft gives -304, towards zero. A plain 3.04 would fail the comparison, as
    // 0.01f is slightly below 0.01. Tank volumes use a factor of 7 of their own, not the one for
    // free gas.
    const Case cases[] = {
        {"MetresToFeet(10)", theUnits.MetresToFeet(10.0f), 32.80846},
        {"FeetToMetres(10)", theUnits.FeetToMetres(10.0f), 304 * kHundredth},
        {"FeetToMetres(-10)", theUnits.FeetToMetres(-10.0f), -304 * kHundredth},
        {"LitresToCubicFeet(20)", theUnits.LitresToCubicFeet(20.0f), 20 * 0.035316},
        {"CubicFeetToLitres(1)", theUnits.CubicFeetToLitres(1.0f), 28.315777551251557},
        {"TankLitresToCubicFeet(10)", theUnits.TankLitresToCubicFeet(10.0f), 70.0},
        {"TankCubicFeetToLitres(70)", theUnits.TankCubicFeetToLitres(70.0f), 70 * 0.14285714285714285},
        {"PsiToBar(3000)", theUnits.PsiToBar(3000), 20692 * kHundredth},
        {"PsiToBar(0)", theUnits.PsiToBar(0), 0.0},
        {"CelsiusToFahrenheit(100)", theUnits.CelsiusToFahrenheit(100.0f), 212.0},
        {"CelsiusToFahrenheit(-40)", theUnits.CelsiusToFahrenheit(-40.0f), -40.0},
        {"FahrenheitToCelsius(212)", theUnits.FahrenheitToCelsius(212.0f), 180 * 0.5555555555555556},
        {"KgToLb(1)", theUnits.KgToLb(1.0f), 2.20462262},
        {"LbToKg(1)", theUnits.LbToKg(1.0f), 0.45359237},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.got, c.want) << c.what;
    // Truncated, not rounded to 3.05.
    EXPECT_EQ(theUnits.FeetToMetres(10.0f), 304 * kHundredth);
    EXPECT_NEAR(theUnits.KgToLb(static_cast<float>(theUnits.LbToKg(10.0f))), 10.0, 1e-6);
}

TEST(Units, BarToPsiAddsOneAboveAFifth)
{
    // 200 bar is 2899.6, so 2899 and one more. 0.05 bar is 0.72 and gives 1, but 0.01 bar is 0.14
    // and stays 0. For -1 bar the fraction is negative, so nothing is added to -14.
    struct Case {
        float bar;
        int psi;
    };
    // 1 bar is 14.498: truncated to 14 and the fraction above 0.2 adds one.
    const Case cases[] = {{0.0f, 0}, {1.0f, 15}, {200.0f, 2900}, {0.1f, 2}, {0.05f, 1}, {0.01f, 0}, {-1.0f, -14}};
    for (const Case& c : cases)
        EXPECT_EQ(theUnits.BarToPsi(c.bar), c.psi) << c.bar;
    EXPECT_GT(theUnits.BarToPsi(1e30f), 0); // saturates, no overflow
}

TEST(Units, TypedFeetStoreTheirHundredths)
{
    // 33 ft becomes 10.05 m truncated to hundredths, and 10.05 x 100 truncates to 1004
    // through the single-precision 0.01.
    const float typed = 33.0f;
    EXPECT_EQ(platform::toHundredths(theUnits.FeetToMetres(typed)), 1004);
    // 50 ft of visibility is 15.23 m, 15 whole metres, stored as 1500.
    EXPECT_EQ(platform::truncToInt(theUnits.FeetToMetres(50.0f)) * 100, 1500);
    // 12.34 typed in metres stores 1234.
    EXPECT_EQ(platform::toHundredths(12.34f), 1234);
}
