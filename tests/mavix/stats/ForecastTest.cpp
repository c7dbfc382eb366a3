// The forecast without its window, under a fixed clock: the defaults, the dives per day
// with the current month's divisor, the year weights, months never scanned at the mean
// rate, the include flag, the refused starts and targets and the bound of the stepping.
#include "CountFixture.h"

#include "mavix/stats/Forecast.h"

#include <climits>

namespace {

using counttest::CountTest;
using counttest::DayOf;
using counttest::Dive;

class ForecastTest : public CountTest {
protected:
    // count dives on the first days of the month.
    static void AddDives(std::vector<DiveRecord>& dives, int count, int month, int year)
    {
        for (int i = 0; i < count; ++i)
            dives.push_back(Dive(DayOf(1 + i % 28, month, year)));
    }
};

TEST_F(ForecastTest, StartsAtTheFirstDiveAndAimsAtTheNextHundred)
{
    struct Case {
        int dives;
        int target;
    } const cases[] = {{0, 100}, {57, 100}, {99, 100}, {100, 200}, {250, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dives);
        std::vector<DiveRecord> dives;
        AddDives(dives, c.dives, 4, 2021);
        Fill(dives);
        CForecast f;
        EXPECT_EQ(f.m_target, c.target);
        EXPECT_EQ(f.m_startMonth, c.dives ? 4 : 1);
        EXPECT_EQ(f.m_startYear, c.dives ? 2021 : 1990);
        EXPECT_EQ(f.m_firstDate, c.dives ? "01.04.2021" : "");
        EXPECT_TRUE(f.m_result.empty());
    }
    Fill({Dive(0), Dive(DayOf(3, 2, 2020))});
    CForecast undated;
    EXPECT_EQ(undated.m_startMonth, 1);
    EXPECT_EQ(undated.m_startYear, 1990);
    EXPECT_EQ(undated.m_lastDate, "03.02.2020");
}

TEST_F(ForecastTest, TheCurrentMonthIsDividedByTheDaysSoFar)
{
    struct Case {
        int day, month, year;  // today
        int divisor;
    } const cases[] = {
        {1, 3, 2024, 8}, {8, 3, 2024, 8}, {9, 3, 2024, 15}, {10, 3, 2024, 15}, {15, 3, 2024, 15},
        {16, 3, 2024, 16}, {28, 3, 2024, 28}, {29, 3, 2024, 31}, {29, 2, 2024, 29}, {30, 4, 2024, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month));
        std::vector<DiveRecord> dives;
        AddDives(dives, 6, c.month, c.year);
        Fill(dives);
        CForecast f;
        int scan = 1;
        EXPECT_DOUBLE_EQ(f.DivesPerDay(c.month, c.year, scan, c.day, c.month, c.year), 6.0 / c.divisor);
        EXPECT_EQ(scan, 7);
    }
}

TEST_F(ForecastTest, TheScanPassesUndatedAndEarlierDivesAndStopsAtTheFirstLaterOne)
{
    Fill({Dive(DayOf(5, 1, 2023)), Dive(0), Dive(DayOf(6, 2, 2023)), Dive(DayOf(7, 2, 2023)),
          Dive(DayOf(1, 3, 2023)), Dive(DayOf(1, 2, 2024))});
    CForecast f;
    int scan = 1;
    // February 2023 has 28 days; the scan stops at the March dive, the fifth.
    EXPECT_DOUBLE_EQ(f.DivesPerDay(2, 2023, scan, 15, 6, 2024), 2.0 / 28);
    EXPECT_EQ(scan, 5);
    EXPECT_DOUBLE_EQ(f.DivesPerDay(3, 2023, scan, 15, 6, 2024), 1.0 / 31);
    EXPECT_EQ(scan, 6);
    EXPECT_DOUBLE_EQ(f.DivesPerDay(2, 2024, scan, 15, 6, 2024), 1.0 / 29);
    EXPECT_EQ(scan, 7);
}

TEST_F(ForecastTest, RecentYearsWeighMoreAndTheCurrentMonthIsLeftOutWithoutTheFlag)
{
    Today(20, 5, 2024);
    std::vector<DiveRecord> dives;
    AddDives(dives, 1, 1, 2023);
    AddDives(dives, 3, 4, 2023);   // 0.1 a day
    AddDives(dives, 12, 4, 2024);  // 0.4 a day
    AddDives(dives, 9, 5, 2024);   // the current month
    Fill(dives);
    CForecast f;
    f.m_target = 26;
    ASSERT_TRUE(f.Calculate(20, 5, 2024));
    EXPECT_NEAR(f.m_months[3].average, (2 * 0.4 + 1 * 0.1) / 3, 1e-12);
    EXPECT_EQ(f.m_months[3].weight, 3);
    EXPECT_EQ(f.m_months[0].weight, 3);
    EXPECT_EQ(f.m_months[4].weight, 1);  // May 2023 only
    EXPECT_DOUBLE_EQ(f.m_months[4].average, 0.0);
    EXPECT_EQ(f.m_months[11].weight, 1);
    // 25 dives and only January (1/93 a day) and April (0.3) with a rate: the 26th dive
    // falls on the third day of April next year.
    EXPECT_EQ(f.m_result, "3.04.2025");

    // With the flag the current month counts its 9 dives over the 20 days so far.
    f.m_include = 1;
    ASSERT_TRUE(f.Calculate(20, 5, 2024));
    EXPECT_EQ(f.m_months[4].weight, 3);
    EXPECT_NEAR(f.m_months[4].average, 2 * 9.0 / 20 / 3, 1e-12);
    // 0.3 a day from today on, today counted.
    EXPECT_EQ(f.m_result, "23.05.2024");
    EXPECT_EQ(f.m_reachedDay, 23);
    EXPECT_EQ(f.m_reachedMonth, 5);
    EXPECT_EQ(f.m_reachedYear, 2024);
}

