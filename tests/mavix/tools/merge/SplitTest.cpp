// Cutting a dive in two after a minute: the two parts' fields and rows, the refusals, the
// shares of the pressure used, a nitrox dive after a save and a load, a full logbook.
#include "RawDives.h"

#include "mavix/tools/DiveMergeSplit.h"

#include <cmath>
#include <cstring>

namespace {

class SplitTest : public RawDiveTest {};

// 40 minutes: down to 18.75 m, back at the surface for samples 28 ... 33 (minutes 9 to
// 11), down again to 12.5 m, up at the end (depths the raw samples hold exactly).
float Sawtooth(int k)
{
    if (k >= 28 && k <= 33)
        return 0.0f;
    // Reaches 18.75 m at sample 6. The depths 3.125, 12.5 and 18.75 m are 20, 80 and 120 raw steps
    // of 0.15625 m, which lets the tests compare decoded depths with EXPECT_EQ.
    if (k < 28)
        return std::min(18.75f, 3.125f * static_cast<float>(k));
    return k >= 114 ? 0.0f : 12.5f;
}

} // namespace

TEST_F(SplitTest, TwoPartsOfAFortyMinuteDive)
{
    DiveRecord dive = RawDive(7, 40, Sawtooth);
    dive.airConsumption = 0.0f;  // no shares: both pressures empty
    dive.alarmBits = 0x21;
    dive.computerStamp = 123456;
    Fill({RawDive(6, 10, Square(10, 9)), dive, RawDive(8, 10, Square(10, 9))});
    // The neighbours get the day before and the day after, so the two parts of dive 7 belong at
    // places 2 and 3.
    theLogbook.m_dives[0].date = Day(4, 6, 2007);
    theLogbook.m_dives[2].date = Day(6, 6, 2007);

    ASSERT_TRUE(CDiveSplitter().SplitAt(2, 10));
    EXPECT_EQ(Messages().lastMessage, "Plong\xE9" "e #7\nest coup\xE9" "e");
    ASSERT_EQ(theLogbook.m_diveCount, 4);
    EXPECT_EQ(theLogbook.GetDiveNumber(4), 9);
    const DiveRecord& a = Dive(2);
    const DiveRecord& b = Dive(3);
    EXPECT_EQ(a.diveNumber, 7);
    EXPECT_EQ(a.startTime, 600);
    EXPECT_EQ(a.surfaceInterval, 60);
    EXPECT_EQ(a.diveTime, 10);
    // Ten rows: 17 + 5 + 70 = 92, of which 75 bytes are in rawData. The maximum depth is found
    // afresh for each part, 18.75 m here and 12.5 m in the second.
    EXPECT_EQ(a.rawLength, 92);
    EXPECT_EQ(a.maxDepth, 1875);
    EXPECT_EQ(a.pressureUsed, DiveRecord::kEmpty);
    EXPECT_EQ(std::memcmp(a.rawData, dive.rawData, 75), 0);
    for (int i = 75; i < DiveRecord::kRawDataSize; ++i)
        ASSERT_EQ(a.rawData[i], 0) << i;

    EXPECT_EQ(b.diveNumber, 8);
    EXPECT_EQ(b.date, dive.date);
    // The first part ends at 600 + 10 = 610 and the second starts 5 minutes later, which is also
    // its surface interval. It keeps the remaining 40 - 10 minutes as dive time.
    EXPECT_EQ(b.startTime, 615);
    EXPECT_EQ(b.surfaceInterval, 5);
    EXPECT_EQ(b.diveTime, 30);
    EXPECT_EQ(b.maxDepth, 1250);
    EXPECT_EQ(b.pressureUsed, DiveRecord::kEmpty);
    EXPECT_EQ(b.alarmBits, 0x21);
    EXPECT_EQ(b.computerStamp, 123456u);
    // Minute 11 (row 10) starts at the surface and is left out: the rows from minute 12.
    EXPECT_EQ(std::memcmp(b.rawData, dive.rawData, 5), 0);
    // Of 40 rows the first 11 are gone, which leaves 29 behind the same prefix. Sample 1 of this
    // part is sample 34 of the whole dive, at 12.5 m.
    EXPECT_EQ(b.rawLength, 22 + 7 * 29);
    EXPECT_EQ(std::memcmp(b.rawData + 5, dive.rawData + 5 + 7 * 11, 7 * 29), 0);
    EXPECT_EQ(b.samples[1].depth, -12.5f);
    EXPECT_EQ(a.samples[27].depth, -18.75f);
}

