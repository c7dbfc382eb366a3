/*
 * Converts dates to day numbers and back through a count that starts on 1 March and runs in eras
 * of 400 years; kDay0 shifts that count so that 1 January 1600 is day 0. dayNumberOf and
 * calendarDateOf undo each other for real dates, and dayOfYearOf is built from both.
 */
#include "platform/base/DayCalendar.h"

namespace platform {

namespace {

// C++ division truncates toward zero, which would put years before 0 in the wrong era: -1 / 400 is
// 0, but this gives -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days from 1 March of year 0 of the era counting: the usual civil-from-days construction,
// with years starting in March so that the leap day ends a year.
std::int64_t daysFromMarchEpoch(std::int64_t y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;                                // 0 .. 399
    const std::int64_t mp = (m + 9) % 12;                                  // March = 0
    // The days before month mp come from whole-number division: mp 1 (April) gives 155 / 5 = 31,
    // mp 2 (May) gives 308 / 5 = 61.
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;                   // 0 .. 365
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;       // 0 .. 146096
    return era * kDaysPer400Years + doe;
}

const std::int64_t kDay0 = daysFromMarchEpoch(1600, 1, 1);

} // namespace

bool isLeapYear(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, std::int64_t year)
{
    static constexpr signed char kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return kLengths[month - 1];
}

std::int64_t dayNumberOf(std::int64_t year, int month, int day)
{
    return daysFromMarchEpoch(year, month, 1) - kDay0 + (day - 1);
}

CalendarDate calendarDateOf(std::int64_t dayNumber)
{
    const std::int64_t z = dayNumber + kDay0;
    const std::int64_t era = floorDiv(z, kDaysPer400Years);
    const std::int64_t doe = z - era * kDaysPer400Years;
    // Leap days are taken out before dividing by 365. The last term counts only on an era's final
    // day: for 29 February 1600, doe is 146096 and 145999 / 365 gives 399, where 146000 would give
    // 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CalendarDate date;
    date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = yoe + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int weekdayOf(std::int64_t dayNumber)
{
    // The remainder can be negative: day -7 gives -1, which becomes 6.
    const std::int64_t r = (dayNumber + 6) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}

int dayOfYearOf(std::int64_t dayNumber)
{
    const CalendarDate date = calendarDateOf(dayNumber);
    return static_cast<int>(dayNumber - dayNumberOf(date.year, 1, 1) + 1);
}

} // namespace platform
