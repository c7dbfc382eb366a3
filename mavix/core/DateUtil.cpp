/*
 * Converts between day numbers, calendar dates, display texts and local time values. The calendar
 * arithmetic rests on the platform day functions, to which the class adds range checks, saturation
 * and text formats. The day-number formatters first turn away numbers that are no date and then go
 * through FromDayNumber. Time values take a separate path through the platform's local-time
 * conversion. The class has no data members, but FormatDateLong reads the replaceable name tables.
 */
#include "mavix/core/DateUtil.h"

#include "platform/base/Clock.h"
#include "platform/base/DayCalendar.h"
#include "platform/base/Decimal.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

std::array<std::string, 7> WeekdayNames = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
std::array<std::string, 13> MonthNames = {"",    "Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                          "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

CDateUtil theDateUtil;

namespace {

bool leap(std::int64_t y)
{
    return platform::isLeapYear(y);
}

// Day of the year, with months beyond 12 counting on into the following years.
std::int64_t dayOfYear64(std::int64_t d, std::int64_t m, std::int64_t y)
{
    // Month 14 of 2001 gives fullYears 1 and rest 1, which is February 2002; its first day is day
    // 397 counted from 1 January 2001.
    if (m <= 1)
        return d;
    const std::int64_t fullYears = (m - 1) / 12;
    const std::int64_t rest = (m - 1) % 12;
    return platform::dayNumberOf(y + fullYears, static_cast<int>(rest) + 1, static_cast<int>(d))
        - platform::dayNumberOf(y, 1, 1) + 1;
}

int clampToInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

std::string formatDayMonthYear(int day, int month, int year)
{
    // Three ints of at most 11 characters, two dots and the terminator need 36 bytes, so the text
    // is never cut.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", day, month, year);
    return buf;
}

// A name right-aligned in a field of at least width characters, as "%*s" gives it.
std::string padLeft(const std::string& text, std::size_t width)
{
    if (text.size() >= width)
        return text;
    return std::string(width - text.size(), ' ') + text;
}

// One "%d" of scanf, saturating at the int range.
bool scanInt(const std::string& text, std::size_t& pos, int& out)
{
    std::int64_t value = 0;
    if (!platform::scanDecimal(text, pos, value))
        return false;
    out = clampToInt(value);
    return true;
}

} // namespace

std::string CDateUtil::FormatDateLong(std::uint32_t n) const
{
    if (!IsValidDayNumber(n))
        return {};
    int day = 0, month = 0, year = 0;
    // The returned weekday counts from Monday as 0, so it indexes WeekdayNames directly.
    const int weekday = FromDayNumber(day, month, year, n);
    char buf[48];
    std::snprintf(buf, sizeof buf, ", %02d.", day);
    // Names are joined as strings because their replacements can have any length; buf holds only
    // the digits and punctuation.
    std::string text = padLeft(WeekdayNames[static_cast<std::size_t>(weekday)], 2) + buf;
    text += padLeft(MonthNames[static_cast<std::size_t>(month)], 3);
    std::snprintf(buf, sizeof buf, ".%04d", year);
    return text + buf;
}

std::string CDateUtil::FormatDateShort(std::uint32_t n) const
{
    if (!IsValidDayNumber(n))
        return {};
    int day = 0, month = 0, year = 0;
    FromDayNumber(day, month, year, n);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", day, month, year % 100);
    return buf;
}

std::string CDateUtil::FormatDate(std::uint32_t n) const
{
    if (!IsValidDayNumber(n))
        return {};
    int day = 0, month = 0, year = 0;
    FromDayNumber(day, month, year, n);
    return formatDayMonthYear(day, month, year);
}

void CDateUtil::SplitDayNumber(int& day, int& month, int& year, std::uint32_t n) const
{
    // Stricter than FromDayNumber, which accepts 0 as 1 January 1600; here 0 means no date.
    if (!IsValidDayNumber(n)) {
        day = month = year = 0;
        return;
    }
    FromDayNumber(day, month, year, n);
}

bool CDateUtil::IsLeapYear(int year) const
{
    return leap(year);
}

int CDateUtil::DayOfYear(int day, int month, int year) const
{
    return clampToInt(dayOfYear64(day, month, year));
}

void CDateUtil::YearDayToDate(int& day, int& month, int& year, int yearOfDate, int dayOfYear) const
{
    // Day 1 is 1 January, hence the -1. Day 0 gives 31 December of the year before, and day 366 of
    // 2001 gives 1 January 2002.
    const platform::CalendarDate date =
        platform::calendarDateOf(platform::dayNumberOf(yearOfDate, 1, 1) + dayOfYear - 1);
    day = date.day;
    month = date.month;
    year = clampToInt(date.year);
}

int CDateUtil::Weekday(int day, int month, int year) const
{
    // Worked for 1 January 2000: 1 + 4 + 499 + 730000 - 19 - 366 = 730119, which leaves 5 after
    // division by 7, a Saturday.
    const std::int64_t y = year;
    // Integer division truncating toward zero, as the rule is written.
    const std::int64_t v = dayOfYear64(day, month, year) + (y - 1) / 400 + (y - 1) / 4 + 365 * y
        - (y - 1) / 100 - 366;
    // The remainder takes the sign of v, so a negative one is moved up into 0 to 6.
    const std::int64_t r = v % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}

int CDateUtil::YearOfDayNumber(std::uint32_t n, int& dayOfYear) const
{
    // Day number 0 passes this test and yields 1600 with day 1. Below the limit the year stays
    // under 4400, so the cast to int loses nothing.
    if (n >= kNoDateFrom) {
        dayOfYear = 0;
        return 0;
    }
    dayOfYear = platform::dayOfYearOf(n);
    return static_cast<int>(platform::calendarDateOf(n).year);
}

void CDateUtil::SplitMinutes(int& hours, int& minutes, int totalMinutes) const
{
    // Division truncates toward zero, so both parts of a negative total are negative or zero: -90
    // gives -1 and -30.
    hours = totalMinutes / 60;
    minutes = totalMinutes % 60;
}

int CDateUtil::FromDayNumber(int& day, int& month, int& year, std::uint32_t n) const
{
    if (n >= kNoDateFrom) {
        day = month = year = 0;
        return 0;
    }
    const platform::CalendarDate date = platform::calendarDateOf(n);
    day = date.day;
    month = date.month;
    year = static_cast<int>(date.year);
    // 0 = Monday .. 6 = Sunday.
    return (platform::weekdayOf(n) + 6) % 7;
}

std::uint32_t CDateUtil::ToDayNumber(int day, int month, int year) const
{
    // The base for 1600 is 0, which makes 1 January 1600 day 0. As 1600 is a leap year, 1 January
    // 1601 is 366.
    const std::int64_t years = year > 1600 ? platform::dayNumberOf(year, 1, 1) : 0;
    const std::int64_t n = years + dayOfYear64(day, month, year) - 1;
    // A date too far out for 32 bits is no date.
    if (n < 0 || n > static_cast<std::int64_t>(UINT32_MAX))
        return UINT32_MAX;
    return static_cast<std::uint32_t>(n);
}

void CDateUtil::FormatTimeDate(std::int64_t t, std::string& out) const
{
    out.clear();
    platform::LocalTime lt;
    if (t <= 0 || !platform::toLocalTime(t, lt))
        return;
    out = formatDayMonthYear(lt.day, lt.month, lt.year);
}

void CDateUtil::FormatTimeDateBuf(std::int64_t t, char* buf, std::size_t size) const
{
    if (buf == nullptr || size == 0)
        return;
    std::string text;
    FormatTimeDate(t, text);
    // One byte is kept for the terminator, which string::copy does not write. A size of 5 turns
    // "01.01.2000" into "01.0".
    const std::size_t n = std::min(text.size(), size - 1);
    text.copy(buf, n);
    buf[n] = '\0';
}

std::int64_t CDateUtil::ParseDateToTime(const std::string& text) const
{
    if (text.empty() || text.find('#') != std::string::npos)
        return 0;
    // Reading stops at the first missing number or dot and leaves the remaining fields 0. Thus
    // "5.3" has year 0, which becomes 2000 below.
    int fields[3] = {0, 0, 0};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != '.')
                break;
            ++pos;
        }
        if (!scanInt(text, pos, fields[i]))
            break;
    }
    const int day = fields[0];
    const int month = fields[1];
    int year = fields[2];
    // The century changes at 40: 39 becomes 2039 and 40 becomes 1940.
    if (year < 1900)
        year = year < 40 ? year + 2000 : year + 1900;
    if (day == 0 || month == 0)
        return 0;
    return platform::fromLocalTime(year, month, day);
}

