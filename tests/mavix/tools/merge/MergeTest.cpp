// Joining a dive with the next: the raw rows joined by a surface row, the values of the
// joined dive, the refusals, the deletion question, and the joined dive after a save and
// a load for every class of computer type.
#include "RawDives.h"

#include "mavix/tools/DiveMergeSplit.h"

#include <cstring>

namespace {

class MergeTest : public RawDiveTest {};

// The literals are broken after \xE9 because a hex escape takes in the hex digits that follow:
// with the e joined on, it would read as \xE9e.
const char* const kRefused = "Plong\xE9" "e #1 et #2 ne peuvent pas\n\xEAtre fusionn\xE9";
const char* const kMerged = "Plong\xE9" "e #1 et #2\n sont fusionn\xE9" "es";

} // namespace

TEST_F(MergeTest, RowsJoinedBySurfaceRowOrRefused)
{
    struct Case {
        const char* name;
        int rows1, partial1, rows2;
        int interval2;
        // Runs after both raw profiles are built, so a case can spoil one condition and leave the
        // rest valid.
        std::function<void(DiveRecord&, DiveRecord&)> change;
        int junction;  // raw offset of the junction row; 0: refused
        int length;
    };
    const auto none = [](DiveRecord&, DiveRecord&) {};
    // Offsets are in rawData: 10 rows end at 5 + 10 * 7 = 75, and a partial eleventh row is filled
    // up to 82 before the junction. Lengths count 17 bytes more: for the 93-byte dive 17 + 82 + 7
    // + 35 = 141. An interval of 120 is still accepted. In the last case 5 + 1400 + 7 + 210 = 1622
    // bytes exceed the limit.
    const Case cases[] = {
        {"lengths 92 and 57", 10, 0, 5, 30, none, 75, 139},
        {"a partial last row (95)", 10, 3, 5, 30, none, 82, 142},
        {"a last row completed with 6 bytes (93)", 10, 1, 5, 30, none, 82, 141},
        {"interval 120", 10, 0, 5, 120, none, 75, 139},
        {"interval 121", 10, 0, 5, 121, none, 0, 0},
        {"interval empty", 10, 0, 5, DiveRecord::kEmpty, none, 0, 0},
        {"next without profile", 10, 0, 5, 30, [](DiveRecord&, DiveRecord& b) { b.rawLength = 0; }, 0, 0},
        {"first without profile", 10, 0, 5, 30, [](DiveRecord& a, DiveRecord&) { a.rawLength = 0; }, 0, 0},
        {"other computer type", 10, 0, 5, 30, [](DiveRecord&, DiveRecord& b) { b.computerType = 52; }, 0, 0},
        {"no maximum depth", 10, 0, 5, 30, [](DiveRecord& a, DiveRecord&) { a.maxDepth = DiveRecord::kEmpty; }, 0, 0},
        {"no dive time", 10, 0, 5, 30, [](DiveRecord&, DiveRecord& b) { b.diveTime = DiveRecord::kEmpty; }, 0, 0},
        {"more than 1600 raw bytes", 200, 0, 30, 30, none, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiveRecord a = RawDive(1, c.rows1, Square(c.rows1, 20), kAirType, c.partial1);
        DiveRecord b = RawDive(2, c.rows2, Square(c.rows2, 12));
        b.startTime = 700;
        b.surfaceInterval = static_cast<std::int16_t>(c.interval2);
        c.change(a, b);
        Fill({a, b});
        // Clears what the case before recorded. This replaces the answer as well, so it is set
        // again.
        Messages() = CRecordedMessages();
        Messages().answer = true;

        const bool merged = CDiveMerger().MergeWithNext(1);
        EXPECT_EQ(merged, c.junction != 0);
        if (!merged) {
            EXPECT_EQ(Messages().lastMessage, kRefused);
            // A refusal comes before the deletion question.
            EXPECT_EQ(Messages().questionCount, 0);
            EXPECT_EQ(theLogbook.m_diveCount, 2);
            EXPECT_EQ(std::memcmp(&Dive(1), &a, sizeof a), 0);
            continue;
        }
        EXPECT_EQ(Messages().lastQuestion, "Plong\xE9" "e #2 va \xEAtre \xE9" "ffacer");
        EXPECT_EQ(Messages().lastMessage, kMerged);
        ASSERT_EQ(theLogbook.m_diveCount, 1);
        const DiveRecord& m = Dive(1);
        EXPECT_EQ(m.rawLength, c.length);
        // The first dive's bytes, the completed row's zeros, the junction row.
        const int stored1 = a.rawLength - 17;
        EXPECT_EQ(std::memcmp(m.rawData, a.rawData, static_cast<std::size_t>(stored1)), 0);
        for (int i = stored1; i < c.junction; ++i)
            EXPECT_EQ(m.rawData[i], 0) << i;
        // Two samples at 0 m, then a third whose first byte counts steps of 0.625 m, so 0x02 is
        // 1.25 m; the last byte is the level.
        const std::uint8_t junction[7] = {0, 0, 0, 0, 0x02, 0x00, 0};
        EXPECT_EQ(std::memcmp(m.rawData + c.junction, junction, 7), 0);
        // The second dive's rows, then zeros to the end of the raw area.
        const int rows2 = b.rawLength - 22;
        EXPECT_EQ(std::memcmp(m.rawData + c.junction + 7, b.rawData + 5, static_cast<std::size_t>(rows2)), 0);
        // The stored length may reach past the copied rows, 139 against 17 + 75 + 7 + 35 = 134 in
        // the first case; the bytes there must be zero too.
        for (int i = c.junction + 7 + rows2; i < DiveRecord::kRawDataSize; ++i)
            ASSERT_EQ(m.rawData[i], 0) << i;
    }
}

TEST_F(MergeTest, ValuesOfTheJoinedDive)
{
    struct Case {
        const char* name;
        std::int16_t water1, water2, used1, used2, time1, time2;
        std::int16_t water, used, time;
    };
    const std::int16_t E = DiveRecord::kEmpty;
    // An empty value yields to the other dive's, and of two water temperatures the lower wins.
    // Sums are held at 32766 so that they fit a std::int16_t: 20000 + 15000 and 30000 + 5000 would
    // both be 35000.
    const Case cases[] = {
        {"empty water and 18.50", E, 1850, 5000, E, 30, 20, 1850, 5000, 50},
        {"18.50 and empty water", 1850, E, E, 5000, 30, 20, 1850, E, 50},
        {"the colder water", 1600, 1450, 5000, 4000, 30, 20, 1450, 9000, 50},
        {"sums stop at 32766", 1600, 1850, 20000, 15000, 30000, 5000, 1600, 32766, 32766},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiveRecord a = RawDive(1, 10, Square(10, 20));
        DiveRecord b = RawDive(2, 5, Square(5, 32));
        a.waterTemperature = c.water1;
        b.waterTemperature = c.water2;
        a.pressureUsed = c.used1;
        b.pressureUsed = c.used2;
        a.diveTime = c.time1;
        b.diveTime = c.time2;
        a.alarmBits = 0x01;
        b.alarmBits = 0x18;
        b.surfaceInterval = 30;
        std::strcpy(b.place, "Ailleurs");
        Fill({a, b});
        ASSERT_TRUE(CDiveMerger().MergeWithNext(1));
        const DiveRecord& m = Dive(1);
        EXPECT_EQ(m.waterTemperature, c.water);
        EXPECT_EQ(m.pressureUsed, c.used);
        EXPECT_EQ(m.diveTime, c.time);
        // The deeper maximum, 32 m from the second dive, and the alarm bits of both: 0x01 | 0x18 =
        // 0x19. Place, surface interval and number stay the first dive's, so the second's place
        // and its interval of 30 are dropped.
        EXPECT_EQ(m.maxDepth, 3200);
        EXPECT_EQ(m.alarmBits, 0x19);
        EXPECT_STREQ(m.place, "");
        EXPECT_EQ(m.surfaceInterval, 60);
        EXPECT_EQ(m.diveNumber, 1);
    }
}

TEST_F(MergeTest, CancellingTheDeletionChangesNothing)
{
    // The third dive shows that nothing behind the pair is moved or renumbered either.
    const std::vector<DiveRecord> dives = {RawDive(1, 10, Square(10, 20)), RawDive(2, 5, Square(5, 12)),
                                           RawDive(3, 5, Square(5, 12))};
    Fill(dives);
    Messages().answer = false;
    EXPECT_FALSE(CDiveMerger().MergeWithNext(1));
    EXPECT_EQ(Messages().questionCount, 1);
    EXPECT_EQ(Messages().messageCount, 0);
    ASSERT_EQ(theLogbook.m_diveCount, 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(std::memcmp(&Dive(n), &dives[static_cast<std::size_t>(n - 1)], sizeof(DiveRecord)), 0);
    EXPECT_EQ(theLogbook.IsModified(), 0);
}

TEST_F(MergeTest, JoinedProfilesDecodeAfterASaveAndALoad)
{
    struct Case {
        const char* name;
        int type;
        int partial;
    };
    const Case cases[] = {{"air, a row completed with 6 bytes", kAirType, 1},
                          {"nitrox (gas word)", kNitroxType, 0},
                          {"O2 (8-byte groups)", kOxygenType, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiveRecord a = RawDive(1, 10, Square(10, 20), c.type, c.partial);
        DiveRecord b = RawDive(2, 6, Square(6, 15), c.type);
        b.surfaceInterval = 20;
        // Two different gas words show whose is kept: the first dive's, where the type stores one.
        b.gasWord = 0x1234;
        a.gasWord = 0x4321;
        // The third dive checks the record that follows the joined one in the file and moves up to
        // number 2.
        Fill({a, b, RawDive(3, 4, Square(4, 9), c.type)});
        ASSERT_TRUE(CDiveMerger().MergeWithNext(1));
        Reload();
        ASSERT_EQ(theLogbook.m_diveCount, 2);
        const DiveRecord& m = Dive(1);
        EXPECT_EQ(m.gasWord, c.type == kAirType ? 0 : 0x4321);
        EXPECT_EQ(m.diveNumber, 1);
        EXPECT_EQ(Dive(2).diveNumber, 2);
        // The first dive's 30 samples (and its partial row: 2.5 m), a minute at the surface
        // ending at 1.25 m, the second dive's 18 samples.
        std::vector<float> expected = Depths(a, 1, 30);
        // The one partial byte 0x04 is 4 * 0.625 = 2.5 m, and the zeros that complete its row add
        // two samples at 0 m.
        if (c.partial)
            expected.insert(expected.end(), {-2.5f, 0.0f, 0.0f});
        // Number of the junction's first sample. Samples count from 1, so after 30 of them it is
        // 31, or 34 with the completed row; the second dive's sample k is then first + 2 + k.
        const int first = static_cast<int>(expected.size()) + 1;
        expected.insert(expected.end(), {0.0f, 0.0f, -1.25f});
        const std::vector<float> second = Depths(b, 1, 18);
        expected.insert(expected.end(), second.begin(), second.end());
        EXPECT_EQ(Depths(m, 1, static_cast<int>(expected.size())), expected);
        // The level byte of the second dive's last row is stored too.
        EXPECT_EQ(m.samples[first + 2 + 18].workLevel, b.samples[18].workLevel);
        // Pinned to a fixed value, so that two equal but wrong levels would not pass.
        EXPECT_EQ(b.samples[18].workLevel, 6);
    }
}
