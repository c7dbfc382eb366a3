/*
 * Checks the date helper in two halves. Calendar arithmetic uses day numbers counted from 1
 * January 1600 as 0 and is compared with known values and with QDate as an independent reference.
 * Conversions to and from time values depend on the local zone and the clock, so those tests use
 * the LocalDate fixture, which sets the zone and releases a fixed clock. The formatting tests also
 * depend on the global weekday and month names, which must still be the German ones when the
 * day-number formats are checked.
 */
#include "mavix/core/DateUtil.h"

#include "platform/base/Clock.h"

#include <QDate>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

namespace {

// Bundles the three output values of the date calls so that one comparison covers a whole date.
struct Ymd {
    int day, month, year;
    bool operator==(const Ymd&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Ymd& d)
{
    return os << d.day << '.' << d.month << '.' << d.year;
}

// The fields start at -1, which none of the expected dates uses for a day or month, so an output
// that FromDayNumber left unset makes the comparison fail. The weekday is handed on when the
// caller asks for it.
Ymd fromDay(std::uint32_t n, int* weekday = nullptr)
{
    Ymd d{-1, -1, -1};
    const int wd = theDateUtil.FromDayNumber(d.day, d.month, d.year, n);
    if (weekday)
        *weekday = wd;
    return d;
}

// Offset between the two counts: day n here is Julian day kJulian1600 + n in Qt.
const qint64 kJulian1600 = QDate(1600, 1, 1).toJulianDay();

// The local-time cases are those of Paris, whatever zone the runner has.
class LocalDate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("TZ", "Europe/Paris", 1);
        ::tzset();
    }
    // Runs even when a test ends early on a failed assertion, so a fixed time cannot leak into
    // later tests.
    void TearDown() override { platform::Clock::clearFixed(); }
};

} // namespace

TEST(DateUtil, DayNumbersOfKnownDates)
{
    EXPECT_EQ(theDateUtil.ToDayNumber(1, 1, 1600), 0u);
    EXPECT_EQ(theDateUtil.ToDayNumber(1, 1, 1601), 366u);
    // 400 Gregorian years have 400 x 365 + 97 leap days = 146097 days. That is 20871 whole weeks,
    // which is why 1 January falls on weekday 5, a Saturday counted from Monday as 0, in both 1600
    // and 2000.
    EXPECT_EQ(theDateUtil.ToDayNumber(1, 1, 2000), 146097u);
    int wd = -1;
    EXPECT_EQ(fromDay(146097, &wd), (Ymd{1, 1, 2000}));
    EXPECT_EQ(wd, 5);
    EXPECT_EQ(fromDay(0, &wd), (Ymd{1, 1, 1600}));
    EXPECT_EQ(wd, 5);
    EXPECT_EQ(theDateUtil.Weekday(1, 1, 1600), 5);
    EXPECT_EQ(theDateUtil.Weekday(1, 1, 2000), 5);
    EXPECT_EQ(theDateUtil.Weekday(21, 12, 2026), 0);

    int doy = -1;
    EXPECT_EQ(theDateUtil.YearOfDayNumber(0, doy), 1600);
    EXPECT_EQ(doy, 1);
    EXPECT_EQ(theDateUtil.YearOfDayNumber(366, doy), 1601);
    EXPECT_EQ(doy, 1);
    // The day of the year counts from 1, and 1600 is a leap year, so day number 365 is still its
    // day 366.
    EXPECT_EQ(theDateUtil.YearOfDayNumber(365, doy), 1600);
    EXPECT_EQ(doy, 366);

    // Days beyond a month's end count on: 29 February 1900 is 1 March 1900, and month 13
    // is January of the next year.
    EXPECT_EQ(theDateUtil.ToDayNumber(29, 2, 1900), theDateUtil.ToDayNumber(1, 3, 1900));
    EXPECT_EQ(theDateUtil.ToDayNumber(32, 1, 2001), theDateUtil.ToDayNumber(1, 2, 2001));
    EXPECT_EQ(theDateUtil.ToDayNumber(1, 13, 2000), theDateUtil.ToDayNumber(1, 1, 2001));
    // Month 27 is 24 months after month 3, hence March two years later.
    EXPECT_EQ(theDateUtil.ToDayNumber(1, 27, 2000), theDateUtil.ToDayNumber(1, 3, 2002));
    // Out of 32 bits is no date.
    EXPECT_EQ(theDateUtil.ToDayNumber(0, 1, 1600), 0xFFFFFFFFu);
    EXPECT_EQ(theDateUtil.ToDayNumber(1, 1, 2000000000), 0xFFFFFFFFu);
    // A year before 1600 gives 0 here, unlike the day just before the count begins, which gives
    // 0xFFFFFFFF.
    EXPECT_EQ(theDateUtil.ToDayNumber(1, 1, 1500), 0u);
}