TEST_F(SplitTest, RefusedWhereTheCutIsNotNearTheSurface)
{
    struct Case {
        const char* name;
        float depthAtCut;  // sample 3m
        int minute;
        bool cut;
    };
    // The cut looks at sample 3 * minute, so minute 5 reads sample 15: 8 raw steps pass, 9 do not.
    // The 31 in the last row is a marker, not a minute.
    const Case cases[] = {
        {"1.40625 m (9 units)", 1.40625f, 5, false}, {"1.25 m (8 units)", 1.25f, 5, true},
        {"at the surface", 0.0f, 5, true},           {"minute 0", 0.0f, 0, false},
        {"past the samples", 0.0f, 40, false},       {"the last sample", 0.0f, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 10 minutes at 10 m, sample 15 at the given depth; 31 samples (and the last read
        // beyond the stored bytes).
        auto depth = [&](int k) { return k == 15 ? c.depthAtCut : 10.0f; };
        DiveRecord dive = RawDive(3, 10, depth);
        ASSERT_EQ(dive.sampleCount, 31 + 2);
        Fill({dive});
        // The marker becomes the last minute the samples cover, 33 / 3 = 11; its sample 33 lies
        // past the 30 that depth gave.
        const int minute = c.minute == 31 ? dive.sampleCount / 3 : c.minute;
        Messages() = CRecordedMessages();
        EXPECT_EQ(CDiveSplitter().SplitAt(1, minute), c.cut);
        if (!c.cut) {
            EXPECT_EQ(Messages().lastMessage, "Plong\xE9" "e #3 ne peut pas\n\xEAtre coup\xE9");
            EXPECT_EQ(theLogbook.m_diveCount, 1);
            EXPECT_EQ(std::memcmp(&Dive(1), &dive, sizeof dive), 0);
        }
    }
}

TEST_F(SplitTest, FieldsOfTheSecondPart)
{
    struct Case {
        const char* name;
        std::int16_t start, diveTime;
        std::uint32_t date;
        std::int16_t startB, diveTimeB;
        std::uint32_t dateB;
    };
    const std::int16_t E = DiveRecord::kEmpty;
    const std::uint32_t day = Day(5, 6, 2007);
    // 1430 + 10 + 5 = 1445 passes the 1440 minutes of a day, so the start becomes 5 and the date
    // moves on; without a date the time wraps all the same. A dive time of 6 has nothing left
    // after 10 minutes and becomes empty rather than negative.
    const Case cases[] = {
        {"past midnight", 1430, 40, day, 5, 30, day + 1},
        {"no start time", E, 40, day, E, 30, day},
        {"no dive time", 600, E, day, 615, E, day},
        {"a dive time shorter than the cut", 600, 6, day, 615, E, day},
        {"no date", 1430, 40, DiveRecord::kNoDate, 5, 30, DiveRecord::kNoDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiveRecord dive = RawDive(1, 40, Sawtooth);
        dive.startTime = c.start;
        dive.diveTime = c.diveTime;
        dive.date = c.date;
        Fill({dive});
        ASSERT_TRUE(CDiveSplitter().SplitAt(1, 10));
        ASSERT_EQ(theLogbook.m_diveCount, 2);
        // Both parts are found at their places, numbered 1 and 2, whatever the order.
        const int second = Dive(1).diveTime == 10 ? 2 : 1;
        const DiveRecord& b = Dive(second);
        EXPECT_EQ(b.startTime, c.startB);
        EXPECT_EQ(b.diveTime, c.diveTimeB);
        EXPECT_EQ(b.date, c.dateB);
        EXPECT_EQ(Dive(3 - second).diveTime, 10);
        EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
    }
}

TEST_F(SplitTest, SharesOfThePressureUsed)
{
    struct Case {
        const char* name;
        float consumption;
        std::int16_t used, tank;
        int workLevel;  // of every sample; -1 as decoded (6)
        std::int16_t p1, p2;
    };
    const std::int16_t E = DiveRecord::kEmpty;
    // A missing consumption, pressure or tank leaves both shares empty. Otherwise the second part
    // gets what the first leaves: level 0 uses no gas, giving 0 and 15000, and a first share above
    // the 1000 used is cut to 1000.
    const Case cases[] = {
        {"no consumption", 0.0f, 15000, 1200, -1, E, E},
        {"no pressure used", 20.0f, E, 1200, -1, E, E},
        {"no tank", 20.0f, 15000, E, -1, E, E},
        {"a tank of 0", 20.0f, 15000, 0, -1, E, E},
        {"work level 0 everywhere", 20.0f, 15000, 1200, 0, 0, 15000},
        {"more than was used", 40.0f, 1000, 1200, -1, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiveRecord dive = RawDive(1, 40, Sawtooth);
        dive.airConsumption = c.consumption;
        dive.pressureUsed = c.used;
        dive.tankVolume = c.tank;
        if (c.workLevel >= 0)
            for (DiveSample& s : dive.samples)
                s.workLevel = static_cast<std::uint8_t>(c.workLevel);
        Fill({dive});
        ASSERT_TRUE(CDiveSplitter().SplitAt(1, 10));
        EXPECT_EQ(Dive(1).pressureUsed, c.p1);
        EXPECT_EQ(Dive(2).pressureUsed, c.p2);
    }

    // The share itself: 20 l/min at level 6 (22 l/min) over the first 31 samples.
    DiveRecord dive = RawDive(1, 40, Sawtooth);
    dive.airConsumption = 20.0f;
    // 2400 l is the 12 l tank at 200 bar. Each sample takes a third of a minute at its own
    // pressure: 18.75 m is 2.875 bar, so 22 l/min use about 21 l. The result is 200 less the whole
    // bars left, so a started bar counts as used.
    double gas = 2400;
    for (int s = 0; s <= 30; ++s)
        gas -= LevelAdjustedConsumption(20.0, dive.samples[s].workLevel) *
               (std::fabs(dive.samples[s].depth) * 0.1 + 1) / 3;
    EXPECT_EQ(CDiveSplitter::PressureUsedUpTo(30, dive), 200 - static_cast<int>(gas * 200 / 2400));
    EXPECT_GT(CDiveSplitter::PressureUsedUpTo(30, dive), 0);
    // A sample number below 0 gives no use, and 636 gives the same as 635.
    EXPECT_EQ(CDiveSplitter::PressureUsedUpTo(-1, dive), 0);
    EXPECT_EQ(CDiveSplitter::PressureUsedUpTo(636, dive), CDiveSplitter::PressureUsedUpTo(635, dive));
}

TEST_F(SplitTest, NitroxDiveKeepsItsLastRowAfterASaveAndALoad)
{
    DiveRecord dive = RawDive(1, 40, Sawtooth, kNitroxType);
    dive.gasWord = 0x0321;
    Fill({dive});
    ASSERT_TRUE(CDiveSplitter().SplitAt(1, 10));
    Reload();
    ASSERT_EQ(theLogbook.m_diveCount, 2);
    const DiveRecord& a = Dive(1);
    const DiveRecord& b = Dive(2);
    // Nitrox lengths count 19 bytes outside rawData instead of 17; the prefix and the rows are as
    // for air.
    EXPECT_EQ(a.rawLength, 19 + 5 + 70);
    EXPECT_EQ(b.rawLength, 19 + 5 + 7 * 29);
    EXPECT_EQ(a.gasWord, 0x0321);
    EXPECT_EQ(b.gasWord, 0x0321);
    // Minute 10's third sample, and the second part's samples to its last row's.
    EXPECT_EQ(a.samples[30].depth, dive.samples[30].depth);
    // 29 rows of three samples are 87, equal to samples 34 to 120 of the whole dive; 31 to 33
    // belong to the minute left out.
    EXPECT_EQ(Depths(b, 1, 87), Depths(dive, 34, 120));
}

TEST_F(SplitTest, FullLogbookRefusesBeforeAnythingChanges)
{
    const DiveRecord dive = RawDive(1, 40, Sawtooth);
    // One dive is built and copied, which puts the logbook exactly at its limit: the second part
    // would be one record too many.
    Fill(std::vector<DiveRecord>(CLogbook::kMaxDives, dive));
    EXPECT_FALSE(CDiveSplitter().SplitAt(1, 10));
    EXPECT_EQ(theLogbook.m_diveCount, CLogbook::kMaxDives);
    EXPECT_EQ(Messages().messageCount, 1);
    EXPECT_NE(Messages().lastMessage.find("32767"), std::string::npos);
    EXPECT_EQ(std::memcmp(&Dive(1), &dive, sizeof dive), 0);
    EXPECT_EQ(theLogbook.IsModified(), 0);
}
