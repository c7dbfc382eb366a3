// The dive work buffer from raw profiles stated as fields: the sample count, the start
// sample, the class word read ahead of each row's third sample, the cold class, the gas of
// the nitrox and oxygen families with the oxygen pressure, the means and the consumption;
// long profiles; the replay summary over set model results.

#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/DiveRec.h"
#include "tests/kovenwin/boxpeer/BoxFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using boxpeer::Bytes;
using boxpeer::DepthWord;
using boxpeer::Family;
using boxpeer::RawProfile;
using boxpeer::Row;

namespace {

// The tank volume and air used, in hundredths, are 12 l and 150 bar. Their product, 1800, is the
// gas amount behind the consumption figures expected below.
TDiveRec diveOf(std::uint16_t type, const Bytes& profile)
{
    TDiveRec d;
    d.ComputerType = type;
    d.Profile = profile;
    d.AltitudeClass = 1;
    d.TankVolume = 1200;
    d.AirUsed = 15000;
    d.DiveTime = 40;
    return d;
}

// The change runs after the family and rows are set and before the bytes are made, so it can
// override any field of the profile.
Bytes profileOf(Family family, std::vector<Row> rows, std::function<void(RawProfile&)> change = {})
{
    RawProfile p;
    p.family = family;
    p.rows = std::move(rows);
    // Calling an empty std::function would throw.
    if (change)
        change(p);
    return p.bytes();
}

std::uint16_t typeOf(Family family)
{
    return family == Family::Oxygen ? 0xA4 : family == Family::Nitrox ? 0xF4 : 0x44;
}

// Computes the dive once into a buffer of its own. MixO2Percent, MixO2Fraction and
// ConsumptionSlope lie outside the buffer and are set by the computation, so a test must read them
// before it computes another dive.
struct Computed {
    TDiveBuffer buffer;
    explicit Computed(const TDiveRec& dive) { TDiveRec::ComputeProfile(buffer, dive); }
    const TSample& operator[](int i) const { return buffer.Samples[static_cast<std::size_t>(i)]; }
};

} // namespace

TEST(ComputeProfile, SampleCountEndsWithTheSurfaceAtEveryLength)
{
    // For the other models the counts fit a start block of 22 bytes and rows of 7, three depth
    // words and a class byte. 35 bytes are then one row and three more words, 6 samples; 31 are
    // one row and one word, 4. Without any depth word the count is still 1, and long profiles stop
    // at 660.
    const struct {
        Family family;
        long length;
        int count;
    } cases[] = {
        {Family::Other, 29, 3},   {Family::Other, 22, 1},   {Family::Other, 10, 1},   {Family::Other, 35, 6},
        {Family::Other, 31, 4},   {Family::Nitrox, 38, 6},  {Family::Nitrox, 24, 1},  {Family::Oxygen, 41, 6},
        {Family::Oxygen, 32, 3},  {Family::Other, 1600, 660}, {Family::Other, 65535, 660},
        {Family::Oxygen, 65535, 660},
    };
    for (const auto& c : cases) {
        // The filler is not zero, so a depth of 0 at the end must have been put there by the
        // computation.
        Bytes raw(static_cast<std::size_t>(c.length), 0x41);
        const TDiveRec dive = diveOf(typeOf(c.family), raw);
        Computed b(dive);
        EXPECT_EQ(b.buffer.LastSample, c.count) << c.length;
        EXPECT_EQ(b[c.count].DepthWord, 0) << c.length;
        // The surface takes the class word before it (its workload class then goes).
        EXPECT_EQ(b[c.count].ClassWord, b[c.count - 1].ClassWord & ~0x38) << c.length;
        EXPECT_EQ(b[0].DepthWord, 0x200) << c.length;
        // ASSERT stops at the first wrong sample instead of reporting hundreds.
        for (int i = c.count + 1; i < TDiveBuffer::kMaxSamples; ++i)
            ASSERT_EQ(b[i].DepthWord, 0) << c.length << " sample " << i;
    }

    // A dive without profile leaves the buffer as it was.
    Computed b(diveOf(0x44, Bytes(29, 0x41)));
    TDiveBuffer before = b.buffer;
    TDiveRec::ComputeProfile(b.buffer, diveOf(0x44, {}));
    EXPECT_EQ(b.buffer.LastSample, before.LastSample);
    EXPECT_EQ(b.buffer.Samples[1].DepthWord, before.Samples[1].DepthWord);
}