TEST(DateUtil, AgreesWithTheCalendarOverTheWholeRange)
{
    // The step of 997 leaves a remainder of 3 when divided by 7, so successive samples pass
    // through the different weekdays as well as through months and years.
    for (std::uint32_t n = 0; n < CDateUtil::kNoDateFrom; n += 997) {
        const QDate q = QDate::fromJulianDay(kJulian1600 + n);
        int wd = -1;
        const Ymd d = fromDay(n, &wd);
        ASSERT_EQ(d, (Ymd{q.day(), q.month(), q.year()})) << n;
        // Qt numbers Monday to Sunday 1 to 7, this helper 0 to 6.
        ASSERT_EQ(wd, q.dayOfWeek() - 1) << n;
        ASSERT_EQ(theDateUtil.Weekday(d.day, d.month, d.year), wd) << n;
        ASSERT_EQ(theDateUtil.ToDayNumber(d.day, d.month, d.year), n) << n;
        int doy = 0;
        ASSERT_EQ(theDateUtil.YearOfDayNumber(n, doy), q.year());
        ASSERT_EQ(doy, q.dayOfYear());
    }
}

TEST(DateUtil, NoDateStaysNoDate)
{
    // 1000000 is refused, while 999999 still formats as a date in the next test. 0x80000000 would
    // turn negative if it were handled as a signed int.
    for (std::uint32_t n : {0xFFFFFFFFu, 1000000u, 0x80000000u}) {
        int doy = -1;
        EXPECT_EQ(theDateUtil.YearOfDayNumber(n, doy), 0) << n;
        EXPECT_EQ(doy, 0);
        int wd = -1;
        EXPECT_EQ(fromDay(n, &wd), (Ymd{0, 0, 0}));
        EXPECT_EQ(wd, 0);
        Ymd s{-1, -1, -1};
        theDateUtil.SplitDayNumber(s.day, s.month, s.year, n);
        EXPECT_EQ(s, (Ymd{0, 0, 0}));
        EXPECT_EQ(theDateUtil.FormatDate(n), "");
        EXPECT_EQ(theDateUtil.FormatDateShort(n), "");
        EXPECT_EQ(theDateUtil.FormatDateLong(n), "");
    }
    // Day 0 is treated in two ways: FromDayNumber returns 1 January 1600 for it, but
    // SplitDayNumber and FormatDate take it for no date.
    Ymd s{-1, -1, -1};
    theDateUtil.SplitDayNumber(s.day, s.month, s.year, 0);
    EXPECT_EQ(s, (Ymd{0, 0, 0}));
    EXPECT_EQ(theDateUtil.FormatDate(0), "");
}

TEST(DateUtil, FormatsDayNumbers)
{
    EXPECT_EQ(theDateUtil.FormatDate(1), "02.01.1600");
    EXPECT_EQ(theDateUtil.FormatDate(146097), "01.01.2000");
    EXPECT_EQ(theDateUtil.FormatDateShort(146097), "01.01.00");
    EXPECT_EQ(theDateUtil.FormatDateShort(1), "02.01.00");
    EXPECT_EQ(theDateUtil.FormatDate(999999), "27.11.4337");
    EXPECT_EQ(theDateUtil.FormatDateLong(146097), "Sa, 01.Jan.2000");
    // 1 January plus 31 + 29 days is 1 March, since 2000 is a leap year, and 5 more make it 6
    // March.
    EXPECT_EQ(theDateUtil.FormatDateLong(146097 + 31 + 29 + 5), "Mo, 06.Mrz.2000");

    // The start-up texts replace the German names; short names are padded to the field
    // widths and longer ones printed whole.
    const auto weekdays = WeekdayNames;
    const auto months = MonthNames;
    WeekdayNames = {"Lu", "Ma", "Me", "Je", "Ve", "Sa", "Di"};
    MonthNames[3] = "Mars";
    MonthNames[1] = "J";
    WeekdayNames[5] = "S";
    EXPECT_EQ(theDateUtil.FormatDateLong(146097 + 31 + 29 + 5), "Lu, 06.Mars.2000");
    EXPECT_EQ(theDateUtil.FormatDateLong(146097), " S, 01.  J.2000");
    // The name tables are global; without this the changed words would reach the tests that run
    // later.
    WeekdayNames = weekdays;
    MonthNames = months;
}

