// The rounding, uptake and class helpers and the constant sets of the model.

#include "kovenwin/model/ModelConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ModelHelpers, BinaryPlaces)
{
    struct Case {
        const char* what;
        double got, want;
    };
    // The second argument is the number of binary places, so every wanted value is a whole
    // multiple of that step and can be compared exactly. NextBits truncates and then adds a step:
    // -0.3 * 16 = -4.8, cut to -4, plus 1 gives -3/16. Ties go to the even step: 1.5 becomes 2
    // sixteenths, 0.125.
    const Case cases[] = {
        {"NextBits on the grid is one step above", NextBits(0.5, 8), 0.50390625},
        {"NextBits off the grid", NextBits(0.501, 8), 0.50390625},
        {"NextBits of a negative value", NextBits(-0.3, 4), -0.25 + 0.0625},
        {"TruncBits goes toward zero", TruncBits(-0.3, 4), -0.25},
        {"TruncBits of a positive value", TruncBits(0.3, 4), 0.25},
        {"RoundBits to nearest", RoundBits(0.3, 4), 0.3125},
        {"RoundBits ties to even, down", RoundBits(0.5 / 16, 4), 0.0},
        {"RoundBits ties to even, up", RoundBits(1.5 / 16, 4), 0.125},
        {"RoundBits of a negative tie", RoundBits(-2.5 / 16, 4), -0.125},
        {"Trunc saturates", TruncBits(1e30, 20), 2147483647 / 1048576.0},
        {"Round saturates", RoundBits(-1e30, 8), -2147483648.0 / 256},
        {"NaN gives 0", TruncBits(std::nan(""), 4), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(ModelHelpers, UptakeCutsToHalfMinutes)
{
    // Compartment 1 halves in 5 minutes; 2.7 minutes counts as 2.5.
    EXPECT_DOUBLE_EQ(Uptake(2.7, 1), 1 - std::pow(2.0, -2.5 / 5));
    EXPECT_DOUBLE_EQ(Uptake(2.5, 1), Uptake(2.7, 1));
    EXPECT_DOUBLE_EQ(Uptake(0.49, 8), 0.0);
    // 40.4 is cut to 40.0, one whole half-time of compartment 4, hence a factor of exactly 2.
    EXPECT_DOUBLE_EQ(Backtrack(40.4, 4), 2.0);
    EXPECT_DOUBLE_EQ(Backtrack(0, 2), 1.0);
}

TEST(ModelHelpers, ColdClassesAndTheirTops)
{
    struct Case {
        double t;
        int cls;
    };
    // The floor belongs to the warmer class: 30.7 is still class 0, 30.69 is class 1.
    for (const Case& c : {Case{36.0, 0}, Case{30.7, 0}, Case{30.69, 1}, Case{28.0, 1}, Case{27.99, 2},
                          Case{26.0, 2}, Case{24.0, 3}, Case{23.0, 4}, Case{22.0, 5}, Case{21.0, 6},
                          Case{20.99, 7}, Case{-5.0, 7}})
        EXPECT_EQ(ColdClassOf(c.t), c.cls) << c.t;
    EXPECT_EQ(ColdClassTop(ColdClassOf(29.0)), Real48(30.7));
    EXPECT_EQ(ColdClassOf(ColdClassTop(3)), 2);  // the top of a class is the floor of the one above
    // Indexes 8 and 9 lie past the last class and get the top of class 7.
    const double tops[] = {36.0, 30.7, 28.0, 26.0, 24.0, 23.0, 22.0, 21.0, 21.0, 21.0};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(ColdClassTop(k), Real48(tops[k])) << k;
}

TEST(ModelConstants, SurfacePairsLevelSetsAndAltitudeClasses)
{
    EXPECT_EQ(SurfaceByAltitude[1].SurfaceN2, 0.68359375);
    EXPECT_EQ(SurfaceByAltitude[4].SurfacePressure, 0.62109375);
    for (int k : {1, 2, 3, 4})
        EXPECT_EQ(ModelAltitudeClass(k), k);
    // A class outside 1 to 4 falls back to 1.
    for (int k : {0, 5, 255, -1})
        EXPECT_EQ(ModelAltitudeClass(k), 1) << k;
    EXPECT_EQ(MountainSet.Pressure[10], Real48(2.7));
    EXPECT_EQ(MountainSet.Pressure[11], Real48(3.3));  // not 3.0
    EXPECT_EQ(SeaLevelSet.Threshold[1], Real48(0.27));
    EXPECT_EQ(SeaLevelSet.ImperialLabels[10], 99);
    EXPECT_EQ(MountainSet.MetricLabels[4], 9);
    // Each correction must fit six bytes without loss, or the model would calculate with another
    // value than the table states.
    for (double v : PpO2Correction)
        EXPECT_EQ(v, Real48(v));
}
