// The monthly counts: calendar months summed over the years, both water bits, dives
// without a date, and the scale's rounding.
#include "CountFixture.h"

#include "mavix/stats/MonthStats.h"

namespace {

using counttest::CountTest;
using counttest::DayOf;
using counttest::Dive;
using counttest::kFresh;
using counttest::kSea;

class MonthStatsTest : public CountTest {};

TEST_F(MonthStatsTest, MonthsSumOverTheYearsAndSplitByWater)
{
    Fill({Dive(DayOf(3, 7, 2019), "", "", "", kSea), Dive(DayOf(9, 7, 2023), "", "", "", kFresh),
          Dive(DayOf(1, 7, 2024), "", "", "", kFresh | kSea), Dive(DayOf(2, 7, 2024), "", "", "", 0),
          Dive(DayOf(31, 12, 2020), "", "", "", kSea), Dive(0, "", "", "", kSea)});
    CMonthStats stats;
    stats.Collect();
    EXPECT_EQ(stats.m_total[6], 4);
    // July holds one sea dive, one fresh, one with both bits and one with neither. The dive with
    // both bits counts as fresh and as sea, the one with neither under m_chamber, so the three add
    // up to 5 for 4 dives.
    EXPECT_EQ(stats.m_fresh[6], 2);
    EXPECT_EQ(stats.m_sea[6], 2);
    EXPECT_EQ(stats.m_chamber[6], 1);
    EXPECT_EQ(stats.m_total[11], 1);
    EXPECT_EQ(stats.m_sea[11], 1);
    int all = 0;
    for (int t : stats.m_total)
        all += t;
    EXPECT_EQ(all, 5);  // the undated dive is not counted
    EXPECT_FLOAT_EQ(stats.m_scaleMax, 10.0f);
}

TEST_F(MonthStatsTest, TheScaleIsTheBusiestMonthUpToTen)
{
    for (const auto& [busiest, scale] : {std::pair{0, 10.0f}, {1, 10.0f}, {23, 30.0f}, {30, 30.0f}, {31, 40.0f}}) {
        SCOPED_TRACE(busiest);
        std::vector<DiveRecord> dives;
        // Days stay within 1 to 28 and the year moves on after 28 dives: with 30, the last two
        // fall on 1 and 2 March 2021 and still count in slot 2.
        for (int i = 0; i < busiest; ++i)
            dives.push_back(Dive(DayOf(1 + i % 28, 3, 2020 + i / 28)));
        // For busiest 0 this leaves April, with one dive, as the fullest month.
        dives.push_back(Dive(DayOf(1, 4, 2020)));
        Fill(dives);
        CMonthStats stats;
        stats.Collect();
        EXPECT_EQ(stats.m_total[2], busiest);
        // A full ten stays, anything above goes to the next: 30 gives 30, 31 gives 40.
        EXPECT_FLOAT_EQ(stats.m_scaleMax, scale);
    }
}

} // namespace
