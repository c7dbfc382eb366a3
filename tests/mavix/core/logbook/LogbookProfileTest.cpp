/*
 * Checks how the global logbook decodes raw profile bytes into samples, levels, mean depth and air
 * consumption, and how it classifies the profiles of its dives. Most tests build a record with
 * diveWithRaw, run DecodeProfile on it and read the results back from the same record. Decoding
 * also computes the air consumption, so tank data must be set before it, or ComputeAirConsumption
 * called again afterwards. Only the test of profile kinds puts dives into the shared logbook, and
 * it resets the logbook before and after.
 */
#include "LogbookFixtures.h"

#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A dive whose raw bytes are given; L as the file would hold it.
DiveRecord diveWithRaw(const std::string& raw, unsigned type = 68, bool gasWord = false)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.computerType = static_cast<std::uint8_t>(type);
    // Counts the 17 fixed bytes and any gas word along with raw, though rawData receives only raw
    // itself.
    rec.rawLength = static_cast<std::int16_t>(17 + (gasWord ? 2 : 0) + raw.size());
    rec.rawLayout = gasWord ? DiveRecord::kLayoutGasWord : DiveRecord::kLayoutPlain;
    // Copies without a bounds check, so raw must fit rawData; the longest used here is 1600 bytes.
    std::memcpy(rec.rawData, raw.data(), raw.size());
    return rec;
}

// The member pointer selects which level to collect. Values widen to int to compare with the plain
// int lists in the tests.
std::vector<int> levels(const DiveRecord& r, std::uint8_t DiveSample::*field)
{
    std::vector<int> v;
    for (int i = 0; i < r.sampleCount; ++i)
        v.push_back(r.samples[i].*field);
    return v;
}

std::vector<float> depths(const DiveRecord& r)
{
    std::vector<float> v;
    for (int i = 0; i < r.sampleCount; ++i)
        v.push_back(r.samples[i].depth);
    return v;
}

} // namespace

TEST(LogbookProfile, OneGroupDecodesToTheSamplesAndLevels)
{
    DiveRecord rec = diveWithRaw(fixture::prefix() + fixture::group(10, 20, 20, 0x2A));
    rec.computerType = 68;
    theLogbook.DecodeProfile(rec, false);
    // One sample comes from the prefix, three from the group and two at the surface close the
    // profile. Depths are stored as negative numbers, while the maximum and mean are positive.
    EXPECT_EQ(depths(rec), (std::vector<float>{-1.3f, -10, -20, -20, 0, 0}));
    EXPECT_FLOAT_EQ(rec.profileMaxDepth, 20.0f);
    // The depths add up to 1.3 + 10 + 20 + 20 = 51.3, and the divisor is the sample count plus
    // one: 6 + 1 = 7.
    EXPECT_NEAR(rec.meanDepth, 51.3 / 7, 1e-5);
    // In the level byte 0x2A, bits 4 to 6 hold 2, which gives work level 3 x 2 = 6. The low three
    // bits also hold 2, which gives third level 6 x 2 = 12. Bit 3 marks the first level.
    EXPECT_EQ(levels(rec, &DiveSample::workLevel), (std::vector<int>{6, 6, 6, 6, 0, 0}));
    EXPECT_EQ(levels(rec, &DiveSample::thirdLevel), (std::vector<int>{12, 12, 12, 12, 12, 12}));
    EXPECT_EQ(levels(rec, &DiveSample::firstLevel), (std::vector<int>{6, 6, 6, 0, 0, 0}));
    EXPECT_EQ(rec.airConsumption, 0.0f);  // no tank data
}

TEST(LogbookProfile, LevelsRampBetweenGroups)
{
    // First level marked in groups 1 and 3; work level 6 -> 0 -> 21; third level 0 -> 18.
    const std::string raw = fixture::prefix() + fixture::group(5, 5, 5, 0x28) + fixture::group(5, 5, 5, 0x00)
        + fixture::group(5, 5, 5, 0x7B) + fixture::group(5, 5, 5, 0x03);
    DiveRecord rec = diveWithRaw(raw);
    theLogbook.DecodeProfile(rec, false);
    // 1 prefix sample + 4 groups x 3 + 2 at the surface.
    ASSERT_EQ(rec.sampleCount, 15);
    const auto first = levels(rec, &DiveSample::firstLevel);
    // Each marked group raises the first level by 6, spread over its three samples: group 3 goes
    // from 6 through 8 and 10 to 12. The unmarked group 2 holds the value.
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 10),
              (std::vector<int>{6, 6, 6, 6, 6, 6, 6, 8, 10, 12}));
    const auto work = levels(rec, &DiveSample::workLevel);
    // The work level moves to each group's value in thirds: 6 to 0 in steps of 2, then 0 to 21 in
    // steps of 7 and back.
    EXPECT_EQ(std::vector<int>(work.begin(), work.begin() + 13),
              (std::vector<int>{6, 6, 6, 6, 4, 2, 0, 7, 14, 21, 14, 7, 0}));
    // Group 3 brings third level 18 from 0: k-5 ... k-1 ramp by sixths of the value;
    // group 4 holds it.
    const auto third = levels(rec, &DiveSample::thirdLevel);
    EXPECT_EQ(std::vector<int>(third.begin(), third.begin() + 13),
              (std::vector<int>{0, 0, 0, 0, 3, 6, 9, 12, 15, 18, 18, 18, 18}));
    // The last three samples get the last rise and the last third level.
    EXPECT_EQ(first[12], 12);
    EXPECT_EQ(first[14], 12);
    EXPECT_EQ(third[14], 18);
}