TEST(ComputeProfile, OneRowGivesTheStartTwoSamplesAndTheSurface)
{
    // The header fields are scaled integers, each chosen to give an exact value: airTemp4 82 / 4 =
    // 20.5, bubbles4096 0x800 / 4096 = 0.5, skinTemp64 0x840 / 64 = 33.0.
    const Bytes raw = profileOf(Family::Other, {{DepthWord(1.0), DepthWord(2.0, 0x04), DepthWord(3.0), 0x35}},
                                [](RawProfile& p) {
                                    p.bubbleLevel256 = 256;  // 1.0: class 2
                                    p.cold = 3;
                                    p.airTemp4 = 82;
                                    p.tensions[0] = 4096;
                                    p.tensions[7] = 2048;
                                    p.bubbles4096 = 0x800;
                                    p.skinTemp64 = 0x840;
                                });
    ASSERT_EQ(raw.size(), 29u);
    Computed b(diveOf(0x44, raw));
    EXPECT_EQ(b.buffer.LastSample, 3);
    EXPECT_EQ(b[0].DepthWord, 0x200);
    EXPECT_DOUBLE_EQ(b[0].DepthPressure(), 0.125);
    // The class word holds the bubble class times 64, the workload class times 8 and the cold
    // class. The start sample has workload class 1.
    EXPECT_EQ(b[0].ClassWord, 2 * 64 + 8 + 3);
    EXPECT_EQ(b[1].DepthWord, DepthWord(1.0));
    EXPECT_EQ(b[2].DepthWord, DepthWord(2.0, 0x04));
    EXPECT_TRUE(b[2].HasFlags(0x04));
    // Both bits of the mask must be set; 0x04 alone is not enough.
    EXPECT_FALSE(b[2].HasFlags(0x06));
    EXPECT_EQ(b[1].ClassWord, b[0].ClassWord);
    EXPECT_EQ(b[2].ClassWord, b[0].ClassWord);
    EXPECT_EQ(b[3].DepthWord, 0);  // d3 is not used
    EXPECT_DOUBLE_EQ(b.buffer.MaxDepthPressure, 2.0);
    EXPECT_DOUBLE_EQ(b.buffer.AirTemp, 20.5);
    EXPECT_DOUBLE_EQ(b.buffer.StartTension[0], 1.0);
    EXPECT_DOUBLE_EQ(b.buffer.StartTension[7], 0.5);
    EXPECT_DOUBLE_EQ(b.buffer.StartBubbleLevel, 1.0);
    EXPECT_DOUBLE_EQ(b.buffer.StartBubbles, 0.5);
    EXPECT_DOUBLE_EQ(b.buffer.StartSkinTemp, 33.0);
    EXPECT_DOUBLE_EQ(MixO2Fraction, 0.20703125);
    for (int i = 0; i <= 3; ++i)
        EXPECT_DOUBLE_EQ(b[i].OxygenFraction, 0.20703125);
}

// A row's class byte takes effect at that row's third sample and holds until the next row's third.
// Bits 0 to 2 are the bubble class, bits 4 to 6 the workload class, and bit 3 raises the cold
// class by one: 0x35 gives 5 and 3 with the cold class unchanged.
TEST(ComputeProfile, TheClassByteIsReadAheadForTheRowsThirdSample)
{
    const Bytes raw = profileOf(Family::Other,
                                {{DepthWord(1), DepthWord(2), DepthWord(3), 0x35},
                                 {DepthWord(4), DepthWord(5), DepthWord(6), 0x0A},
                                 {DepthWord(7), DepthWord(8), DepthWord(9), 0x77}},
                                [](RawProfile& p) { p.cold = 3; });
    Computed b(diveOf(0x44, raw));
    ASSERT_EQ(b.buffer.LastSample, 9);
    const std::uint16_t start = 8 + 3;
    const std::uint16_t row0 = 5 * 64 + 3 * 8 + 3;
    const std::uint16_t row1 = 2 * 64 + 0 * 8 + 4;  // bit 3 alone: one colder
    // The third row's 0x77 shows nowhere, because its third sample is the surface, which takes
    // over the class word before it.
    const std::uint16_t expected[] = {start, start, start, row0, row0, row0, row1, row1, row1, row1};
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(b[i].ClassWord, expected[i]) << i;
    EXPECT_EQ(b[3].BubbleClass(), 5);
    EXPECT_EQ(b[3].WorkClass(), 3);
    EXPECT_EQ(b[6].ColdClass(), 4);
    // The 7 in the unused byte 0x77 does not count towards the maximum.
    EXPECT_EQ(b.buffer.MaxWorkClass, 3);
}

