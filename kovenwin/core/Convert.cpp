/*
 * Converts between the whole numbers a dive record stores and the texts a user sees or types. The
 * two directions mirror each other: an empty text stands for the stored empty value, and input
 * that cannot be read, or does not fit, becomes that value too instead of raising an error. Dates
 * differ, since an unreadable one becomes today. Units and language come from the global Desktop
 * at each call, so the same value can give another text once the settings change.
 */
#include "kovenwin/core/Convert.h"

#include "kovenwin/core/Desktop.h"
#include "platform/base/DateFormat.h"
#include "platform/base/DayCalendar.h"
#include "platform/base/Paths.h"
#include "platform/base/Round.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Rows follow TUnit, columns are metric and imperial. The shown number is stored / Divisor +
// Offset: a depth of 3000 is 30.0 m or 99 ft, a temperature of 2000 is 20 or 68 degrees. The
// degree texts are split because C and F are hex digits and would otherwise join the escape.
constexpr TUnitDef kUnits[4][2] = {
    {{"m", 100, 0, 1}, {"ft", 30.30303, 0, 0}},
    {{"bar", 100, 0, 0}, {"psi", 6.894745, 0, 0}},
    {{"l", 100, 0, 1}, {"cft", 14.285714, 0, 1}},
    {{"\xB0" "C", 100, 0, 0}, {"\xB0" "F", 55.555556, 32, 0}},
};

// Rows follow Desktop.Language, and the days start with Sunday.
constexpr const char* kWeekdays[5][7] = {
    {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Sam"},
    {"Dom", "Lun", "Mar", "Mie", "Jue", "Vie", "Sab"},
    {"Dom", "Lun", "Mar", "Mer", "Gio", "Ven", "Sab"},
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A whole number: blanks before, a sign, digits, nothing else.
bool wholeNumber(std::string_view s, long long& value)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return false;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        // The cap keeps a long row of digits from overflowing; it lies far outside 16 bits, so the
        // callers' range check still refuses such a number.
        v = std::min(v * 10 + (c - '0'), 1000000000000LL);
    }
    value = negative ? -v : v;
    return true;
}

bool fits16(long long v)
{
    // 32767 is left out because it is the empty value; a real result must never look like it.
    return v >= -32768 && v <= 32766;
}

} // namespace

const TUnitDef& UnitDef(TUnit unit, bool imperial)
{
    return kUnits[static_cast<int>(unit)][imperial ? 1 : 0];
}

const TUnitDef& UnitDef(TUnit unit)
{
    return UnitDef(unit, Desktop.Imperial());
}

bool HasFlags(unsigned value, unsigned mask)
{
    return (value & mask) == mask;
}

std::string RealToText(double value, int decimals)
{
    // Infinity and NaN have no digits to round.
    if (!std::isfinite(value))
        return "0";
    decimals = std::clamp(decimals, 0, 15);
    // Fifteen significant digits first, as a decimal text, then rounded at the decimals
    // asked for: a half of the last place goes away from zero.
    char buf[64];
    // With 12.345 and two decimals this gives 1.23450000000000e+01: the digits are 12345 and
    // zeros, the exponent is 1 and keep is 4. The digits 1234 stay, the 5 after them rounds up,
    // and the text is 12.35.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // digits[k] is the digit of 10^(exponent - k); keep those down to 10^-decimals.
    const int keep = exponent + decimals + 1;
    // With keep at 0 the first digit stands just below the last place, so 0.5 without decimals
    // gives 1. Below 0 even the first digit is too small to matter.
    std::string kept;
    if (keep <= 0) {
        kept = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    } else {
        kept = digits.substr(0, std::min<std::size_t>(static_cast<std::size_t>(keep), digits.size()));
        if (static_cast<std::size_t>(keep) > digits.size())
            kept.append(static_cast<std::size_t>(keep) - digits.size(), '0');
        if (static_cast<std::size_t>(keep) < digits.size() && digits[static_cast<std::size_t>(keep)] >= '5') {
            // The carry runs left through the nines: 9.996 with two decimals keeps 999, which
            // becomes 000 and then 1000, read as 10.00.
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
                kept[static_cast<std::size_t>(i--)] = '0';
            if (i < 0)
                kept.insert(kept.begin(), '1');
            else
                ++kept[static_cast<std::size_t>(i)];
        }
    }
    // kept holds the number times 10^decimals.
    if (kept.size() <= static_cast<std::size_t>(decimals))
        kept.insert(0, static_cast<std::size_t>(decimals) + 1 - kept.size(), '0');
    // The padding before this line guarantees a digit ahead of the decimals: 0.05 with two
    // decimals keeps 5, padded to 005.
    std::string text = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    const std::size_t lead = text.find_first_not_of('0');
    text = lead == std::string::npos ? "0" : text.substr(lead);
    if (decimals > 0)
        text += "." + kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    // A negative value that rounds to zero gets no sign, so -0.001 with two decimals is 0.00.
    if (value < 0 && kept.find_first_not_of('0') != std::string::npos)
        text.insert(0, "-");
    return text;
}

