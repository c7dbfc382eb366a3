#pragma once
// The day-number calendar of the dive records: days counted from 1 January 1600 (day 0),
// on the proleptic Gregorian calendar, in both directions and for any year.

#include <cstdint>

namespace platform {

inline constexpr std::int64_t kDaysPer400Years = 146097;

bool isLeapYear(std::int64_t year);

// Days of a month 1-12 (0 for any other month).
int daysInMonth(int month, std::int64_t year);

// The day number of a date. The month must be 1-12; the day counts on from the first of
// the month, so day 0 is the last day of the month before and day 32 of January is
// 1 February.
std::int64_t dayNumberOf(std::int64_t year, int month, int day);

struct CalendarDate {
    std::int64_t year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31

    bool operator==(const CalendarDate&) const = default;
};

// The date of a day number.
CalendarDate calendarDateOf(std::int64_t dayNumber);

// 0 = Sunday .. 6 = Saturday (day 0 was a Saturday).
int weekdayOf(std::int64_t dayNumber);

// Day of the year, 1 for 1 January.
int dayOfYearOf(std::int64_t dayNumber);

} // namespace platform