TEST(ComputeProfile, TheColdClassStepsWithinZeroToSeven)
{
    // Bit 3 steps the cold class up, bit 7 steps it down, and both together cancel out. A start
    // above 7 is cut to 7 first: 9 becomes 7, 0x08 leaves it there, 0x80 gives 6, 0x88 keeps 6,
    // and the next 0x80 gives 5.
    const struct {
        std::uint8_t start;
        std::vector<std::uint8_t> x;
        std::vector<int> cold;  // the start sample's, then each row's third sample's
    } cases[] = {
        {9, {0x08, 0x80, 0x88, 0x80, 0x00}, {7, 7, 6, 6, 5, 5}},
        {15, {0x00}, {7, 7}},
        {0, {0x80, 0x08, 0x08, 0x70}, {0, 0, 1, 2, 2}},
        {6, {0x0F, 0x0F, 0xF0}, {6, 7, 7, 6}},
    };
    for (const auto& c : cases) {
        std::vector<Row> rows;
        for (std::uint8_t x : c.x)
            rows.push_back({DepthWord(2), DepthWord(2), DepthWord(2), x});
        // One more row keeps the last tested row's third sample from being the surface, where its
        // class byte would not be used.
        rows.push_back({DepthWord(1), DepthWord(1), 0, 0});
        Computed b(diveOf(0x44, profileOf(Family::Other, rows, [&](RawProfile& p) { p.cold = c.start; })));
        EXPECT_EQ(b[0].ColdClass(), c.cold[0]) << int(c.start);
        for (std::size_t r = 0; r < c.x.size(); ++r) {
            EXPECT_EQ(b[static_cast<int>(3 * r + 3)].ColdClass(), c.cold[r + 1]) << int(c.start) << " row " << r;
            // Three classes of at most 7 make 7 * 64 + 7 * 8 + 7 = 511. A cold class outside 0 to
            // 7 would run into the fields above it.
            EXPECT_LT(b[static_cast<int>(3 * r + 3)].ClassWord, 512) << "the cold class spilled";
        }
    }
}

TEST(ComputeProfile, NitroxGasCodesGiveTheMixAndTheLimit)
{
    // The high half of the byte gives the limit as 1.20 + 0.05 * n, the low half the percentage as
    // 20 + 2 * n, except that 0 means 21. So 0x85 is 1.60 and 30 %. The fraction is held in
    // 256ths, 0.30 * 256 = 76.8 becoming 77, but 21 % is 53, not the 54 that rounding would give.
    const struct {
        std::uint8_t byte23;
        int percent;
        double fraction;
        double limit;
    } cases[] = {
        {0x00, 21, 53 / 256.0, 1.20}, {0x4F, 50, 0.5, 1.40}, {0x85, 30, 77 / 256.0, 1.60}, {0xF1, 22, 56 / 256.0, 1.95},
    };
    for (const auto& c : cases) {
        Computed b(diveOf(0xF4, profileOf(Family::Nitrox, {{DepthWord(1), DepthWord(1), DepthWord(1), 0}},
                                          [&](RawProfile& p) {
                                              p.byte23 = c.byte23;
                                              p.oxDose2 = 31;
                                          })));
        EXPECT_EQ(MixO2Percent, c.percent) << int(c.byte23);
        EXPECT_DOUBLE_EQ(MixO2Fraction, c.fraction);
        EXPECT_DOUBLE_EQ(b.buffer.PO2Limit, c.limit);
        EXPECT_DOUBLE_EQ(b.buffer.StartOxDose, 15.5);
        EXPECT_DOUBLE_EQ(b[1].OxygenFraction, c.fraction);
        EXPECT_DOUBLE_EQ(b[1].NitrogenFraction(), 1 - c.fraction);
    }
}

