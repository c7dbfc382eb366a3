#include "mavix/core/DateUtil.h"

#include "platform/base/Clock.h"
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

// Month lengths, row 0 for common years, row 1 for leap years.
constexpr signed char kMonthLengths[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

constexpr std::int64_t kDaysPer400Years = 146097;

bool leap(std::int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int yearLength(std::int64_t y)
{
    return leap(y) ? 366 : 365;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days of the years 1 .. y-1 counted from any fixed origin: the difference of two values
// is the number of days between the starts of two years.
std::int64_t daysBeforeYear(std::int64_t y)
{
    const std::int64_t p = y - 1;
    return 365 * p + floorDiv(p, 4) - floorDiv(p, 100) + floorDiv(p, 400);
}

// Day of the year, with months beyond 12 counting on into the following years.
std::int64_t dayOfYear64(std::int64_t d, std::int64_t m, std::int64_t y)
{
    std::int64_t total = d;
    if (m <= 1)
        return total;
    const std::int64_t fullYears = (m - 1) / 12;
    total += daysBeforeYear(y + fullYears) - daysBeforeYear(y);
    const std::int64_t rest = (m - 1) % 12;
    const signed char* row = kMonthLengths[leap(y + fullYears) ? 1 : 0];
    for (std::int64_t i = 0; i < rest; ++i)
        total += row[i];
    return total;
}

int clampToInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

std::string formatDayMonthYear(int day, int month, int year)
{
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
    const int weekday = FromDayNumber(day, month, year, n);
    char buf[48];
    std::snprintf(buf, sizeof buf, ", %02d.", day);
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
    std::int64_t y = yearOfDate;
    std::int64_t d = dayOfYear;
    // Whole 400-year cycles first, so that far-off days take no long walk.
    if (d < 1) {
        const std::int64_t cycles = (-d) / kDaysPer400Years + 1;
        y -= 400 * cycles;
        d += kDaysPer400Years * cycles;
    }
    if (d > kDaysPer400Years) {
        const std::int64_t cycles = (d - 1) / kDaysPer400Years;
        y += 400 * cycles;
        d -= kDaysPer400Years * cycles;
    }
    while (d < 1) {
        --y;
        d += yearLength(y);
    }
    int m = 1;
    for (;;) {
        const signed char* row = kMonthLengths[leap(y) ? 1 : 0];
        m = 1;
        while (m <= 12 && d > row[m - 1]) {
            d -= row[m - 1];
            ++m;
        }
        if (m <= 12)
            break;
        ++y;
    }
    day = static_cast<int>(d);
    month = m;
    year = clampToInt(y);
}

int CDateUtil::Weekday(int day, int month, int year) const
{
    const std::int64_t y = year;
    // Integer division truncating toward zero, as the rule is written.
    const std::int64_t v = dayOfYear64(day, month, year) + (y - 1) / 400 + (y - 1) / 4 + 365 * y
        - (y - 1) / 100 - 366;
    const std::int64_t r = v % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}

int CDateUtil::YearOfDayNumber(std::uint32_t n, int& dayOfYear) const
{
    if (n >= kNoDateFrom) {
        dayOfYear = 0;
        return 0;
    }
    std::uint32_t total = 0;
    int year = 1600;
    for (;; ++year) {
        total += static_cast<std::uint32_t>(yearLength(year));
        if (total > n)
            break;
    }
    dayOfYear = static_cast<int>(static_cast<std::uint32_t>(yearLength(year)) - total + n + 1);
    return year;
}

void CDateUtil::SplitMinutes(int& hours, int& minutes, int totalMinutes) const
{
    hours = totalMinutes / 60;
    minutes = totalMinutes % 60;
}

int CDateUtil::FromDayNumber(int& day, int& month, int& year, std::uint32_t n) const
{
    if (n >= kNoDateFrom) {
        day = month = year = 0;
        return 0;
    }
    int dayOfYear = 0;
    const int y = YearOfDayNumber(n, dayOfYear);
    YearDayToDate(day, month, year, y, dayOfYear);
    return Weekday(day, month, year);
}

std::uint32_t CDateUtil::ToDayNumber(int day, int month, int year) const
{
    const std::int64_t years = year > 1600 ? daysBeforeYear(year) - daysBeforeYear(1600) : 0;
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
    const std::size_t n = std::min(text.size(), size - 1);
    text.copy(buf, n);
    buf[n] = '\0';
}

std::int64_t CDateUtil::ParseDateToTime(const std::string& text) const
{
    if (text.empty() || text.find('#') != std::string::npos)
        return 0;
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
    if (year < INT_MAX)
        ++year;
    if (shortYear && year == 100)
        year = 0;
}
