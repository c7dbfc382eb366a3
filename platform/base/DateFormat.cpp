/*
 * Writes day numbers as dates and reads typed dates back, both driven by a short date pattern. The
 * pattern is split into tokens for writing, and into a field order and a separator for reading. A
 * pattern set by the program wins over the one from the system profile, which is read on first
 * need and then kept until it is forgotten. A pattern that lacks a day or a month is replaced by
 * the default.
 */
#include "platform/base/DateFormat.h"

#include "platform/base/Clock.h"
#include "platform/base/DayCalendar.h"
#include "platform/base/IniProfile.h"
#include "platform/base/SystemProfile.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace platform {

void forgetDateFormats();

namespace {

constexpr const char* kDefaultShortDate = "dd.MM.yyyy";

// Guards both strings below.
std::mutex g_mutex;
std::string g_setFormat;            // set by setShortDateFormat
std::optional<std::string> g_read;  // the profile's, once read

enum class Field { Day, Month, Year };

struct Token {
    bool isField = false;
    Field field = Field::Day;
    bool wide = false;   // two-digit day or month; four-digit year
    std::string literal;
};

struct ParsedFormat {
    std::vector<Token> tokens;
    std::vector<Field> order;  // fields in the order they appear (a missing year last)
    char separator = '\0';     // none: any character that is not a digit separates
    bool hasDay = false;
    bool hasMonth = false;
};

bool isDayLetter(char c) { return c == 'd' || c == 'D'; }
bool isMonthLetter(char c) { return c == 'M' || c == 'm'; }
bool isYearLetter(char c) { return c == 'y' || c == 'Y'; }

// Splits a pattern in one pass. "dd.MM.yyyy" gives five tokens, the order day, month, year and the
// separator '.'. Letter case is ignored, so 'm' is a month here, not a minute.
ParsedFormat parseFormat(std::string_view format)
{
    ParsedFormat f;
    auto addField = [&](Field field, bool wide) {
        Token t;
        t.isField = true;
        t.field = field;
        t.wide = wide;
        f.tokens.push_back(t);
        // A field that occurs twice is written twice, but enters the reading order once, so that
        // each typed number has one meaning.
        bool seen = false;
        for (Field o : f.order)
            seen = seen || o == field;
        if (!seen)
            f.order.push_back(field);
    };
    auto addLiteral = [&](std::string_view text, bool quoted) {
        if (text.empty())
            return;
        // Neighbouring literals share one token. The first unquoted character other than a space
        // becomes the separator, so "d. M. yyyy" separates by '.' and keeps ". " as its literal.
        if (f.tokens.empty() || f.tokens.back().isField) {
            f.tokens.emplace_back();
        }
        f.tokens.back().literal += text;
        if (!quoted && f.separator == '\0' && text[0] != ' ')
            f.separator = text[0];
    };
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        std::size_t run = 1;
        if (c == '\'') {
            const std::size_t end = format.find('\'', i + 1);
            // A quote without its partner runs to the end of the pattern.
            const std::size_t stop = end == std::string_view::npos ? format.size() : end;
            addLiteral(format.substr(i + 1, stop - i - 1), true);
            i = stop == format.size() ? stop : stop + 1;
            continue;
        }
        auto runOf = [&](bool (*letter)(char)) {
            while (i + run < format.size() && letter(format[i + run]))
                ++run;
        };
        if (isDayLetter(c)) {
            runOf(isDayLetter);
            addField(Field::Day, run >= 2);
            f.hasDay = true;
        } else if (isMonthLetter(c)) {
            runOf(isMonthLetter);
            addField(Field::Month, run >= 2);
            f.hasMonth = true;
        } else if (isYearLetter(c)) {
            runOf(isYearLetter);
            addField(Field::Year, run >= 3);
        } else {
            addLiteral(format.substr(i, 1), false);
        }
        i += run;
    }
    bool hasYear = false;
    for (Field o : f.order)
        hasYear = hasYear || o == Field::Year;
    // Lets a typed third number still be read as the year.
    if (!hasYear)
        f.order.push_back(Field::Year);
    return f;
}

bool usable(std::string_view format)
{
    const ParsedFormat f = parseFormat(format);
    return f.hasDay && f.hasMonth;
}

