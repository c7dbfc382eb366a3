/*
 * Checks dive selection, statistics and start-time shifts on small logbooks built in memory. The
 * helpers fill a TDiveCollection with dives that have neutral defaults, and a test then changes
 * the fields it is about through the returned pointer. SelectDives answers with one bool per dive
 * in book order, and ComputeStatistic and ShiftDiveTimes take marks of that same shape, so the
 * position in the book ties the three together. An unusable date, or 32767 in a 16-bit field,
 * stands for a missing value, and several cases check how such dives are treated.
 */
#include "kovenwin/core/DiveSets.h"

#include <gtest/gtest.h>

namespace {

// The book owns the dive after Add, so the returned pointer must not outlive the book. Interval
// and DiveTime start empty and count in a statistic only where a test sets them.
TDiveRec* addDive(TDiveCollection& book, std::int32_t date, int maxDepth = 2000)
{
    auto d = std::make_unique<TDiveRec>();
    d->Date = date;
    d->Time = 600;
    d->MaxDepth = static_cast<std::int16_t>(maxDepth);
    d->Interval = TDiveRec::kEmpty;
    d->DiveTime = TDiveRec::kEmpty;
    TDiveRec* raw = d.get();
    book.Add(std::move(d));
    return raw;
}

TSelectCriteria allDates()
{
    TSelectCriteria c;
    c.DateFrom = 1;
    c.DateTo = 999999;
    return c;
}

} // namespace