TEST(ComputeProfile, OxygenModelsTakeEachRowsOxygenAndInterpolateBetweenRowEnds)
{
    // Here byte23 is the percentage itself, and the limit's step comes from byte24: 1.20 + 0.05 *
    // 6 = 1.5.
    Computed b(diveOf(0xA4, profileOf(Family::Oxygen,
                                      {{DepthWord(1), DepthWord(1), DepthWord(1), 0, 50},
                                       {DepthWord(1), DepthWord(1), DepthWord(1), 0, 60},
                                       {DepthWord(1), DepthWord(1), DepthWord(1), 0, 70}},
                                      [](RawProfile& p) {
                                          p.byte23 = 40;
                                          p.byte24 = 0x06;
                                      })));
    EXPECT_EQ(MixO2Percent, 40);
    EXPECT_DOUBLE_EQ(b.buffer.PO2Limit, 1.5);
    ASSERT_EQ(b.buffer.LastSample, 9);
    // Each row's oxygen belongs to its third sample. The two samples before it lie one and four
    // fifths of the way there: between 0.40 and 0.50 they are 0.42 and 0.48. The last row's 70
    // would belong to the surface, so the 0.60 before it is held to the end.
    const double expected[] = {0.40, 0.42, 0.48, 0.50, 0.52, 0.58, 0.60, 0.60, 0.60, 0.60};
    for (int i = 0; i <= 9; ++i)
        EXPECT_NEAR(b[i].OxygenFraction, expected[i], 1e-12) << i;
}

TEST(ComputeProfile, OxygenPressureAboveTheLimitFlagsTheSampleAndModPressureFollowsTheAltitude)
{
    const double fraction = 77 / 256.0;
    const struct {
        int altitude;
        double surface;
    } altitudes[] = {{1, 0.921875}, {2, 0.828125}, {3, 0.73828125}, {4, 0.62109375}, {0, 0.921875}, {5, 0.921875}};
    // Altitude classes outside 1 to 4 take the surface pressure of class 1.
    for (const auto& a : altitudes) {
        TDiveRec dive = diveOf(0xF4, profileOf(Family::Nitrox, {{DepthWord(1.0, 0x01), DepthWord(4.0, 0x04), DepthWord(2.0), 0}},
                                               [](RawProfile& p) { p.byte23 = 0x45; }));
        dive.AltitudeClass = static_cast<std::uint8_t>(a.altitude);
        dive.DiveType = 0x100;
        Computed b(dive);
        EXPECT_DOUBLE_EQ(SurfacePressure(a.altitude), a.surface);
        EXPECT_DOUBLE_EQ(b.buffer.ModPressure, 1.4 / fraction - a.surface) << a.altitude;
        EXPECT_DOUBLE_EQ(b[1].ModPressure, 1.4 / fraction - a.surface);
        EXPECT_DOUBLE_EQ(b[2].OxygenPressure, (4.0 + a.surface) * fraction);
        // At depth pressure 4.0 the oxygen pressure is 1.48 in class 1 but 1.39 in class 4, the
        // one case here under the limit of 1.4. Going over adds 0x02 and keeps the flags already
        // in the word.
        const bool over = (4.0 + a.surface) * fraction > 1.4;
        EXPECT_EQ(b[2].DepthWord, DepthWord(4.0, over ? 0x06 : 0x04)) << a.altitude;
        EXPECT_EQ(b[1].DepthWord, DepthWord(1.0, 0x01));
    }

    // A gas without oxygen: no pressure at which it reaches the limit.
    TDiveRec dive = diveOf(0xA4, profileOf(Family::Oxygen, {{DepthWord(1), DepthWord(1), DepthWord(1), 0, 0}},
                                           [](RawProfile& p) { p.byte24 = 0x04; }));
    dive.DiveType = 0x100;
    Computed none(dive);
    EXPECT_DOUBLE_EQ(none.buffer.ModPressure, 32767);
    EXPECT_DOUBLE_EQ(none[1].ModPressure, 32767);
    EXPECT_DOUBLE_EQ(none[1].OxygenPressure, 0);

    // Other models have no oxygen figures.
    Computed air(diveOf(0x44, profileOf(Family::Other, {{DepthWord(9), DepthWord(9), DepthWord(9), 0}})));
    EXPECT_EQ(air[1].DepthWord, DepthWord(9));
    EXPECT_DOUBLE_EQ(air[1].OxygenPressure, 0);
}