std::string formatInUse()
{
    std::unique_lock lock(g_mutex);
    if (!g_setFormat.empty())
        return g_setFormat;
    if (!g_read) {
        // The lock is released while the profile is read, so other threads are not held up by it.
        // Two threads may then both read, and the later result is kept.
        lock.unlock();
        const std::string pattern = profileShortDatePattern();
        lock.lock();
        // The default is cached too, so an unusable profile pattern is not read again on each
        // call.
        g_read = usable(pattern) ? pattern : std::string(kDefaultShortDate);
    }
    return *g_read;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Drops just the cached profile pattern; one set by the program stays in force.
void forgetDateFormats()
{
    const std::lock_guard lock(g_mutex);
    g_read.reset();
}

std::string profileShortDatePattern()
{
    return IniProfile(systemProfilePath()).getString("Intl", "sShortDate");
}

std::string shortDateFormat()
{
    return formatInUse();
}

void setShortDateFormat(const std::string& format)
{
    const std::lock_guard lock(g_mutex);
    g_setFormat = format;
    // An empty format hands control back to the profile, which is read afresh on the next use.
    if (format.empty())
        g_read.reset();
}

std::string timeFormat()
{
    return "hh:mm:ss";
}

std::string timeText(int hour, int minute, int second)
{
    // Three ints of up to 11 characters, two colons and the terminator need 36 bytes at most.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, minute, second);
    return buf;
}

std::string timeTextNow()
{
    const LocalTime now = localNow();
    return timeText(now.hour, now.minute, now.second);
}

std::int32_t todayDayNumber()
{
    const LocalTime now = localNow();
    return static_cast<std::int32_t>(dayNumberOf(now.year, now.month, now.day));
}

std::string dayNumberToText(std::int64_t dayNumber)
{
    return dayNumberToText(dayNumber, formatInUse());
}

std::string dayNumberToText(std::int64_t dayNumber, std::string_view format)
{
    // A day outside the supported range gives an empty text.
    if (dayNumber < kFirstTextDay || dayNumber > kLastTextDay)
        return {};
    ParsedFormat f = parseFormat(format);
    if (!f.hasDay || !f.hasMonth)
        f = parseFormat(kDefaultShortDate);
    const CalendarDate date = calendarDateOf(dayNumber);
    std::string text;
    char buf[24];
    for (const Token& t : f.tokens) {
        if (!t.isField) {
            text += t.literal;
            continue;
        }
        switch (t.field) {
        case Field::Day:
            std::snprintf(buf, sizeof buf, t.wide ? "%02d" : "%d", date.day);
            break;
        case Field::Month:
            std::snprintf(buf, sizeof buf, t.wide ? "%02d" : "%d", date.month);
            break;
        case Field::Year:
            if (t.wide)
                std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(date.year));
            else
                std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(date.year % 100));
            break;
        }
        text += buf;
    }
    return text;
}

std::optional<std::int32_t> textToDayNumber(std::string_view text)
{
    return textToDayNumber(text, formatInUse());
}

// Collects two or three numbers, assigns them to fields in pattern order, then checks the date.
// Blanks around numbers and separators are allowed; anything else left over makes the result
// empty.
std::optional<std::int32_t> textToDayNumber(std::string_view text, std::string_view format)
{
    ParsedFormat f = parseFormat(format);
    if (!f.hasDay || !f.hasMonth)
        f = parseFormat(kDefaultShortDate);

    struct Number {
        std::int64_t value = 0;
        std::size_t digits = 0;
    };
    std::vector<Number> numbers;
    std::size_t p = 0;
    auto skipBlanks = [&] {
        while (p < text.size() && isBlank(text[p]))
            ++p;
    };
    skipBlanks();
    for (;;) {
        Number n;
        while (p < text.size() && isDigit(text[p])) {
            // Nine digits keep the value below one billion, so the later narrowing to int loses
            // nothing.
            if (++n.digits > 9)
                return std::nullopt;
            n.value = n.value * 10 + (text[p] - '0');
            ++p;
        }
        // Catches empty text as well as a trailing or doubled separator: "1.2." fails here.
        if (n.digits == 0)
            return std::nullopt;
        numbers.push_back(n);
        const std::size_t end = p;
        skipBlanks();
        if (p >= text.size())
            break;
        // After the third number only blanks may follow.
        if (numbers.size() == 3)
            return std::nullopt;
        if (f.separator == '\0' && p > end)
            continue;  // blanks alone separate when the format has no separator
        // With '.' as separator, "1/2/2024" is refused; a pattern without one accepts any
        // non-digit between the numbers.
        const bool separates = f.separator != '\0' ? text[p] == f.separator : !isDigit(text[p]);
        if (!separates)
            return std::nullopt;
        ++p;
        skipBlanks();
    }
    if (numbers.size() < 2)
        return std::nullopt;

    std::int64_t day = 0, month = 0, year = 0;
    bool yearGiven = false;
    std::size_t next = 0;
    // The order holds day, month and year once each, so with the year skipped for two numbers the
    // index stays within the list.
    for (Field field : f.order) {
        if (field == Field::Year && numbers.size() == 2)
            continue;
        const Number& n = numbers[next++];
        switch (field) {
        case Field::Day: day = n.value; break;
        case Field::Month: month = n.value; break;
        case Field::Year:
            year = n.value;
            yearGiven = true;
            // One or two digits are given a century: 39 becomes 2039 and 40 becomes 1940. Typed as
            // "0039", the year stays 39.
            if (n.digits <= 2)
                year += year < 40 ? 2000 : 1900;
            break;
        }
    }
    if (!yearGiven)
        year = localNow().year;
    // The month is tested first, so daysInMonth gets a month from 1 to 12. The year matters for 29
    // February, which is why a missing one is filled in beforehand.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(static_cast<int>(month), year))
        return std::nullopt;
    const std::int64_t n = dayNumberOf(year, static_cast<int>(month), static_cast<int>(day));
    // Uses the same limits as writing, so every accepted date can be written back.
    if (n < kFirstTextDay || n > kLastTextDay)
        return std::nullopt;
    return static_cast<std::int32_t>(n);
}

} // namespace platform