TEST(Selection, DatesAndDepthsWithTheirEnds)
{
    TDiveCollection book;
    addDive(book, 100);
    addDive(book, 101);
    addDive(book, 101);
    addDive(book, 102);
    addDive(book, -1);       // no date
    addDive(book, 1000000);  // no date
    TSelectCriteria c = allDates();
    // Both date ends are inclusive: 101 to 101 still takes the two dives of that day.
    c.DateFrom = c.DateTo = 101;
    EXPECT_EQ(SelectDives(book, c), (std::vector<bool>{false, true, true, false, false, false}));
    c = allDates();
    EXPECT_EQ(SelectDives(book, c), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(FirstDatedDive(book), book[0]);
    EXPECT_EQ(LastDatedDive(book), book[3]);

    TDiveCollection depths;
    // The depth range is half open: with 1000 to 3000 the dive at 1000 is in and the one at 3000
    // is out.
    for (int d : {2990, 1000, 3000, 999, 32767})
        addDive(depths, 100, d);
    c = allDates();
    c.EnableDepth = true;
    c.DepthFrom = 1000;
    c.DepthTo = 3000;
    EXPECT_EQ(SelectDives(depths, c), (std::vector<bool>{true, true, false, false, false}));
    c.DepthTo = 32767 + 1;  // an upper end above the empty value takes the dive without depth
    EXPECT_EQ(SelectDives(depths, c), (std::vector<bool>{true, true, true, false, true}));
    c.EnableDepth = false;
    EXPECT_EQ(SelectDives(depths, c), (std::vector<bool>(5, true)));
}

TEST(Selection, TypeActivityAndOtherTextCriteria)
{
    TDiveCollection book;
    addDive(book, 100)->DiveType = 0x0100 | 0x0008 | 0x0080;  // nitrox, deco, sea
    addDive(book, 100)->DiveType = 0x0100 | 0x0004;           // nitrox, no-stop
    addDive(book, 100)->DiveType = 0x0200 | 0x0008;           // SCR, deco
    addDive(book, 100)->DiveType = 0x0008;                    // deco
    TSelectCriteria c = allDates();
    c.TypeFlags = 0x0100;
    EXPECT_EQ(SelectDives(book, c), (std::vector<bool>{true, true, false, false}));
    // All requested bits must be present: 0x0104 lacks 0x0008 and 0x0208 lacks 0x0100, so just the
    // first dive passes.
    c.TypeFlags = 0x0100 | 0x0008;
    EXPECT_EQ(SelectDives(book, c), (std::vector<bool>{true, false, false, false}));

    TDiveCollection acts;
    addDive(acts, 100)->Activity = (1 << 4) | (1 << 8);  // night and wreck
    addDive(acts, 100)->Activity = 1 << 4;
    addDive(acts, 100)->Activity = (1 << 4) | (1 << 8) | 1;
    c = allDates();
    // Extra activities do no harm, as the third dive shows with its additional bit 0.
    c.ActivityMask = (1 << 4) | (1 << 8);
    EXPECT_EQ(SelectDives(acts, c), (std::vector<bool>{true, false, true}));

    TDiveCollection others;
    addDive(others, 100)->OtherActivity.set("Wrack Lugano");
    addDive(others, 100)->OtherActivity.set("wrack");
    addDive(others, 100);
    c = allDates();
    // The comparison respects case, so "wrack" is not found.
    c.OtherText = "Wrack";
    EXPECT_EQ(SelectDives(others, c), (std::vector<bool>{true, false, false}));
}

TEST(Statistic, CountsPercentagesAndTimes)
{
    TDiveCollection book;
    TDiveRec* a = addDive(book, 100, 999);
    a->DiveType = 0x0008;
    a->DiveTime = 3000;
    a->Interval = 60;
    a->Activity = 0x0801;
    a->OtherActivity.set("Fotos");
    TDiveRec* b = addDive(book, 101, 5000);
    b->DiveTime = 3005;
    b->DiveType = 0x0104;
    TDiveRec* c = addDive(book, 0, TDiveRec::kEmpty);  // no date, no depth
    // 0x02C0 is 0x0200, 0x0080 and 0x0040 together, so this one dive supplies the SCR, sea and
    // fresh water counts.
    c->DiveType = 0x02C0;
    const TStatisticCounts s = ComputeStatistic(book, nullptr, false);
    EXPECT_EQ(s.N, 3);
    EXPECT_EQ(s.Rept, 1);
    EXPECT_EQ(s.Deco, 1);
    EXPECT_EQ(s.Nostop, 1);
    EXPECT_EQ(s.Nitrox, 1);
    EXPECT_EQ(s.Scr, 1);
    EXPECT_EQ(s.Fresh, 1);
    EXPECT_EQ(s.Sea, 1);
    EXPECT_EQ(s.Activities[0], 1);
    EXPECT_EQ(s.Activities[11], 1);
    EXPECT_EQ(s.Other, 1);
    EXPECT_EQ(s.Depth, (std::array<int, 6>{1, 0, 0, 0, 0, 1}));  // the dive without depth in none
    // 3000 + 3005; the empty dive time of the third dive must not add its 32767.
    EXPECT_EQ(s.TotalMinutes, 6005);
    EXPECT_EQ(HoursText(s.TotalMinutes), "100:05");
    // The mean is rounded, not cut: 6005 / 3 is 2001.67, which becomes 2002 minutes or 33:22.
    EXPECT_EQ(HoursText(MeanMinutes(s.TotalMinutes, s.N)), "33:22");
    EXPECT_EQ(PercentText(s.Deco, s.N), "(33 %)");
    EXPECT_EQ(PercentText(s.N, s.N), "(100 %)");
    EXPECT_EQ(s.FirstDate, 100);
    EXPECT_EQ(s.LastDate, 101);  // dated dives only

    // A null pointer counts the whole book, a vector just the marked positions. Here the undated
    // third dive is marked, so both date ends come from the first.
    const std::vector<bool> marked = {true, false, true};
    const TStatisticCounts two = ComputeStatistic(book, &marked, false);
    EXPECT_EQ(two.N, 2);
    EXPECT_EQ(PercentText(two.Deco, two.N), "(50 %)");
    EXPECT_EQ(two.FirstDate, 100);
    EXPECT_EQ(two.LastDate, 100);

    // With nothing marked, the percentage and the mean must cope with a count of zero instead of
    // dividing by it.
    const std::vector<bool> none(3, false);
    const TStatisticCounts empty = ComputeStatistic(book, &none, false);
    EXPECT_EQ(empty.N, 0);
    EXPECT_EQ(PercentText(empty.N, empty.N), "(0 %)");
    EXPECT_EQ(HoursText(MeanMinutes(empty.TotalMinutes, empty.N)), "0:00");
    EXPECT_EQ(empty.FirstDate, 0);
}

TEST(Statistic, DepthClassesInBothUnits)
{
    struct Case {
        int cm;
        int metric;
        int imperial;
    };
    // Metric classes are 10 m wide and stop at 5. The first imperial boundary lies between 880 and
    // 909 cm and the last between 4530 and 4545. An empty depth gives -1, a negative one class 0.
    const Case cases[] = {
        {0, 0, 0},       {995, 0, 1},     {999, 0, 1},     {1000, 1, 1},    {1999, 1, 2},
        {4999, 4, 5},    {5000, 5, 5},    {9000, 5, 5},    {880, 0, 0},     {909, 0, 1},
        {4545, 4, 5},    {4530, 4, 4},    {32767, -1, -1}, {-50, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DepthClass(c.cm, false), c.metric) << c.cm;
        EXPECT_EQ(DepthClass(c.cm, true), c.imperial) << c.cm;
    }
}

TEST(TimeShift, StartTimesMoveOnTheCalendar)
{
    struct Case {
        int time;
        int shift;
        int wantTime;
        int wantDays;
    };
    // The day carry is a floor division by 1440: 30 - 1500 is -1470, which is two days back at
    // 1410, or 23:30.
    const Case cases[] = {
        {22 * 60 + 45, 150, 75, 1},   {30, -60, 23 * 60 + 30, -1}, {30, -1500, 23 * 60 + 30, -2},
        {600, 5999, 600 + 5999 - 4 * 1440, 4}, {0, -5999, 1440 * 5 - 5999, -5}, {600, 0, 600, 0},
        {1439, 1, 0, 1},
    };
    for (const Case& c : cases) {
        TDiveCollection book;
        TDiveRec* d = addDive(book, 146000);
        d->Time = static_cast<std::int16_t>(c.time);
        ShiftDiveTimes(book, {true}, c.shift);
        EXPECT_EQ(d->Time, c.wantTime) << c.time << ' ' << c.shift;
        EXPECT_EQ(d->Date, 146000 + c.wantDays) << c.time << ' ' << c.shift;
    }

    TDiveCollection book;
    TDiveRec* unmarked = addDive(book, 146000);
    TDiveRec* noTime = addDive(book, 146000);
    noTime->Time = TDiveRec::kEmpty;
    // Without a date the time still wraps, 1400 + 100 to 60, but the carried day is discarded so
    // that the dive stays undated.
    TDiveRec* noDate = addDive(book, 0);
    noDate->Time = 1400;
    ShiftDiveTimes(book, {false, true, true}, 100);
    EXPECT_EQ(unmarked->Time, 600);
    EXPECT_EQ(noTime->Time, TDiveRec::kEmpty);
    EXPECT_EQ(noTime->Date, 146000);
    EXPECT_EQ(noDate->Time, 60);
    EXPECT_EQ(noDate->Date, 0);
}
