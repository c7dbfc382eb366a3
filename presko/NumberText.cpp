#include "presko/NumberText.h"

#include <QLocale>

namespace presko {

namespace {

// Digits, sign and exponent stay plain; only the decimal separator is the user's.
QString significant(double value, int digits)
{
    if (value == 0.0)
        value = 0.0; // -0 reads as 0
    QString text = QLocale::c().toString(value, 'g', digits);
    const QString separator = QLocale().decimalPoint();
    if (separator != QLatin1String("."))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

} // namespace

QString realText(double value)
{
    return significant(value, 15);
}

QString wholeText(long long value)
{
    return QString::number(value);
}

QString singleText(float value)
{
    return significant(static_cast<double>(value), 7);
}

} // namespace presko
