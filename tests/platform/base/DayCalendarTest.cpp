/*
 * Checks the conversion between day numbers, counted from 1 January 1600 as day 0, and calendar
 * dates with their weekdays. Known days pin the count at leap years and centuries, and a sweep
 * compares it with Qt's calendar over many centuries. A last test covers days beyond a month's end
 * and months outside the year.
 */
#include "platform/base/DayCalendar.h"

#include <QDate>

#include <gtest/gtest.h>

using platform::CalendarDate;

namespace {

// Added to a day number, this gives the Julian day that QDate works with.
const qint64 kJulian1600 = QDate(1600, 1, 1).toJulianDay();

} // namespace

TEST(DayCalendar, KnownDaysOfTheLogbooks)
{
    struct Case {
        std::int64_t n;
        CalendarDate date;
        int weekday;  // 0 = Sunday
    };
    // 1900 has no 29 February, so 109631 and 109632 are 28 February and 1 March. 400 years are
    // 146097 days, exactly 20871 weeks, so -146097, 0 and 146097 are all Saturdays.
    const Case cases[] = {
        {0, {1600, 1, 1}, 6},          {366, {1601, 1, 1}, 1},      {109573, {1900, 1, 1}, 1},
        {109631, {1900, 2, 28}, 3},    {109632, {1900, 3, 1}, 4},   {127834, {1949, 12, 31}, 6},
        {127835, {1950, 1, 1}, 0},     {146097, {2000, 1, 1}, 6},   {146157, {2000, 3, 1}, 3},
        {999999, {4337, 11, 27}, 6},   {-1, {1599, 12, 31}, 5},     {-146097, {1200, 1, 1}, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::calendarDateOf(c.n), c.date) << c.n;
        EXPECT_EQ(platform::dayNumberOf(c.date.year, c.date.month, c.date.day), c.n) << c.n;
        EXPECT_EQ(platform::weekdayOf(c.n), c.weekday) << c.n;
    }
}

TEST(DayCalendar, AgreesWithQtOverCenturiesOnBothSides)
{
    // The step of 331 is no multiple of 7, so the sweep meets every weekday. ASSERT ends it at the
    // first mismatch.
    for (std::int64_t n = -400000; n < 1200000; n += 331) {
        const QDate q = QDate::fromJulianDay(kJulian1600 + n);
        const CalendarDate d = platform::calendarDateOf(n);
        // Qt has no year 0, so its negative years move up by one to match a count without a gap.
        ASSERT_EQ(d, (CalendarDate{q.year() < 0 ? q.year() + 1 : q.year(), q.month(), q.day()})) << n;
        // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0.
        ASSERT_EQ(platform::weekdayOf(n), q.dayOfWeek() % 7) << n;
        ASSERT_EQ(platform::dayOfYearOf(n), q.dayOfYear()) << n;
        ASSERT_EQ(platform::dayNumberOf(d.year, d.month, d.day), n) << n;
    }
}

TEST(DayCalendar, MonthsAndDaysCountOn)
{
    // Days run on past the month: 32 January is 1 February, and day 0 of March is the last of
    // February.
    EXPECT_EQ(platform::dayNumberOf(2001, 1, 32), platform::dayNumberOf(2001, 2, 1));
    EXPECT_EQ(platform::dayNumberOf(2000, 3, 0), platform::dayNumberOf(2000, 2, 29));
    EXPECT_EQ(platform::daysInMonth(2, 1900), 28);
    EXPECT_EQ(platform::daysInMonth(2, 2000), 29);
    EXPECT_EQ(platform::daysInMonth(2, 2004), 29);
    EXPECT_EQ(platform::daysInMonth(11, 2004), 30);
    EXPECT_EQ(platform::daysInMonth(0, 2004), 0);
    EXPECT_EQ(platform::daysInMonth(13, 2004), 0);
}