TEST(DateUtil, CalendarRules)
{
    struct Leap {
        int year;
        bool leap;
    };
    for (const Leap& c : {Leap{1900, false}, Leap{2000, true}, Leap{2004, true}, Leap{2001, false}, Leap{1600, true}})
        EXPECT_EQ(theDateUtil.IsLeapYear(c.year), c.leap) << c.year;

    EXPECT_EQ(theDateUtil.DaysInMonth(2, 1900), 28);
    EXPECT_EQ(theDateUtil.DaysInMonth(2, 2000), 29);
    EXPECT_EQ(theDateUtil.DaysInMonth(4, 2000), 30);
    // A month outside 1 to 12 counts as having 31 days.
    EXPECT_EQ(theDateUtil.DaysInMonth(13, 2000), 31);
    EXPECT_EQ(theDateUtil.DaysInMonth(0, 2000), 31);

    EXPECT_EQ(theDateUtil.DayOfYear(31, 12, 2000), 366);
    EXPECT_EQ(theDateUtil.DayOfYear(1, 3, 2001), 60);
    EXPECT_EQ(theDateUtil.DayOfYear(5, 0, 2001), 5);

    struct Roll {
        int year, dayOfYear;
        Ymd want;
    };
    // Day 0 is the last day of the previous year and negative days go on backwards: in 2001, day 0
    // is day 366 of 2000, so day -365 is day 1 of 2000.
    const Roll rolls[] = {
        {2000, 60, {29, 2, 2000}},  {2000, 0, {31, 12, 1999}}, {2000, 367, {1, 1, 2001}},
        {2001, -365, {1, 1, 2000}}, {2000, 366, {31, 12, 2000}},
        {2000, 1000000, {27, 11, 4737}}, {2000, -1000000, {2, 2, -738}},
    };
    for (const Roll& r : rolls) {
        Ymd d;
        theDateUtil.YearDayToDate(d.day, d.month, d.year, r.year, r.dayOfYear);
        EXPECT_EQ(d, r.want) << r.year << '/' << r.dayOfYear;
    }

    int h = 0, m = 0;
    theDateUtil.SplitMinutes(h, m, 125);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(m, 5);
    // Both parts truncate towards zero and keep the sign: -61 is -1 hour and -1 minute, not -2
    // hours and 59 minutes.
    theDateUtil.SplitMinutes(h, m, -61);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(m, -1);
}

TEST(DateUtil, NextDayWrapsTwoDigitYears)
{
    struct Case {
        Ymd from, to;
    };
    // Year 99 turns to 0, but 999 and 1999 carry on to 1000 and 2000, so the wrap is tied to
    // two-digit years.
    const Case cases[] = {
        {{31, 12, 99}, {1, 1, 0}},        {{31, 12, 1999}, {1, 1, 2000}},
        {{28, 2, 2000}, {29, 2, 2000}},   {{28, 2, 1900}, {1, 3, 1900}},
        {{29, 2, 2000}, {1, 3, 2000}},    {{30, 4, 21}, {1, 5, 21}},
        {{15, 6, 500}, {16, 6, 500}},     {{31, 12, 500}, {1, 1, 501}},
        {{31, 12, 999}, {1, 1, 1000}},
    };
    for (const Case& c : cases) {
        Ymd d = c.from;
        theDateUtil.NextDay(d.day, d.month, d.year);
        EXPECT_EQ(d, c.to) << c.from;
    }
}