TEST(ComputeProfile, MeansAndConsumptionCountTheSamplesBelowTheSurface)
{
    // Samples 0 (0x200) to 3 and 5 lie below the surface threshold; 4 to 6 lose their
    // workload class.
    const Bytes raw = profileOf(Family::Other, {{DepthWord(1), DepthWord(2), DepthWord(3), 0x20},
                                               {0x00C0, 0x00CF, 0, 0x10}});
    const int n = 5;
    // The depths are summed in 64ths: the start sample's 0x200 is 8/64, and 1.0 is 64/64. The mean
    // is 395 / 64 / 5 = 1.234375.
    const double meanPressure = (8 + 64 + 128 + 192 + 3) / 64.0 / n;
    // The slope uses the workload classes before samples 4 to 6 lose theirs, so sample 5 still
    // counts with 2; workLeft holds what remains for the ratio.
    const int workSum = 1 + 1 + 1 + 2 + 2;
    const int workLeft[] = {1, 1, 1, 2, 0};

    Computed b(diveOf(0x44, raw));
    ASSERT_EQ(b.buffer.LastSample, 6);
    EXPECT_DOUBLE_EQ(b.buffer.MeanDepthPressure, meanPressure);
    EXPECT_EQ(b[4].WorkClass(), 0);
    EXPECT_EQ(b[5].WorkClass(), 0);
    EXPECT_EQ(b[3].WorkClass(), 2);
    EXPECT_EQ(b.buffer.MaxWorkClass, 2);
    // The time comes from the counted samples, n / 3, and not from the dive's DiveTime of 40.
    const double consumption = 1800 / (meanPressure + 0.921875 + 0.04) / n * 3 * 310 / 293;
    EXPECT_NEAR(b.buffer.Consumption, consumption, 1e-9);
    // With this slope, the mean of slope * class + 8 over the counted samples equals the
    // consumption.
    const double k = (consumption - 8) / workSum * n;
    EXPECT_NEAR(ConsumptionSlope, k, 1e-9);
    double modelled = 0;
    for (int w : workLeft)
        modelled += k * w + 8;
    // The classes left add up to 5 instead of 7, so the modelled gas is less and the ratio lies
    // above 1. Had no class been cleared, it would be exactly 1.
    EXPECT_NEAR(b.buffer.ConsumptionRatio, consumption / modelled * n, 1e-9);

    // SCR: gas over the dive time, 0 without one.
    TDiveRec scr = diveOf(0x44, raw);
    scr.DiveType = 0x200;
    scr.DiveTime = 45;
    // 12 l * 150 bar over 45 minutes is 40; neither pressure nor temperature enters here.
    EXPECT_DOUBLE_EQ(Computed(scr).buffer.Consumption, 40.0);
    scr.DiveTime = 0;
    Computed noTime(scr);
    EXPECT_DOUBLE_EQ(noTime.buffer.Consumption, 0);
    EXPECT_TRUE(std::isfinite(noTime.buffer.ConsumptionRatio));
}

TEST(ReplaySummary, SmallestNoStopTimeOrLargestAscentWithItsMark)
{
    TDiveBuffer buffer;
    buffer.LastSample = 2;
    // The values past the last sample would win both searches if they were read.
    const std::uint16_t noStop[] = {50, 30, 40, 1};  // sample 3 is past the last
    const std::uint16_t ascent[] = {5, 12, 7, 90};
    for (int i = 0; i < 4; ++i) {
        buffer.Samples[static_cast<std::size_t>(i)].NoStopMinutes = noStop[i];
        buffer.Samples[static_cast<std::size_t>(i)].TotalAscentMinutes = ascent[i];
    }
    TDiveRec dive;
    dive.DiveType = 0x108;
    // Without the last argument set, the result is the smallest no-stop time and the type's mark
    // changes from 0x08 to 0x04. With it, the result is the largest ascent time plus 0x80 and the
    // mark changes back. The other bits of the type, here 0x100, stay.
    EXPECT_EQ(ReplaySummary(dive, buffer, false), 30);
    EXPECT_EQ(dive.DiveType, 0x104);
    EXPECT_EQ(ReplaySummary(dive, buffer, true), 0x80 + 12);
    EXPECT_EQ(dive.DiveType, 0x108);

    for (auto& s : buffer.Samples)
        s.NoStopMinutes = 999;
    // A longer time is cut to 255.
    EXPECT_EQ(ReplaySummary(dive, buffer, false), 255);

    // The mask 255 asks about the oxygen dose instead of the depth word's bits; it holds from 100
    // percent on.
    TSample dose;
    dose.OxDosePercent = 99;
    EXPECT_FALSE(dose.HasFlags(255));
    dose.OxDosePercent = 100;
    EXPECT_TRUE(dose.HasFlags(255));
    // Each upper bound belongs to its class: 10.0 is still 6, and anything above is 7, the largest
    // value three bits can hold.
    EXPECT_EQ(BubbleClassOf(0.0625), 0);
    EXPECT_EQ(BubbleClassOf(0.07), 1);
    EXPECT_EQ(BubbleClassOf(10.0), 6);
    EXPECT_EQ(BubbleClassOf(10.01), 7);
}
