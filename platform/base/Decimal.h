#pragma once
// Reading a decimal integer as the C library's "%d" conversion does, without its overflow.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// The largest magnitude scanDecimal gives: far beyond every int and 16-bit field, so a
// caller that clamps or range-checks the value sees a too-large number as too large.
inline constexpr std::int64_t kDecimalSaturation = 1000000000000000LL;

// From pos: white space skipped, an optional sign, then at least one digit, read up to the
// first other character. Returns false, with pos and value untouched, when no digit comes;
// otherwise pos moves past the digits and value holds the number, saturated at
// ±kDecimalSaturation.
bool scanDecimal(std::string_view text, std::size_t& pos, std::int64_t& value);

// The number scanDecimal reads from the start of text, clamped to the int range; 0 when the
// text does not begin with one.
int decimalToInt(std::string_view text);

} // namespace platform
