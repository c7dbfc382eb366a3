#pragma once
// The wall clock, local time and the monotonic clock.
//
// Every reading of "now" goes through Clock::now, which tests can fix at a given moment.
// Local-time conversions go through the C library and so follow TZ. Time-outs use the
// monotonic clock, which no setting moves.

#include <cstdint>

namespace platform {

class Clock {
public:
    // Seconds since 1 January 1970 UTC: the fixed value when one is set, else the system's.
    static std::int64_t now();
    static void setFixed(std::int64_t secondsSince1970);
    static void clearFixed();
    static bool isFixed();
};

// A broken-down local time. month is 1-12, weekday 0 = Sunday .. 6 = Saturday,
// yearDay 0-365.
struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;
    int yearDay = 0;
    bool dst = false;
};

// The local time of a time value; false when the system cannot convert it.
bool toLocalTime(std::int64_t secondsSince1970, LocalTime& out);

// The local time of Clock::now.
LocalTime localNow();

// The time value of a local date and time, daylight saving decided by the system (the
// fields are normalised as mktime does). Returns the system's value, which is -1 when the
// time cannot be represented.
std::int64_t fromLocalTime(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0);

// Milliseconds of a monotonic clock with an arbitrary origin, for time-outs.
std::int64_t monotonicMilliseconds();

} // namespace platform
