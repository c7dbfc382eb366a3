/*
 * Converts between metric and imperial units by fixed factors, with an offset of 32 for
 * temperatures; the methods keep no state, so the shared object can be used in any order.
 */
#include "mavix/core/Units.h"

#include "platform/base/Single.h"

#include <limits>

CUnits theUnits;

double CUnits::MetresToFeet(float x) const
{
    return x * 3.280846;
}

double CUnits::FeetToMetres(float x) const
{
    return platform::truncHundredths(x * 0.3047994328292154);
}

double CUnits::LitresToCubicFeet(float x) const
{
    return x * 0.035316;
}

double CUnits::CubicFeetToLitres(float x) const
{
    return x * 28.315777551251557;
}

double CUnits::TankLitresToCubicFeet(float x) const
{
    return x * 7.0;
}

double CUnits::TankCubicFeetToLitres(float x) const
{
    return x * 0.14285714285714285;
}

double CUnits::PsiToBar(int x) const
{
    return platform::truncHundredths(x * 0.445 * 0.15500031000062);
}

int CUnits::BarToPsi(float x) const
{
    const double y = x * 6.4516 * 2.247191011235955;
    const int whole = platform::truncToInt(y);
    // Adding one to the largest int would overflow, so this value goes back as it is.
    if (whole == std::numeric_limits<int>::max())
        return whole;
    // 10 bar gives y = 144.98, so whole is 144 and the result 145.
    return y - whole > 0.2 ? whole + 1 : whole;
}

double CUnits::CelsiusToFahrenheit(float x) const
{
    return x * 1.8 + 32.0;
}

double CUnits::FahrenheitToCelsius(float x) const
{
    return (x - 32.0) * 0.5555555555555556;
}

double CUnits::KgToLb(float x) const
{
    return x * 2.20462262;
}

double CUnits::LbToKg(float x) const
{
    return x * 0.45359237;
}
