/*
 * Writes and reads decimal numbers, doing the rounding and the syntax check on characters and
 * leaving only the raw conversion to the C library. Both directions need a numeric locale whose
 * decimal separator is a point.
 */
#include "platform/base/RealText.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string realText(double x, int width, int decimals)
{
    // The upper bound keeps the index of the first dropped digit inside the 80 places printed
    // below.
    decimals = std::clamp(decimals, 0, 30);
    if (!std::isfinite(x))
        x = 0.0;
    // Enough places that the digits of any value met here are exact; the rounding is then
    // done on them, a half going away from zero.
    char digits[512];
    // The largest double has 309 whole digits, so with the point and 80 places it still fits the
    // buffer.
    std::snprintf(digits, sizeof digits, "%.80f", std::fabs(x));
    std::string s(digits);
    const std::size_t point = s.find('.');
    std::string whole = s.substr(0, point);
    std::string fraction = s.substr(point + 1);
    // The first dropped digit alone decides: 2.25 with one decimal drops a 5, so the kept digits
    // 22 become 23.
    const bool up = fraction[static_cast<std::size_t>(decimals)] >= '5';
    fraction.resize(static_cast<std::size_t>(decimals));
    std::string kept = whole + fraction;
    if (up) {
        std::size_t i = kept.size();
        // The carry runs left over nines: 9.96 with one decimal keeps 99, which turns to 00 and
        // gains a leading 1, giving 10.0.
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    // Counted from the right, so a digit added by the carry falls into the whole part.
    const std::size_t wholeDigits = kept.size() - static_cast<std::size_t>(decimals);
    std::string text = kept.substr(0, wholeDigits);
    if (decimals > 0)
        text += "." + kept.substr(wholeDigits);
    // Tested after rounding, so that -0.04 with one decimal gives 0.0 without a sign.
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    if (std::signbit(x) && !zero)
        text.insert(text.begin(), '-');
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::optional<double> readRealText(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Counts digits on both sides of the point, so "5." and ".5" pass while a lone "." does not.
    std::size_t mantissa = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++mantissa;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++mantissa;
    }
    if (mantissa == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponent = 0;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++exponent;
        if (exponent == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    // The text is checked: strtod reads exactly it, with the point of the C locale that
    // the programs keep for numbers.
    const std::string number(text.substr(start));
    const double value = std::strtod(number.c_str(), nullptr);
    // Well-formed text can still overflow, as 1e999 does, and counts as no number.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace platform
