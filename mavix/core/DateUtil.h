#pragma once
// Dates: day numbers (days since 1 January 1600, the stored form of dive dates), calendar
// dates, texts and local times.
//
// A day number shows as a date only when 0 < n < 1000000; 0 and every larger number
// (0xFFFFFFFF is the date of a cleared dive) are "no date".

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Weekday names, 0 = Monday .. 6 = Sunday, and month names, 1-12 (0 is ""), in Windows-1252.
// They start in German and are replaced by the string-table texts at start-up.
extern std::array<std::string, 7> WeekdayNames;
extern std::array<std::string, 13> MonthNames;

class CDateUtil {
public:
    virtual ~CDateUtil() = default;

    // The first day number that is no longer a date.
    static constexpr std::uint32_t kNoDateFrom = 1000000;
    static bool IsValidDayNumber(std::uint32_t n) { return n > 0 && n < kNoDateFrom; }

    // "Sa, 01.Jan.2000"; "" when not a valid day number.
    std::string FormatDateLong(std::uint32_t n) const;
    // "01.01.00"; "" when not valid.
    std::string FormatDateShort(std::uint32_t n) const;
    // "01.01.2000"; "" when not valid.
    std::string FormatDate(std::uint32_t n) const;
    // The date; all three 0 when not valid.
    void SplitDayNumber(int& day, int& month, int& year, std::uint32_t n) const;

    bool IsLeapYear(int year) const;
    int DayOfYear(int day, int month, int year) const;
    // The calendar date of a day of the year, rolling over year ends in both directions.
    void YearDayToDate(int& day, int& month, int& year, int yearOfDate, int dayOfYear) const;
    // 0 = Monday .. 6 = Sunday.
    int Weekday(int day, int month, int year) const;
    // The year of a day number and the day of that year (1-based). A day number from
    // 1000000 up gives year 0 and day 0.
    int YearOfDayNumber(std::uint32_t n, int& dayOfYear) const;
    void SplitMinutes(int& hours, int& minutes, int totalMinutes) const;
    // The date of a day number; returns its weekday. A day number from 1000000 up gives
    // 0.0.0 and weekday 0.
    int FromDayNumber(int& day, int& month, int& year, std::uint32_t n) const;
    // No part of the date is checked: days beyond a month's end count on.
    std::uint32_t ToDayNumber(int day, int month, int year) const;

    // "%02d.%02d.%04d" of the local date of a time value; "" for 0 or less.
    void FormatTimeDate(std::int64_t t, std::string& out) const;
    // The same into a buffer of the given size (always terminated when size > 0).
    void FormatTimeDateBuf(std::int64_t t, char* buf, std::size_t size) const;
    // The time value of local midnight of a "d.m.y" text; 0 when no date. A date the
    // local-time conversion cannot represent gives its failure value (-1); callers treat
    // every value of 0 or less as no date. Dates before 1970 give negative values.
    std::int64_t ParseDateToTime(const std::string& text) const;
    // Today's local date as "%02d.%02d.%04d".
    void FormatToday(std::string& out) const;
    void GetToday(int* day, int* month = nullptr, int* year = nullptr) const;
    int SecondsSinceMidnight() const;
    int DaysInMonth(int month, int year) const;
    // The following day; two-digit years wrap from 99 to 0.
    void NextDay(int& day, int& month, int& year) const;
};

extern CDateUtil theDateUtil;
