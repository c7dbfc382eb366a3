// The charts of dive counts gathered over small logbooks: bands on both sides of their
// bounds in both unit systems, summaries, year mode, and the rows of years and months.
#include "StatFixture.h"

#include "mavix/stats/StatCountCharts.h"

using namespace stattest;

namespace {

class CountChartsTest : public StatTest {};

// The counts of all rows of a chart, column k.
std::vector<int> Column(CStatAccumulator& acc, int firstKey, int lastKey, int k = 0)
{
    std::vector<int> out;
    for (int key = firstKey; key <= lastKey; ++key) {
        StatBucket b;
        acc.GetBucket(key, b);
        out.push_back(int(b.value[k]));
    }
    return out;
}

} // namespace

TEST_F(CountChartsTest, BandsTakeTheirUpperBound)
{
    using Band = CStatBandChart::Band;
    struct Case {
        Band band;
        int metric;
        std::int16_t stored;  // hundredths of a metre or a degree C, or minutes
        int expected;         // band, 0 when the dive is left out
    } cases[] = {
        {Band::Depth, 1, 500, 1},   {Band::Depth, 1, 501, 2},    {Band::Depth, 1, 6500, 13},
        {Band::Depth, 1, 7000, 14}, {Band::Depth, 1, 32767, 0},
        {Band::Depth, 0, 487, 1},   // 15.98 ft
        {Band::Depth, 0, 488, 2},   // 16.01 ft
        {Band::Depth, 0, 6400, 14}, // 209.97 ft
        {Band::Duration, 1, 0, 1},  {Band::Duration, 1, 10, 1},  {Band::Duration, 1, 11, 2},
        {Band::Duration, 1, 91, 10}, {Band::Duration, 0, 32767, 0},
        {Band::Temperature, 1, -150, 1}, {Band::Temperature, 1, 200, 1},
        {Band::Temperature, 1, 201, 2},  {Band::Temperature, 1, 3100, 11},
        {Band::Temperature, 0, 222, 1},  // 35.99 degF
        {Band::Temperature, 0, 223, 2},  // 36.01 degF
    };
    for (const Case& c : cases) {
        theSettings.m_metric = c.metric;
        DiveRecord d = Dive(Day(1, 3, 2024));
        if (c.band == Band::Depth)
            d.maxDepth = c.stored;
        else if (c.band == Band::Duration)
            d.diveTime = c.stored;
        else
            d.waterTemperature = c.stored;
        Fill({d});
        CStatBandChart chart(c.band);
        chart.Collect();
        std::vector<int> expected(std::size_t(chart.BandCount()), 0);
        if (c.expected)
            expected[std::size_t(c.expected - 1)] = 1;
        EXPECT_EQ(Column(chart, 1, chart.BandCount()), expected)
            << "stored " << c.stored << (c.metric ? " metric" : " imperial");
    }
}

