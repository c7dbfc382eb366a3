// The charts with value kinds, the activity words and the air-consumption charts gathered
// over small logbooks: rows of a dive, means and extremes per column, the suit models, the
// words of activity texts, and consumption per year and month in both unit systems.
#include "StatFixture.h"

#include "mavix/core/CodePage.h"
#include "mavix/stats/StatAirCharts.h"
#include "mavix/stats/StatValueCharts.h"

using namespace stattest;

namespace {

class ValueChartsTest : public StatTest {};

std::vector<int> Counts(CStatAccumulator& acc, int rows, int k = 0)
{
    std::vector<int> out;
    for (int key = 1; key <= rows; ++key) {
        StatBucket b;
        acc.GetBucket(key, b);
        out.push_back(int(b.value[k]));
    }
    return out;
}

// The rows (1-based) that hold dives.
std::vector<int> RowsWithDives(CStatAccumulator& acc, int rows)
{
    std::vector<int> out;
    const std::vector<int> counts = Counts(acc, rows);
    for (int r = 0; r < rows; ++r)
        if (counts[std::size_t(r)] != 0)
            out.push_back(r + 1);
    return out;
}

} // namespace

TEST_F(ValueChartsTest, ADiveCountsInEveryDiveTypeRowItFits)
{
    DiveRecord d = Dive(Day(1, 5, 2024), 0x100 | 0x08 | 0x10 | kSea);
    DiveRecord repetitive = Dive(Day(2, 5, 2024), 0x200 | 0x04 | 0x20);
    repetitive.surfaceInterval = 95;
    Fill({d, repetitive, Dive(Day(3, 5, 2024), kFresh | kSea)});
    CStatDiveTypeChart chart;
    chart.Collect();
    EXPECT_EQ(Counts(chart, 11), (std::vector<int>{1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1}));
    EXPECT_EQ(Counts(chart, 11, CStatAccumulator::kChamber),
              (std::vector<int>{0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 1}));
    // Shares of all dives: a row's shares do not add up with the others'.
    chart.m_valueKind = CStatAccumulator::kPercent;
    EXPECT_EQ(chart.ValueRowTexts(9)[0], "66.7");

    Fill({d});
    chart.Collect();
    EXPECT_EQ(RowsWithDives(chart, 11), (std::vector<int>{1, 3, 4, 7, 9}));
}

TEST_F(ValueChartsTest, ValueKindsGiveMeansAndExtremesPerColumn)
{
    DiveRecord a = Dive(Day(1, 5, 2024), kFresh);
    a.suit = 2;
    a.maxDepth = 1000;
    a.diveTime = 0;  // a 0-minute dive is summed but never a minimum
    a.airConsumption = 12.0f;
    DiveRecord b = Dive(Day(2, 5, 2024), 0);
    b.suit = 2;
    b.maxDepth = 3000;
    b.diveTime = 50;
    b.airConsumption = 20.0f;
    DiveRecord c = Dive(Day(3, 5, 2023), kSea);
    c.suit = 2;
    c.maxDepth = DiveRecord::kEmpty;
    c.diveTime = 30;
    DiveRecord outside = Dive(Day(3, 5, 2023));
    outside.suit = 7;
    Fill({a, b, c, outside, Dive(Day(4, 5, 2023))});

    CStatSuitChart chart;
    chart.CollectKind(CStatAccumulator::kDepth);
    StatBucket row;
    chart.GetBucket(2, row);
    EXPECT_EQ(row.adds, 2);  // without a depth the dive is left out
    EXPECT_FLOAT_EQ(row.value[0], 20.0f);
    EXPECT_FLOAT_EQ(row.value[1], 10.0f);
    EXPECT_FLOAT_EQ(row.value[3], 30.0f);
    EXPECT_EQ(chart.m_axisMax, 40.0f);  // 31 rounded up

    chart.CollectKind(CStatAccumulator::kDuration);
    chart.GetBucket(2, row);
    EXPECT_FLOAT_EQ(row.value[0], 80.0f / 3);
    EXPECT_EQ(row.min[0], 30.0f);
    EXPECT_EQ(row.max[0], 50.0f);
    EXPECT_EQ(row.min[1], 0.0f);  // the fresh dive lasted 0 minutes

    // Air consumption has no chamber column.
    chart.CollectKind(CStatAccumulator::kAir);
    chart.GetBucket(2, row);
    EXPECT_FLOAT_EQ(row.value[0], 16.0f);
    EXPECT_EQ(row.value[3], 0.0f);
    EXPECT_EQ(row.count[3], 0);
    chart.m_selector = CStatAccumulator::kMaximum;
    EXPECT_EQ(chart.ValueRowTexts(2), (std::array<std::string, 4>{"", "12.0", "0.0", ""}));

    // Year mode counts only the year's dives that have the value and a row.
    chart.m_yearMode = 1;
    chart.m_year = 2023;
    chart.CollectKind(CStatAccumulator::kCount);
    EXPECT_EQ(chart.m_yearDives, 1);
    EXPECT_EQ(Counts(chart, 6), (std::vector<int>{0, 1, 0, 0, 0, 0}));
}