TEST_F(LocalDate, ParsesDatesToLocalMidnight)
{
    // Midnight UTC on that day is 946684800. Paris is an hour ahead in winter, so its midnight
    // comes 3600 seconds earlier; in summer, as for 1.7.2021 below, it is 7200.
    const std::int64_t y2000 = platform::fromLocalTime(2000, 1, 1);
    ASSERT_EQ(y2000, 946681200); // TZ=Europe/Paris
    struct Case {
        const char* text;
        std::int64_t want;
    };
    // A # anywhere, a zero day or month, or a missing month gives 0, while text after a complete
    // date is ignored. Two-digit years up to 39 belong to 2000 and 40 already to 1900; a date
    // without a year is taken in 2000.
    const Case cases[] = {
        {"", 0},
        {"#", 0},
        {"01.01.2000#", 0},
        {"0.5.2000", 0},
        {"5.0.2000", 0},
        {"abc", 0},
        {"5", 0},
        {"01.01.2000", 946681200},
        {" 1.1.2000 and more", 946681200},
        {"1.7.2021", 1625090400}, // summer time
        {"1.1.39", platform::fromLocalTime(2039, 1, 1)},
        {"1.1.07", platform::fromLocalTime(2007, 1, 1)},
        {"1.1.85", platform::fromLocalTime(1985, 1, 1)},
        {"15.8", platform::fromLocalTime(2000, 8, 15)},
        {"1.1.1940", platform::fromLocalTime(1940, 1, 1)},
        {"1. 1.2000", 946681200},
        {"1 .1.2000", 0},          // a literal dot must follow at once: month not read
    };
    for (const Case& c : cases)
        EXPECT_EQ(theDateUtil.ParseDateToTime(c.text), c.want) << '"' << c.text << '"';

    // 40 is 1940, before 1970: a negative time, which callers take for no date.
    const std::int64_t t1940 = theDateUtil.ParseDateToTime("1.1.40");
    EXPECT_LT(t1940, 0);
    platform::LocalTime lt;
    ASSERT_TRUE(platform::toLocalTime(t1940, lt));
    EXPECT_EQ(lt.year, 1940);
    // Numbers out of range neither crash nor wrap into a date.
    EXPECT_LE(theDateUtil.ParseDateToTime("99999999999.99999999999.99999999999"), 0);
}

TEST_F(LocalDate, FormatsTimeValues)
{
    std::string s = "old";
    theDateUtil.FormatTimeDate(946681200, s);
    EXPECT_EQ(s, "01.01.2000");
    // One second before local midnight has to give the previous day.
    theDateUtil.FormatTimeDate(946681200 - 1, s);
    EXPECT_EQ(s, "31.12.1999");
    for (std::int64_t t : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-86400}}) {
        s = "old";
        theDateUtil.FormatTimeDate(t, s);
        EXPECT_EQ(s, "") << t;
        char buf[16] = "old";
        theDateUtil.FormatTimeDateBuf(t, buf, sizeof buf);
        EXPECT_STREQ(buf, "") << t;
    }
    char buf[16];
    theDateUtil.FormatTimeDateBuf(1625090400, buf, sizeof buf);
    EXPECT_STREQ(buf, "01.07.2021");
    // Five bytes leave room for four characters and the terminating zero, so the text is cut and
    // not written past the buffer.
    char small[5];
    theDateUtil.FormatTimeDateBuf(1625090400, small, sizeof small);
    EXPECT_STREQ(small, "01.0");
}

TEST_F(LocalDate, TodayComesFromTheClock)
{
    platform::Clock::setFixed(946684800 + 3661); // 02:01:01 local on 1 January 2000
    std::string today;
    theDateUtil.FormatToday(today);
    EXPECT_EQ(today, "01.01.2000");
    int d = 0, m = 0, y = 0;
    theDateUtil.GetToday(&d, &m, &y);
    EXPECT_EQ((Ymd{d, m, y}), (Ymd{1, 1, 2000}));
    // Parts the caller does not need may be passed as null.
    theDateUtil.GetToday(nullptr, nullptr, &y);
    EXPECT_EQ(y, 2000);
    EXPECT_EQ(theDateUtil.SecondsSinceMidnight(), 2 * 3600 + 61);
    platform::Clock::clearFixed();
}