TEST(LogbookProfile, OxygenLayoutAndGasWordBound)
{
    // O2 class: 6-byte prefix and 8-byte groups; the loop bound counts the gas word.
    DiveRecord o2 = diveWithRaw(fixture::prefix(true) + fixture::group(5, 10, 12.5, 0x10, true)
                                    + fixture::group(10, 5, 2.5, 0x10, true),
                                164, true);
    o2.tankVolume = 1200;
    o2.pressureUsed = 15000;
    theLogbook.DecodeProfile(o2, true);
    // The gas word's two bytes count towards the loop bound but are not in the raw data, which
    // yields one more zero sample: 1 + 6 + 3 = 10.
    EXPECT_EQ(depths(o2), (std::vector<float>{-1.3f, -5, -10, -12.5f, -10, -5, -2.5f, 0, 0, 0}));
    EXPECT_FLOAT_EQ(o2.profileMaxDepth, 12.5f);
    EXPECT_FLOAT_EQ(o2.meanDepth, 46.3f / 11);
    // 1800 l at the surface over 6 samples under water.
    EXPECT_NEAR(o2.airConsumption, 1800 / (46.3 / 11 * 0.1 + 1) / (6 / 3.0 - 0.33), 0.05);

    DiveRecord nitrox = diveWithRaw(fixture::prefix() + fixture::group(5, 10, 12.5, 0), 244, true);
    nitrox.tankVolume = 1200;
    nitrox.pressureUsed = 15000;
    theLogbook.DecodeProfile(nitrox, false);
    EXPECT_EQ(depths(nitrox), (std::vector<float>{-1.3f, -5, -10, -12.5f, 0, 0, 0}));
    EXPECT_FLOAT_EQ(nitrox.meanDepth, 28.8f / 8);
    EXPECT_NEAR(nitrox.airConsumption, 1800 / (3.6 * 0.1 + 1) / (3 / 3.0 - 0.33), 0.05);
}

TEST(LogbookProfile, NothingIsReadBeyondTheStoredBytes)
{
    // Bytes left in the raw area beyond the stored length read as zero.
    DiveRecord rec = diveWithRaw(fixture::prefix() + fixture::group(10, 10, 10, 0));
    // The prefix takes 5 bytes and the group 7, so offset 12 is the first byte past the stored
    // length.
    std::memset(rec.rawData + 12, 0xFF, 100);
    theLogbook.DecodeProfile(rec, false);
    EXPECT_EQ(depths(rec), (std::vector<float>{-1.3f, -10, -10, -10, 0, 0}));

    // A full raw area stops at 636 samples.
    DiveRecord full = diveWithRaw(std::string(1600, '\x40'));
    theLogbook.DecodeProfile(full, false);
    EXPECT_EQ(full.sampleCount, 636);

    // A profile without bytes beyond the prefix still gives a sample at the surface.
    DiveRecord empty = diveWithRaw(fixture::prefix());
    theLogbook.DecodeProfile(empty, false);
    EXPECT_EQ(depths(empty), (std::vector<float>{-1.3f, 0, 0}));
}

TEST(LogbookProfile, AirConsumption)
{
    // 90 samples under water at 10 m: 1800 l / 2 bar / (30 - 0.33) min.
    std::string raw = fixture::prefix();
    for (int g = 0; g < 30; ++g)
        raw += fixture::group(10, 10, 10, 0);
    DiveRecord rec = diveWithRaw(raw);
    // 1200 x 15000 / 10000 gives the 1800 l used below.
    rec.tankVolume = 1200;
    rec.pressureUsed = 15000;
    theLogbook.DecodeProfile(rec, false);
    EXPECT_EQ(rec.sampleCount, 93);
    // The decoded mean is (1.3 + 900) / 94, about 9.59 m. Setting it to 10 makes the pressure
    // exactly 2 bar.
    rec.meanDepth = 10.0f;
    theLogbook.ComputeAirConsumption(rec);
    EXPECT_NEAR(rec.airConsumption, 1800.0 / 2 / (30 - 0.33), 1e-3);

    // With this bit set, depth and samples play no part: the result is 1800 l / 45 min = 40. An
    // empty dive time gives 0.
    rec.diveTypeBits |= 1u << 9;  // SCR
    rec.diveTime = 45;
    theLogbook.ComputeAirConsumption(rec);
    EXPECT_FLOAT_EQ(rec.airConsumption, 40.0f);
    rec.diveTime = DiveRecord::kEmpty;
    theLogbook.ComputeAirConsumption(rec);
    EXPECT_EQ(rec.airConsumption, 0.0f);

    // Without samples under water the divisor is negative: no consumption, never below 0.
    DiveRecord none;
    CLogbook::InitDive(none);
    none.tankVolume = 1200;
    none.pressureUsed = 15000;
    // A value left from before must be overwritten with 0, not kept.
    none.airConsumption = 12.0f;
    theLogbook.ComputeAirConsumption(none);
    EXPECT_EQ(none.airConsumption, 0.0f);
    DiveRecord flat = diveWithRaw(fixture::prefix());
    flat.tankVolume = 1200;
    flat.pressureUsed = 15000;
    theLogbook.DecodeProfile(flat, false);
    EXPECT_EQ(flat.airConsumption, 0.0f);
}