TEST_F(ValueChartsTest, WeatherOutsideTheRowsIsLeftOut)
{
    DiveRecord rainy = Dive(Day(1, 5, 2024));
    rainy.weather = 4;
    DiveRecord unknown = Dive(Day(2, 5, 2024));
    unknown.weather = 9;
    Fill({rainy, unknown, Dive(Day(3, 5, 2024))});
    CStatWeatherChart chart;
    chart.Collect();
    EXPECT_EQ(Counts(chart, 6), (std::vector<int>{0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(chart.PercentBase(), 3);  // all logbook dives still count as the base
}

TEST_F(ValueChartsTest, SuitModelsAreCountedByExactTextAndSorted)
{
    std::vector<DiveRecord> dives;
    for (const char* model : {"Bare", "bare", "Aqualung", "Bare", "", "Aqualung", "Bare"}) {
        DiveRecord d = Dive(Day(1, 5, 2024));
        d.suit = 5;
        SetText(d.suitModel, sizeof d.suitModel, model);
        dives.push_back(d);
    }
    DiveRecord dos = Dive(Day(1, 5, 2024));
    dos.suit = 6;
    SetText(dos.suitModel, sizeof dos.suitModel, "Tr\x84ger");  // DOS a-umlaut
    dives.push_back(dos);
    Fill(dives);

    CStatSuitChart chart;
    chart.Collect();
    auto table = [&chart] {
        std::vector<std::pair<std::string, int>> out;
        for (const SuitModelEntry& e : chart.m_models)
            out.push_back({e.text, e.count});
        return out;
    };
    using T = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(table(), (T{{"Bare", 3}, {"bare", 1}, {"Aqualung", 2}, {"Tr\xE4ger", 1}}));
    chart.SortModels(CStatSuitChart::kSortModel);
    EXPECT_EQ(table(), (T{{"Aqualung", 2}, {"Bare", 3}, {"Tr\xE4ger", 1}, {"bare", 1}}));
    chart.SortModels(CStatSuitChart::kSortDives);
    EXPECT_EQ(table(), (T{{"Bare", 3}, {"Aqualung", 2}, {"Tr\xE4ger", 1}, {"bare", 1}}));
    // A new gathering keeps the order the list is marked with.
    chart.SortModels(CStatSuitChart::kSortModel);
    chart.CollectKind(CStatAccumulator::kDuration);
    EXPECT_EQ(chart.m_sortColumn, CStatSuitChart::kSortModel);
    EXPECT_EQ(table().front().first, "Aqualung");
}

TEST_F(ValueChartsTest, ActivitiesFromFlagsNamesAndWords)
{
    // Leisure and photo flags, the short name "Solo" in the text and one ordinary word.
    DiveRecord d = Dive(Day(1, 5, 2024));
    d.activityBits = 0x001 | 0x800;
    SetText(d.activityText, sizeof d.activityText, "Solo, Wrack");
    DiveRecord boat = Dive(Day(2, 5, 2024));
    boat.specialActivityBits = 0x100 | 0x002;  // boat and solo by flag
    DiveRecord lower = Dive(Day(3, 5, 2023));
    SetText(lower.activityText, sizeof lower.activityText, "solo");  // another letter case
    DiveRecord nothing = Dive(Day(4, 5, 2023));
    Fill({d, boat, lower, nothing});

    CStatActivityChart chart;
    chart.Collect();
    std::vector<int> expected(25, 0);
    expected[0] = expected[11] = 1;
    expected[13] = 2;  // row 14: solo, by name once and by flag once
    expected[20] = 1;  // row 21: boat
    expected[24] = 2;  // "Wrack" and "solo"
    EXPECT_EQ(Counts(chart, 25), expected);

    // A dive without any activity counts nowhere, not even in the year's dives.
    chart.m_yearMode = 1;
    chart.m_year = 2023;
    chart.Collect();
    EXPECT_EQ(chart.m_yearDives, 1);
}

TEST_F(ValueChartsTest, ActivityWordsOfATextCountInOthers)
{
    struct Case {
        const char* text;
        int counted;
    } cases[] = {
        {"", 0},
        {"Wrack", 1},
        {"Wrack, Riff", 2},
        {"Wrack & Riff+Grotte;Nuit", 4},
        {"Wrack,", 1},        // a separator at the very end adds no word
        {"Wrack, ", 1},
        {"Wrack,,Riff", 2},   // the second separator starts the next word
        {"   ", 1},           // blanks only: one (empty) word
        {",Riff", 2},         // an empty first word counts
        {"Solo", 0},          // a special-activity name
        {"Riff, Solo , Check", 1},
        {"SOLO", 1},          // other letter case: an ordinary word
    };
    for (const Case& c : cases) {
        CStatActivityChart chart;
        StatBucket sample;
        sample.value[0] = 1.0f;
        sample.include = 1;
        chart.CountActivities(c.text, sample);
        StatBucket row;
        chart.GetBucket(CStatActivityChart::kOtherRow, row);
        EXPECT_EQ(int(row.value[0]), c.counted) << '"' << c.text << '"';
    }
}

TEST_F(ValueChartsTest, AirPerYearAndMonth)
{
    DiveRecord a = Dive(Day(1, 2, 2024), kFresh);
    a.airConsumption = 10.0f;
    DiveRecord b = Dive(Day(1, 3, 2024), kSea);
    b.airConsumption = 20.0f;
    DiveRecord c = Dive(Day(1, 3, 2022), kSea);
    c.airConsumption = 31.5f;
    DiveRecord none = Dive(Day(2, 3, 2022), kSea);  // no consumption
    DiveRecord future = Dive(Day(1, 1, 2025), kSea);
    future.airConsumption = 99.0f;
    DiveRecord later = Dive(Day(1, 7, 2024), kSea);
    later.airConsumption = 88.0f;
    Fill({c, none, a, b, later, future});

    CStatAirYearChart years;
    StatBucket row;
    years.GetBucket(2024, row);
    EXPECT_FLOAT_EQ(row.value[0], 118.0f / 3);  // the July dive is in this year
    years.GetBucket(2023, row);
    EXPECT_EQ(row.value[0], 0.0f);
    StatBucket total;
    years.GetTotal(total);
    EXPECT_FLOAT_EQ(total.value[0], (10 + 20 + 31.5f + 88) / 4);  // the future dive is out
    EXPECT_FLOAT_EQ(total.value[1], 10.0f);
    EXPECT_EQ(years.m_summaries[CStatAccumulator::kFresh].minimum, 10.0f);
    EXPECT_EQ(years.m_summaries[CStatAccumulator::kSea].minimum, 20.0f);
    EXPECT_EQ(years.m_summaries[CStatAccumulator::kAll].maximum, 88.0f);
    EXPECT_EQ(years.m_axisMax, 90.0f);

    CStatAirMonthChart months;
    EXPECT_EQ(months.m_monthCount, 28);  // March 2022 ... June 2024
    months.GetBucket(months.IndexOfMonth(3, 2024), row);
    EXPECT_FLOAT_EQ(row.value[2], 20.0f);
    months.GetTotal(total);
    EXPECT_FLOAT_EQ(total.value[0], (10 + 20 + 31.5f) / 3);  // July is after this month
    EXPECT_EQ(months.m_axisMax, 40.0f);

    // Imperial: cubic feet a minute and an axis in steps of 1.
    theSettings.m_metric = 0;
    Fill({a});
    CStatAirYearChart imperial;
    EXPECT_NEAR(imperial.m_summaries[CStatAccumulator::kAll].maximum, 0.353, 0.001);
    EXPECT_EQ(imperial.m_axisMax, 1.0f);
}
