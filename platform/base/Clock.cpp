/*
 * Supplies wall time, its conversion to and from local fields, and a steady counter for measuring
 * durations. Two atomics hold an optional fixed time, which now() and thus localNow() follow; the
 * steady counter ignores it.
 */
#include "platform/base/Clock.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <ctime>

namespace platform {

namespace {

std::atomic<bool> g_fixed{false};
std::atomic<std::int64_t> g_fixedValue{0};

} // namespace

std::int64_t Clock::now()
{
    if (g_fixed.load())
        return g_fixedValue.load();
    return static_cast<std::int64_t>(std::time(nullptr));
}

void Clock::setFixed(std::int64_t secondsSince1970)
{
    // The value is stored before the flag, so a thread that sees the flag set cannot read the
    // value from before this call.
    g_fixedValue.store(secondsSince1970);
    g_fixed.store(true);
}

void Clock::clearFixed()
{
    g_fixed.store(false);
}

bool Clock::isFixed()
{
    return g_fixed.load();
}

bool toLocalTime(std::int64_t secondsSince1970, LocalTime& out)
{
    const std::time_t t = static_cast<std::time_t>(secondsSince1970);
    // Refuses a time that a narrower time_t would have altered.
    if (static_cast<std::int64_t>(t) != secondsSince1970)
        return false;
    // localtime_r need not reread TZ by itself, so a changed zone is picked up here.
    tzset();
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr)
        return false;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.weekday = tm.tm_wday;
    out.yearDay = tm.tm_yday;
    out.dst = tm.tm_isdst > 0;
    return true;
}

LocalTime localNow()
{
    LocalTime lt;
    // If the conversion fails, every field keeps its default of zero.
    toLocalTime(Clock::now(), lt);
    return lt;
}

std::int64_t fromLocalTime(int year, int month, int day, int hour, int minute, int second)
{
    // tm counts years from 1900 and months from 0; a field that cannot be carried there
    // is not a time.
    const std::int64_t tmYear = static_cast<std::int64_t>(year) - 1900;
    const std::int64_t tmMonth = static_cast<std::int64_t>(month) - 1;
    if (tmYear < INT_MIN || tmMonth < INT_MIN)
        return -1;
    std::tm tm{};
    tm.tm_year = static_cast<int>(tmYear);
    tm.tm_mon = static_cast<int>(tmMonth);
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    // The error value -1 is also the valid time one second before 1970 UTC.
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::int64_t monotonicMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace platform