std::string StrReal(double value, int width, int decimals)
{
    std::string text = RealToText(value, decimals);
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

bool CanOpenFile(const std::string& path)
{
    // Tests by really opening the file, so missing read permission counts as failure too.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

const std::string& PStrToText(const TDiveText& text)
{
    return text.text();
}

void SetPStr(TDiveText& text, std::string_view value)
{
    text.set(value);
}

std::string MinutesToText(int minutes)
{
    if (minutes == TDiveRec::kEmpty)
        return {};
    // Widened first, since the lowest int has no positive counterpart. -90 gives -01:30, and 6000
    // gives 100:00 because two digits are only the minimum.
    const long long m = std::llabs(static_cast<long long>(minutes));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02lld:%02lld", minutes < 0 ? "-" : "", m / 60, m % 60);
    return buf;
}

int TextToMinutes(std::string_view text)
{
    if (text.empty() || text == "-")
        return TDiveRec::kEmpty;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return TDiveRec::kEmpty;
    long long hours = 0, minutes = 0;
    const std::string_view hourText = text.substr(0, colon);
    // An hour part without digits is refused, so ":30" gives the empty value, while "1:5" is 65
    // minutes.
    if (!wholeNumber(hourText, hours) || !wholeNumber(text.substr(colon + 1, 2), minutes))
        return TDiveRec::kEmpty;
    // A sign before the hours is the sign of the whole time, as MinutesToText writes it
    // ("-01:30" is an hour and a half before).
    const bool negative = trimmed(hourText).substr(0, 1) == "-";
    // The sign comes from the text because the number loses it at zero: "-00:30" reads hours as 0
    // but must give -30.
    const long long total = negative ? -(std::llabs(hours) * 60 + minutes) : hours * 60 + minutes;
    return fits16(total) ? static_cast<int>(total) : TDiveRec::kEmpty;
}

std::string WeekdayAbbreviation(int weekday)
{
    const int language = Desktop.Language <= 4 ? Desktop.Language : 1;
    // The double remainder also brings negative numbers into 0 to 6: -1 gives 6, Saturday.
    return kWeekdays[language][((weekday % 7) + 7) % 7];
}

std::string DayToText(std::int32_t day, bool withWeekday)
{
    // As an unsigned number a negative day is huge, so the upper limit is the test it meets.
    const std::uint32_t n = static_cast<std::uint32_t>(day);
    if (n == 0 || n >= TDiveRec::kNoDateFrom)
        return {};
    std::string text = platform::dayNumberToText(n);
    if (withWeekday)
        text = WeekdayAbbreviation(platform::weekdayOf(n)) + ", " + text;
    return text;
}

std::int32_t TextToDay(std::string_view text)
{
    if (const auto day = platform::textToDayNumber(text))
        return *day;
    return platform::todayDayNumber();
}

std::string UnitValueToText(int value, TUnit unit)
{
    if (value == TDiveRec::kEmpty)
        return {};
    const TUnitDef& def = UnitDef(unit);
    return RealToText(value / def.Divisor + def.Offset, def.Decimals) + " " + def.Text;
}

int TextToUnitValue(std::string_view text, TUnit unit)
{
    const TUnitDef& def = UnitDef(unit);
    std::string s(text);
    // Only the unit in use is removed. With imperial units "99 ft" becomes 99 and is stored as
    // 3000, while "30 m" keeps its letter and is refused below.
    const std::size_t at = s.find(def.Text);
    if (at != std::string::npos)
        s.erase(at, std::string_view(def.Text).size());
    if (!s.empty() && s.back() == ' ')
        s.pop_back();
    const std::string_view number = trimmed(s);
    if (number.empty())
        return TDiveRec::kEmpty;
    // strtod needs a closing zero byte, which a string_view does not promise.
    const std::string owned(number);
    // Keeps out forms that strtod would accept, such as "inf", "nan" or "0x10".
    if (owned.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return TDiveRec::kEmpty;
    char* end = nullptr;
    const double v = std::strtod(owned.c_str(), &end);
    // Text left over, as in "1-2", or an overflow to infinity, as in "1e999", is no value.
    if (end != owned.c_str() + owned.size() || !std::isfinite(v))
        return TDiveRec::kEmpty;
    const std::int64_t stored = platform::roundHalfEven(def.Divisor * (v - def.Offset));
    return fits16(stored) ? static_cast<int>(stored) : TDiveRec::kEmpty;
}

std::string FileNameOnly(const std::string& path)
{
    const platform::PathParts parts = platform::splitPath(path);
    return parts.name + parts.ext;
}

void UseFourDigitYear()
{
    std::string format = platform::shortDateFormat();
    const std::size_t first = format.find_first_of("yY");
    if (first == std::string::npos)
        return;
    // Counts the repeats of the first year letter: "yy" gains two more and "y" three. A run of
    // three or more, or a format without a year, stays as it is.
    std::size_t run = 0;
    while (first + run < format.size() && format[first + run] == format[first])
        ++run;
    if (run <= 2) {
        format.insert(first, 4 - run, format[first]);
        platform::setShortDateFormat(format);
    }
}

std::vector<std::string> RemarksToLines(std::string_view remarks)
{
    // Starting with one line means that empty notes give one empty line, and a break at the very
    // end gives an empty last line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < remarks.size(); ++i) {
        const char c = remarks[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < remarks.size() && remarks[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::string LinesToRemarks(const std::vector<std::string>& lines)
{
    std::string remarks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            remarks += "\r\n";
        remarks += lines[i];
    }
    if (remarks.size() > TDiveText::kMaxLength) {
        // The cut can fall between CR and LF, which would leave a lone CR that reads back as an
        // extra line.
        remarks.resize(TDiveText::kMaxLength);
        if (remarks.back() == '\r')  // no half line break
            remarks.pop_back();
    }
    return remarks;
}
