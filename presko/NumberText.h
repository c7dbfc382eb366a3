#pragma once
// Texts of numbers as the form shows them, in the user's locale (QLocale()), never through
// the C library, whose numeric locale stays "C".

#include <QString>

namespace presko {

// A real: up to 15 significant digits, the locale's decimal separator, no thousands
// separators, no trailing zeros ("1", "0,889502762430939", "-0.443686006825939").
QString realText(double value);

// A whole number in plain decimal, without a leading blank or separators ("20", "-6").
QString wholeText(long long value);

// A single-precision value (control positions in twips): up to 7 significant digits.
QString singleText(float value);

} // namespace presko
