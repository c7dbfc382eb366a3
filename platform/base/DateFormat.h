#pragma once
// Dates and times as the desktop shows them: the short date format of the system profile
// (section "Intl", key "sShortDate", for instance "dd.MM.yyyy", "M/d/yy" or "yyyy-MM-dd"),
// texts of day numbers (platform/base/DayCalendar.h) and back, and a 24-hour time.
//
// A format is read as fields and literal characters: d (day), dd (day, two digits), M (month),
// MM (two digits; MMM and longer count as MM), y and yy (year, two digits), yyy and longer
// (year, four digits); day and year letters are taken in either case, 'm' counts as 'M'; a
// text in single quotes is literal. The first character that is not a field letter is the
// separator between the numbers of a typed date.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The value of sShortDate in the system profile as it stands; empty when it is missing.
std::string profileShortDatePattern();

// The short date format in use: the one set by setShortDateFormat, else the profile's,
// else "dd.MM.yyyy" (also when the profile's has no day or month field). Read once from
// the profile and kept, as the desktop's settings were at program start.
std::string shortDateFormat();
// Replaces the format in use for the rest of the run; an empty text returns to the
// profile's (read again).
void setShortDateFormat(const std::string& format);

// The time format: always 24 hours, "hh:mm:ss".
std::string timeFormat();
// "13:05:09".
std::string timeText(int hour, int minute, int second);
// The current local time as timeText shows it.
std::string timeTextNow();

// The day number of today's local date.
std::int32_t todayDayNumber();

// The first and the last day number a date text may stand for.
inline constexpr std::int32_t kFirstTextDay = 1;
inline constexpr std::int32_t kLastTextDay = 999999;

// The text of a day number in a format (the one in use when none is given). A day number
// outside kFirstTextDay ... kLastTextDay gives the empty text.
std::string dayNumberToText(std::int64_t dayNumber);
std::string dayNumberToText(std::int64_t dayNumber, std::string_view format);

// A typed date read by the field order and separator of a format (the one in use when none
// is given): two or three whole numbers between separators, blanks around them allowed. A
// missing year is this year; a year of one or two digits below 40 is 20xx, from 40 on 19xx.
// Nothing when the text is no date of the calendar or its day number lies outside
// kFirstTextDay ... kLastTextDay.
std::optional<std::int32_t> textToDayNumber(std::string_view text);
std::optional<std::int32_t> textToDayNumber(std::string_view text, std::string_view format);

} // namespace platform