void CDateUtil::FormatToday(std::string& out) const
{
    const platform::LocalTime lt = platform::localNow();
    out = formatDayMonthYear(lt.day, lt.month, lt.year);
}

void CDateUtil::GetToday(int* day, int* month, int* year) const
{
    // One clock reading serves all three parts, so they belong to the same day even around
    // midnight.
    const platform::LocalTime lt = platform::localNow();
    if (day != nullptr)
        *day = lt.day;
    if (month != nullptr)
        *month = lt.month;
    if (year != nullptr)
        *year = lt.year;
}

int CDateUtil::SecondsSinceMidnight() const
{
    // This is wall-clock time; on a day with a clock change it differs from the seconds really
    // elapsed.
    const platform::LocalTime lt = platform::localNow();
    return lt.hour * 3600 + lt.minute * 60 + lt.second;
}

int CDateUtil::DaysInMonth(int month, int year) const
{
    if (month == 2)
        return leap(year) ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return 31;
}

void CDateUtil::NextDay(int& day, int& month, int& year) const
{
    // A year below 1000 is taken for a two-digit one: it wraps from 99 to 0.
    const bool shortYear = year < 1000;
    // A day already past the month's end also moves on to the first of the next month, so 31 April
    // becomes 1 May.
    if (day < DaysInMonth(month, year)) {
        ++day;
        return;
    }
    day = 1;
    if (month < 12) {
        ++month;
        return;
    }
    month = 1;
    // Adding to INT_MAX would overflow a signed int, so that year stays as it is.
    if (year < INT_MAX)
        ++year;
    if (shortYear && year == 100)
        year = 0;
}
