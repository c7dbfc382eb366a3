/*
 * Supplies the numbers and the fixed-point arithmetic the replay step runs on. Decimal fractions
 * in the tables are narrowed once to six-byte precision, so that comparisons with stored model
 * values meet equal precision. A step cuts its intermediate results with RoundBits, TruncBits and
 * NextBits, and projects tensions over an ascent with Uptake and Backtrack. The functions keep no
 * state between calls.
 */
#include "kovenwin/model/ModelConstants.h"

#include "platform/base/Round.h"
#include "platform/base/Single.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {


template <std::size_t N>
std::array<double, N> narrowed(std::array<double, N> values)
{
    for (double& v : values)
        v = Real48::narrow(v);
    return values;
}

} // namespace

const std::array<double, kCompartments + 1> HalfTimes = {0, 5, 10, 20, 40, 80, 160, 320, 640};

const std::array<TSurfacePair, 5> SurfaceByAltitude = {{
    {0, 0},
    {175 / 256.0, 236 / 256.0},
    {156 / 256.0, 212 / 256.0},
    {138 / 256.0, 189 / 256.0},
    {114 / 256.0, 159 / 256.0},
}};

int ModelAltitudeClass(int altitudeClass)
{
    return altitudeClass >= 1 && altitudeClass <= 4 ? altitudeClass : 1;
}

const TLevelSet SeaLevelSet = {
    {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30},
    {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99},
    narrowed<12>({0, 0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1, 2.4, 2.7, 3.0, 3.3}),
    narrowed<12>({0, 0.27, 0.55, 0.85, 1.15, 1.45, 1.75, 2.05, 2.35, 2.65, 2.95, 3.25}),
};

const TLevelSet MountainSet = {
    {0, 2, 4, 6, 9, 12, 15, 18, 21, 24, 27},
    {0, 7, 13, 20, 30, 40, 50, 60, 70, 80, 90},
    narrowed<12>({0, 0.2, 0.4, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1, 2.4, 2.7, 3.3}),
    narrowed<12>({0, 0.18, 0.37, 0.55, 0.85, 1.15, 1.45, 1.75, 2.05, 2.35, 2.65, 2.95}),
};

namespace {
const std::array<double, 8> kColdTops = narrowed<8>({36.0, 30.7, 28.0, 26.0, 24.0, 23.0, 22.0, 21.0});
} // namespace

// Takes the first class whose lower edge is not above t: 29.0 fails class 0, which needs 30.7, and
// passes class 1, which needs 28.0. A NaN fails each comparison and ends in class 7.
int ColdClassOf(double t)
{
    t = Real48::narrow(t);  // the temperature as the model holds it
    // Class k holds the temperatures from the top of class k + 1 up.
    for (int k = 0; k < 7; ++k)
        if (t >= kColdTops[static_cast<std::size_t>(k + 1)])
            return k;
    return 7;
}

double ColdClassTop(int k)
{
    // The skin steps ask for the top of class 8 as the lower edge of class 7; the clamp answers
    // 21.0 again.
    return kColdTops[static_cast<std::size_t>(std::clamp(k, 0, 7))];
}

const std::array<double, 8> PpO2Correction =
    narrowed<8>({0, 0, 0.039, 0.078, 0.109, 0.14, 0.172, 0.199});

const double kCoreSkinTemp = 36.0;
const double kWaterVapour = Real48::narrow(0.063);
const double kAirN2 = 203 / 256.0;
const double kBubbleHalfLifeBase = Real48::narrow(29.266);

int RoundLong(double x) { return platform::roundHalfEvenToInt(x); }

int TruncLong(double x) { return platform::truncToInt(x); }

double RoundBits(double x, int k)
{
    const double scale = std::ldexp(1.0, k);
    return RoundLong(x * scale) / scale;
}

double TruncBits(double x, int k)
{
    const double scale = std::ldexp(1.0, k);
    return TruncLong(x * scale) / scale;
}

// Even an exact value moves up: with k = 4, 0.25 becomes 0.3125. For x of zero or more the result
// is positive, so it can be a divisor.
double NextBits(double x, int k)
{
    const double scale = std::ldexp(1.0, k);
    return (static_cast<double>(TruncLong(x * scale)) + 1.0) / scale;
}

namespace {
double halfMinutes(double t) { return std::trunc(2.0 * t) / 2.0; }
double halfTime(int p) { return HalfTimes[static_cast<std::size_t>(std::clamp(p, 1, kCompartments))]; }
} // namespace

// 5.7 minutes count as 5.5, and less than half a minute gives no uptake. Five minutes in
// compartment 1 give 0.5.
double Uptake(double t, int p)
{
    return 1.0 - std::exp(-std::numbers::ln2 * halfMinutes(t) / halfTime(p));
}

double Backtrack(double t, int p)
{
    return std::exp(std::numbers::ln2 * halfMinutes(t) / halfTime(p));
}
