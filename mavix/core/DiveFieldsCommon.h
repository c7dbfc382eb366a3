#pragma once
// Helpers shared by the dive field formatters and parsers: printf into a string, a
// record's character fields as texts, the code-page conversions and dive n in place.

#include "mavix/core/CodePage.h"
#include "mavix/core/Logbook.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace divefields {

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
inline void Printf(std::string& out, const char* format, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) {
        out.clear();
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        out.assign(buffer, static_cast<std::size_t>(n));
        return;
    }
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    out.assign(big.data(), static_cast<std::size_t>(n));
}

// The text of a record's character field, up to its NUL (or its end, if it has none).
template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// Copies a text into a record's character field, cut to the field, NUL-padded.
template <std::size_t N>
void SetFieldText(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    const std::size_t n = std::min(strnlen(text.c_str(), text.size()), N - 1);
    std::memcpy(field, text.data(), n);
}

inline std::string ToAnsi(std::string text)
{
    theCodePage.ToAnsiStr(text);
    return text;
}

inline std::string ToOem(std::string text)
{
    theCodePage.ToOemStr(text);
    return text;
}

// Dive n of theLogbook, read in place; a cleared record outside the logbook.
inline const DiveRecord& LogbookDive(int n)
{
    if (n >= 1 && n <= theLogbook.m_diveCount &&
        static_cast<std::size_t>(n) <= theLogbook.m_dives.size())
        return theLogbook.m_dives[static_cast<std::size_t>(n) - 1];
    static const DiveRecord cleared = [] {
        DiveRecord rec;
        CLogbook::InitDive(rec);
        return rec;
    }();
    return cleared;
}

} // namespace divefields
