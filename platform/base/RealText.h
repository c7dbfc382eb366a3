#pragma once
// Real numbers as the 16-bit programs write and read them in texts.
//
// realText is the fixed-point form of a number with a field width and a number of
// decimals: the digits rounded at the last decimal, a half away from zero, and blanks
// before them up to the width (a longer text is not cut). readRealText reads a whole text
// as a number: blanks before it, a sign, digits with a point as decimal separator and an
// exponent; anything else anywhere in the text makes it no number.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// realText(32.0645, 5, 1) is " 32.1"; realText(-2.25, 0, 1) is "-2.3".
std::string realText(double x, int width, int decimals);

// The number of the text; nothing when the whole text is not one (empty, "abc", "1,5",
// "2 ", "inf").
std::optional<double> readRealText(std::string_view text);

} // namespace platform