TEST_F(ForecastTest, MonthsNeverScannedGoAtTheMeanRate)
{
    Today(10, 3, 2024);
    std::vector<DiveRecord> dives;
    AddDives(dives, 31, 1, 2024);  // 1 a day
    AddDives(dives, 58, 2, 2024);  // 2 a day
    Fill(dives);
    CForecast f;
    EXPECT_EQ(f.m_target, 100);
    ASSERT_TRUE(f.Calculate(10, 3, 2024));
    EXPECT_EQ(f.m_months[2].weight, 0);
    // 89 dives at 1.5 a day from the 10th on: 100 on the eighth day.
    EXPECT_EQ(f.m_result, "17.03.2024");
}

TEST_F(ForecastTest, ASmallRateStillMovesTheCount)
{
    Today(1, 1, 2024);
    Fill({Dive(DayOf(1, 6, 2023))});
    CForecast f;
    f.m_target = 2;
    ASSERT_TRUE(f.Calculate(1, 1, 2024));
    // June to December 2023 scanned: June at 1/30 a day, the others at 0; January to
    // May at their mean, 1/210 a day, which brings 152/210 by the end of May.
    EXPECT_EQ(f.m_months[5].weight, 1);
    EXPECT_EQ(f.m_months[0].weight, 0);
    EXPECT_EQ(f.m_result, "9.06.2024");
}

TEST_F(ForecastTest, RefusedStartsAndTargetsShowNothingAndKeepTheLastResult)
{
    Today(10, 3, 2024);
    std::vector<DiveRecord> dives;
    AddDives(dives, 31, 1, 2024);
    Fill(dives);
    CForecast f;
    ASSERT_TRUE(f.Calculate(10, 3, 2024));
    const std::string result = f.m_result;
    const double january = f.m_months[0].average;
    struct Case {
        const char* what;
        int target, startMonth, startYear;
    } const cases[] = {
        {"target equal to the count", 31, 1, 2024},
        {"target below the count", 5, 1, 2024},
        {"start next year", 100, 1, 2025},
        {"start later this year", 100, 4, 2024},
        {"start month 13", 100, 13, 2023},
        {"start month -1", 100, -1, 2023},
        {"start before 1900", 100, 1, 1899},
        {"no dive since the start", 100, 2, 2024},
        {"beyond a hundred years", INT_MAX, 1, 2024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.m_target = c.target;
        f.m_startMonth = c.startMonth;
        f.m_startYear = c.startYear;
        EXPECT_FALSE(f.Calculate(10, 3, 2024));
        EXPECT_EQ(f.m_result, result);
        EXPECT_DOUBLE_EQ(f.m_months[0].average, january);
    }
}

TEST_F(ForecastTest, TheSteppingEndsAHundredYearsAfterToday)
{
    Today(1, 1, 2024);
    std::vector<DiveRecord> dives;
    for (int i = 0; i < 365; ++i)
        dives.push_back(Dive(DayOf(1, 1, 2023) + static_cast<std::uint32_t>(i)));
    Fill(dives);
    CForecast f;
    // One dive a day in every month; 1 January 2124 is the 36525th day counted (2100 is
    // no leap year).
    f.m_target = 365 + 36525;
    ASSERT_TRUE(f.Calculate(1, 1, 2024));
    EXPECT_EQ(f.m_result, "1.01.2124");
    f.m_target += 1;
    EXPECT_FALSE(f.Calculate(1, 1, 2024));
    EXPECT_EQ(f.m_result, "1.01.2124");
}

TEST_F(ForecastTest, TheTableShowsDaysOrMonthsWithFebruaryAt28)
{
    Fill({});
    CForecast f;
    f.m_months[1] = {0.5, 1};
    f.m_months[0] = {0.25, 2};
    EXPECT_DOUBLE_EQ(f.MonthValue(1, 0), 0.5);
    EXPECT_DOUBLE_EQ(f.MonthValue(1, 1), 14.0);
    EXPECT_DOUBLE_EQ(f.MonthValue(0, 1), 7.75);
}

TEST(ScanMonthYearTest, ReadsAsTwoWholeNumbersAroundAPoint)
{
    struct Case {
        const char* text;
        int month, year;
    } const cases[] = {
        {"05.2023", 5, 2023}, {"5.23", 5, 23}, {" 7. 2020", 7, 2020}, {"-1.2020", -1, 2020},
        {"7", 7, 0}, {"7 .2020", 7, 0}, {"abc", 0, 0}, {"", 0, 0}, {".2020", 0, 0},
        {"99999999999.1", INT_MAX, 1}, {"3.2020.5", 3, 2020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int month = 0;
        int year = 0;
        ScanMonthYear(c.text, month, year);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(year, c.year);
    }
}

} // namespace
