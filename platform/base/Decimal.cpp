/*
 * Reads digits through a local position, so a failed scan changes nothing for the caller;
 * decimalToInt relies on this and gets 0 by starting from 0.
 */
#include "platform/base/Decimal.h"

#include <algorithm>
#include <climits>

namespace platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool scanDecimal(std::string_view text, std::size_t& pos, std::int64_t& value)
{
    std::size_t p = pos;
    while (p < text.size() && isBlank(text[p]))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    if (p >= text.size() || !isDigit(text[p]))
        return false;
    std::int64_t v = 0;
    // Capping after each digit keeps the next v * 10 + 9 near 10^16, well inside 64 bits, while
    // the remaining digits are still consumed.
    for (; p < text.size() && isDigit(text[p]); ++p)
        v = std::min(v * 10 + (text[p] - '0'), kDecimalSaturation);
    pos = p;
    value = negative ? -v : v;
    return true;
}

int decimalToInt(std::string_view text)
{
    std::size_t pos = 0;
    std::int64_t value = 0;
    scanDecimal(text, pos, value);
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace platform