TEST(LogbookProfile, LevelAdjustedConsumption)
{
    EXPECT_NEAR(LevelAdjustedConsumption(20.0, 18.0), 28.0, 1e-9);
    // A second argument of 0 gives 0, not the unadjusted 20.
    EXPECT_EQ(LevelAdjustedConsumption(20.0, 0.0), 0.0);
}

TEST(LogbookProfile, SampleFlagQueries)
{
    // The queries return 0 or 1, not the masked bit: 0x20 gives 1, not 32.
    EXPECT_EQ(IsSampleFlagBit0(0x01), 1);
    EXPECT_EQ(IsSampleFlagBit5(0x20), 1);
    EXPECT_EQ(IsSampleFlagBit3(0x20), 0);
    // Bits 0 and 5 alone are no warning, while bits 1 and 4 are.
    EXPECT_EQ(HasSampleWarning(0x01), 0);
    EXPECT_EQ(HasSampleWarning(0x20), 0);
    EXPECT_EQ(HasSampleWarning(0x10), 1);
    EXPECT_EQ(HasSampleWarning(0x02), 1);
}

TEST(LogbookProfile, ProfileKindsOfTheOpenLogbook)
{
    theLogbook.Reset();
    DiveRecord computer = diveWithRaw(fixture::prefix() + fixture::group(10, 10, 10, 0));
    computer.rawHeader[0] = 1;
    computer.maxDepth = 1000;
    computer.diveTime = 30;
    DiveRecord manual = computer;
    // These header words mark a profile as entered by hand.
    const std::uint16_t sig[8] = {2927, 0, 2929, 0, 0, 0, 0, 2934};
    std::memcpy(manual.rawHeader, sig, sizeof sig);
    DiveRecord none = manual;
    none.rawLength = 0;
    none.diveTime = DiveRecord::kEmpty;
    theLogbook.m_dives = {computer, manual, none};
    // The dives are put in directly, so both counts have to be set to match.
    theLogbook.m_diveCount = theLogbook.m_headerCount = 3;

    EXPECT_EQ(theLogbook.GetProfileKind(1), 1);
    EXPECT_EQ(theLogbook.GetProfileKind(2), 2);
    // Kind 0 covers a dive without raw bytes as well as a number outside 1 to 3.
    EXPECT_EQ(theLogbook.GetProfileKind(3), 0);
    EXPECT_EQ(theLogbook.GetProfileKind(4), 0);
    EXPECT_EQ(theLogbook.IsManualProfile(2), 1);
    // Only the header words decide here, so dive 3 counts as manual although its raw length is 0.
    EXPECT_EQ(theLogbook.IsManualProfile(3), 1);
    EXPECT_EQ(theLogbook.IsManualProfile(1), 0);
    EXPECT_EQ(theLogbook.IsManualProfile(0), 0);
    EXPECT_EQ(theLogbook.GetRawProfileLength(1), computer.rawLength);
    EXPECT_EQ(theLogbook.GetRawProfileLength(9), 0);
    EXPECT_EQ(theLogbook.CanDrawManualProfile(1), 0);
    EXPECT_EQ(theLogbook.CanDrawManualProfile(2), 1);
    EXPECT_EQ(theLogbook.CanDrawManualProfile(3), 0);  // no dive time

    // Starts non-empty to show that the text is replaced, not appended to. The number passed is a
    // dive number, not a kind: dive 3 has no profile and says so, while 0 is no dive and gives
    // empty text.
    std::string text = "x";
    theLogbook.FormatProfileKind(text, 1);
    EXPECT_EQ(text, "Profil");
    theLogbook.FormatProfileKind(text, 2);
    EXPECT_EQ(text, "Profil manuel");
    theLogbook.FormatProfileKind(text, 3);
    EXPECT_EQ(text, "Pas de profil");
    theLogbook.FormatProfileKind(text, 0);
    EXPECT_EQ(text, "");
    theLogbook.Reset();
}