TEST_F(CountChartsTest, DepthSummariesAndWaterColumns)
{
    DiveRecord both = Dive(Day(1, 5, 2024), kFresh | kSea);
    both.maxDepth = 1250;
    DiveRecord chamber = Dive(Day(2, 5, 2024), 0);
    chamber.maxDepth = 4000;
    DiveRecord fresh = Dive(Day(3, 5, 2023), kFresh);
    fresh.maxDepth = 900;
    fresh.meanDepth = 0.0f;
    both.meanDepth = 8.5f;
    chamber.meanDepth = 30.25f;
    Fill({both, chamber, fresh, Dive(DiveRecord::kNoDate)});

    CStatBandChart chart(CStatBandChart::Band::Depth);
    chart.Collect();
    // The dive with both bits counts as fresh and as sea, not in the chamber.
    EXPECT_EQ(Column(chart, 1, 14, CStatAccumulator::kFresh),
              (std::vector<int>{0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Column(chart, 1, 14, CStatAccumulator::kSea),
              (std::vector<int>{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Column(chart, 1, 14, CStatAccumulator::kChamber),
              (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    const StatSummary& all = chart.m_summaries[CStatAccumulator::kAll];
    EXPECT_EQ(all.count, 4);
    EXPECT_FLOAT_EQ(all.sum, 81.5f);
    EXPECT_FLOAT_EQ(all.mean, 20.375f);
    EXPECT_FLOAT_EQ(all.minimum, 9.0f);
    EXPECT_FLOAT_EQ(all.maximum, 40.0f);
    EXPECT_FLOAT_EQ(chart.m_summaries[CStatAccumulator::kFresh].mean, 10.75f);
    EXPECT_FLOAT_EQ(chart.m_summaries[CStatAccumulator::kChamber].minimum, 40.0f);
    EXPECT_EQ(chart.m_axisMax, 10.0f);

    // The mean depth leaves out the dives without one.
    chart.m_depthSource = CStatBandChart::kMeanDepth;
    chart.Collect();
    EXPECT_EQ(Column(chart, 1, 14), (std::vector<int>{0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(chart.m_summaries[CStatAccumulator::kChamber].maximum, 30.25f);

    // Year mode: that year's dives, counted for the percentages; the bar scale stays.
    chart.m_depthSource = CStatBandChart::kMaxDepth;
    chart.m_axisMax = 50.0f;
    chart.m_yearMode = 1;
    chart.m_year = 2023;
    chart.Collect();
    EXPECT_EQ(chart.m_yearDives, 1);
    EXPECT_EQ(Column(chart, 1, 14), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(chart.m_axisMax, 50.0f);
    EXPECT_EQ(chart.m_summaries[CStatAccumulator::kSea].count, 0);
    EXPECT_EQ(chart.m_summaries[CStatAccumulator::kSea].minimum, 0.0f);
}

TEST_F(CountChartsTest, ImperialTemperatureSummariesInFahrenheit)
{
    theSettings.m_metric = 0;
    DiveRecord icy = Dive(Day(1, 2, 2024));
    icy.waterTemperature = -100;  // 30.2 degF
    DiveRecord warm = Dive(Day(2, 2, 2024));
    warm.waterTemperature = 2800;  // 82.4 degF
    Fill({icy, warm});
    CStatBandChart chart(CStatBandChart::Band::Temperature);
    chart.Collect();
    EXPECT_EQ(Column(chart, 1, 11), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    const StatSummary& sea = chart.m_summaries[CStatAccumulator::kSea];
    EXPECT_NEAR(sea.minimum, 30.2, 0.011);
    EXPECT_NEAR(sea.maximum, 82.4, 0.011);
}

TEST_F(CountChartsTest, YearRowsEndWithThisYear)
{
    DiveRecord future = Dive(Day(1, 1, 2026));
    Fill({Dive(Day(3, 3, 2022), kFresh), Dive(DiveRecord::kNoDate), Dive(Day(4, 4, 2022)),
          Dive(Day(5, 5, 2024), 0), future});
    CStatYearChart chart;
    EXPECT_EQ(chart.m_chartFirstYear, 2005);
    EXPECT_EQ(chart.m_lastYear, 2024);
    EXPECT_EQ(chart.m_yearCount, 20);
    EXPECT_EQ(chart.m_lowestBottomYear, 2024);  // the scroll bar cannot move
    EXPECT_EQ(chart.m_bottomYear, 2024);
    EXPECT_EQ(Column(chart, 2021, 2024), (std::vector<int>{0, 2, 0, 1}));
    EXPECT_EQ(Column(chart, 2022, 2022, CStatAccumulator::kFresh), (std::vector<int>{1}));
    StatBucket total;
    chart.GetTotal(total);
    EXPECT_FLOAT_EQ(total.value[0], 1.5f);  // per year with dives; the future one is left out
    EXPECT_EQ(chart.m_axisMax, 10.0f);

    // A logbook that starts 31 years ago: every year a row, the first 20 shown from the top.
    Fill({Dive(Day(1, 1, 1993)), Dive(Day(1, 1, 2024))});
    CStatYearChart longer;
    EXPECT_EQ(longer.m_yearCount, 32);
    EXPECT_EQ(longer.m_lowestBottomYear, 2012);
}

TEST_F(CountChartsTest, RowsWithoutDatedDivesGoBackTo1960)
{
    Fill({Dive(DiveRecord::kNoDate)});
    CStatYearChart years;
    EXPECT_EQ(years.m_chartFirstYear, 1960);
    EXPECT_EQ(years.m_yearCount, 65);
    CStatMonthChart months;
    EXPECT_EQ(months.m_chartFirstYear, 1960);
    EXPECT_EQ(months.m_chartFirstMonth, 1);
    EXPECT_EQ(months.m_monthCount, 64 * 12 + 6);
    StatBucket total;
    months.GetTotal(total);
    EXPECT_EQ(total.value[0], 0.0f);
}

TEST_F(CountChartsTest, MonthRowsCountBackFromThisMonth)
{
    // A logbook that starts this month: 24 rows, only the last holds dives.
    DiveRecord later = Dive(Day(1, 7, 2024));
    Fill({Dive(Day(2, 6, 2024)), Dive(Day(14, 6, 2024)), later});
    CStatMonthChart chart;
    EXPECT_EQ(chart.m_monthCount, 24);
    EXPECT_EQ(chart.m_chartFirstYear, 2022);
    EXPECT_EQ(chart.m_chartFirstMonth, 7);
    EXPECT_EQ(chart.m_bottomIndex, 24);
    std::vector<int> expected(24, 0);
    expected[23] = 2;  // July is not counted
    EXPECT_EQ(Column(chart, 1, 24), expected);
    int month = 0;
    int year = 0;
    chart.MonthOfIndex(1, month, year);
    EXPECT_EQ(month * 10000 + year, 72022);

    // Three years of dives: one row a month from the first dive's month.
    Fill({Dive(Day(9, 1, 2021)), Dive(Day(3, 12, 2023)), Dive(Day(30, 12, 2023), kFresh)});
    CStatMonthChart longer;
    EXPECT_EQ(longer.m_monthCount, 42);
    EXPECT_EQ(Column(longer, 1, 1), (std::vector<int>{1}));
    EXPECT_EQ(Column(longer, 36, 36), (std::vector<int>{2}));
    StatBucket total;
    longer.GetTotal(total);
    EXPECT_FLOAT_EQ(total.value[0], 1.5f);
    EXPECT_FLOAT_EQ(total.value[CStatAccumulator::kFresh], 0.5f);
}
