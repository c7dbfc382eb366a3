// The dive fields as the user reads and types them: dates, times, numbers kept in
// hundredths, computed numbers and texts. The coded fields are in DiveFieldsCoded.cpp.

#include "mavix/core/DiveFields.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/ComputerTypes.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveFieldsCommon.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/core/TextHelper.h"
#include "mavix/core/Units.h"
#include "platform/base/Decimal.h"
#include "platform/base/IniProfile.h"
#include "platform/base/Single.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using divefields::FieldText;
using divefields::LogbookDive;
using divefields::Printf;
using divefields::SetFieldText;
using divefields::ToAnsi;
using divefields::ToOem;

// Marks a field without a value. Formatters must test for it before scaling, or it would show as
// 327.67.
constexpr int kEmpty = DiveRecord::kEmpty;
// Typed numbers are read from a work area of 31 characters.
constexpr std::size_t kWorkAreaChars = 31;
// This limit and the next count characters after conversion to the DOS code page, the form in
// which the record keeps them.
constexpr std::size_t kPartnersChars = 80;
constexpr std::size_t kNotesPartChars = 255;
// In hundredths this is 32000, which still fits a 16-bit field.
constexpr int kMaxStartPressureBar = 320;

// A stored number in display units before conversion: value times the single-precision 0.01.
double Scaled(int value)
{
    return value * platform::kSingleHundredth;
}

// What a typed text leaves in the work area: up to 31 characters, ended at a NUL.
std::string WorkArea(const std::string& text)
{
    // Characters past the 31st are dropped without an error, so a longer entry is judged by its
    // beginning alone.
    const std::size_t n = std::min(strnlen(text.c_str(), text.size()), kWorkAreaChars);
    return text.substr(0, n);
}

// Reads an integer as "%d" does, saturating far beyond any 16-bit field. Returns false
// (and 0) when no digits follow.
bool ReadInt(const char*& p, long long& value)
{
    // On success p moves to the character after the number, where callers look for a separator. On
    // failure p stays where it was.
    std::size_t pos = 0;
    std::int64_t v = 0;
    value = 0;
    if (!platform::scanDecimal(p, pos, v))
        return false;
    value = v;
    p += pos;
    return true;
}

long long ReadIntOrZero(const std::string& text)
{
    // Text without a leading number reads as 0, and whatever follows the number is ignored, so
    // "12.7" gives 12.
    const char* p = text.c_str();
    long long v = 0;
    ReadInt(p, v);
    return v;
}

// Reads one single-precision number as "%f" does; 0 when the text does not begin with one.
float ReadFloatOrZero(const std::string& text)
{
    // strtof stops at the first character that does not fit, so "12 m" reads as 12. It uses the
    // decimal point of the current C locale.
    const char* begin = text.c_str();
    char* end = nullptr;
    const float f = std::strtof(begin, &end);
    if (end == begin)
        return 0.0f;
    return f;
}

// Whether a stored 16-bit number can hold v; 32767 is kept for the empty value.
bool FitsField(long long v)
{
    return v >= -32768 && v <= 32766;
}

// The stored hundredths of an entry already in metric units: times 100, truncated toward
// zero; a typed -100 is the empty value. False when it does not fit.
bool ToStoredHundredths(double metricValue, int& result)
{
    // strtof accepts "inf" and "nan" and returns infinity on overflow. Converting such a value to
    // int would be undefined.
    if (!std::isfinite(metricValue))
        return false;
    const double h = std::trunc(metricValue * 100.0);
    // The range is tested while the number is still a double, so the cast below cannot overflow.
    if (h < -32768.0 || h > 32766.0)
        return false;
    const int r = static_cast<int>(h);
    result = r == -10000 ? kEmpty : r;
    return true;
}

// Selects the imperial conversion in ParseDecimalEntry. In metric mode the kind has no effect.
enum class Decimal { Depth, Temperature, TankVolume, Weights };

// Decimal entry: one "%f" number, converted from imperial units as the field asks.
bool ParseDecimalEntry(const std::string& text, Decimal kind, bool metric, int& result)
{
    const std::string w = WorkArea(text);
    // An empty entry is valid and clears the field. A non-empty one without a number is different:
    // it reads as 0 and is stored as 0.
    if (w.empty()) {
        result = kEmpty;
        return true;
    }
    const float f = ReadFloatOrZero(w);
    double v = f;
    if (!metric) {
        switch (kind) {
        case Decimal::Depth: v = theUnits.FeetToMetres(f); break;
        case Decimal::Temperature: v = theUnits.FahrenheitToCelsius(f); break;
        case Decimal::TankVolume: v = theUnits.TankCubicFeetToLitres(f); break;
        case Decimal::Weights: v = theUnits.LbToKg(f); break;
        }
    }
    // v is metric by now, whatever unit was typed, so one range check serves both systems. A typed
    // depth of 12.5 metres gives 1250.
    return ToStoredHundredths(v, result);
}

// Pressure and StartPressure share the psi conversion; only StartPressure is also capped.
enum class Whole { Visibility, Pressure, StartPressure };

// Whole-number entry: one "%d" number of whole metres or bar (feet or psi in imperial).
bool ParseWholeEntry(const std::string& text, Whole kind, bool metric, int& result)
{
    const std::string w = WorkArea(text);
    if (w.empty()) {
        result = kEmpty;
        return true;
    }
    long long n = ReadIntOrZero(w);
    if (!metric) {
        // The conversions take single-precision and int arguments: keep n in their reach.
        // Anything that large fails the field's range below anyway.
        if (n > 100000000 || n < -100000000)
            return false;
        // The converted value loses its fraction before it is multiplied by 100, so an imperial
        // entry too is stored as whole metres or whole bar.
        if (kind == Whole::Visibility)
            n = platform::truncToInt(theUnits.FeetToMetres(static_cast<float>(n)));
        else
            n = platform::truncToInt(theUnits.PsiToBar(static_cast<int>(n)));
    }
    // The cap follows the conversion, so it applies to bar in both unit systems. A start pressure
    // of 400 bar is lowered to 320 and accepted, while other pressures of 328 bar or more fail the
    // range check, as 32800 exceeds 32766.
    if (kind == Whole::StartPressure && n > kMaxStartPressureBar)
        n = kMaxStartPressureBar;
    const long long h = n * 100;
    if (!FitsField(h))
        return false;
    // As in ToStoredHundredths, a value of -100 stands for the empty field.
    result = h == -10000 ? kEmpty : static_cast<int>(h);
    return true;
}

// Time entry: "h:mm" or minutes; 0 is the empty value.
bool ParseTimeEntry(const std::string& text, std::int16_t& field)
{
    const std::string w = WorkArea(text);
    if (w.empty()) {
        field = kEmpty;
        return true;
    }
    long long minutes = 0;
    // The colon decides how the text is read: "1:15" and "75" both give 75 minutes. Minutes above
    // 59 are not refused, so "1:75" gives 135, and "1:" gives 60 because a missing second number
    // counts as 0.
    if (w.find(':') != std::string::npos) {
        const char* p = w.c_str();
        long long hours = 0;
        long long mins = 0;
        if (ReadInt(p, hours) && *p == ':') {
            ++p;
            ReadInt(p, mins);
        }
        minutes = hours * 60 + mins;
    } else {
        minutes = ReadIntOrZero(w);
    }
    if (minutes == 0) {
        field = kEmpty;
        return true;
    }
    // Times are kept as plain minutes, not hundredths, so the limit is 32766 minutes. A refused
    // entry leaves the field as it was.
    if (!FitsField(minutes))
        return false;
    field = static_cast<std::int16_t>(minutes);
    return true;
}

// Writes a parsed value into its field when the parse succeeded.
bool StoreInto(std::int16_t& field, bool ok, int value)
{
    // The parsers have already limited the value to the 16-bit range or set it to kEmpty, so the
    // cast loses nothing. After a failed parse the field keeps its old content.
    if (ok)
        field = static_cast<std::int16_t>(value);
    return ok;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The object

CDiveFields::CDiveFields()
{
    CLogbook::InitDive(m_work);
}

CDiveFields::~CDiveFields() = default;

char CDiveFields::ProfileKindLetter(int kind) const
{
    // The table is read only for kinds 0 to 2; other values give a blank instead of reading
    // outside it.
    if (kind < 0 || kind > 2)
        return ' ';
    return m_profileKindLetters[kind];
}

const DiveRecord& CDiveFields::DiveOf(int n)
{
    // The methods here that take a dive number fetch their record through this one, so how a
    // number leads to a record is settled in one place.
    return LogbookDive(n);
}

bool CDiveFields::IsMetric()
{
    // The setting is read anew on each call, so a change of units shows in the next text
    // formatted. A text must be parsed under the same setting under which it was shown, or its
    // number is taken in the wrong unit.
    return theSettings.m_metric != 0;
}

bool CDiveFields::IsAdvanced()
{
    return theSettings.m_advanced != 0;
}

// ---------------------------------------------------------------------------------------
// Value formatters

void CDiveFields::FormatMinutes(std::string& out, int value) const
{
    if (value == kEmpty) {
        out.clear();
        return;
    }
    // 75 minutes give "01:15". The hours are not wrapped at a day and widen when needed, so 6000
    // minutes give "100:00".
    const int hours = value / 60;
    const int minutes = value - 60 * hours;
    Printf(out, "%02d:%02d", hours, minutes);
}

void CDiveFields::FormatHundredths(std::string& out, int value) const
{
    // Prints one decimal of the two stored: 1234 shows as "12.3".
    if (value == kEmpty)
        out.clear();
    else
        Printf(out, "%.1f", Scaled(value));
}

void CDiveFields::FormatHundredthsAligned(std::string& out, int value) const
{
    if (value == kEmpty) {
        out.clear();
        return;
    }
    const double v = Scaled(value);
    // Two blanks stand in for the missing tens digit: 850 gives "  8.5" and 1200 gives "12.0". The
    // limit lies below 10 because 9.98 is already rounded to "10.0" and needs no padding.
    if (v > 9.9)
        Printf(out, "%.1f", v);
    else
        Printf(out, "  %.1f", v);
}

void CDiveFields::FormatHundredthsWhole(std::string& out, int value) const
{
    // Printf rounds where the whole-number parser truncates, so 1980 shows as "20".
    if (value == kEmpty)
        out.clear();
    else
        Printf(out, "%.0f", Scaled(value));
}

void CDiveFields::FormatHundredthsMetresAsFeet(std::string& out, int value) const
{
    // The stored number stays metric and is converted only for display: 3048 is 30.48 metres and
    // shows as "100".
    if (value == kEmpty)
        out.clear();
    else
        Printf(out, "%.0f", theUnits.MetresToFeet(static_cast<float>(Scaled(value))));
}

void CDiveFields::FormatHundredthsCelsiusAsFahrenheit(std::string& out, int value,
                                                      bool wholeDegrees) const
{
    if (value == kEmpty) {
        out.clear();
        return;
    }
    // The flag changes only the number of decimals: 2000 is 20 degrees Celsius and gives "68" or
    // "68.0".
    const double f = theUnits.CelsiusToFahrenheit(static_cast<float>(Scaled(value)));
    Printf(out, wholeDegrees ? "%.0f" : "%.1f", f);
}

void CDiveFields::FormatHundredthsKgAsPounds(std::string& out, int value) const
{
    if (value == kEmpty)
        out.clear();
    else
        Printf(out, "%.1f", theUnits.KgToLb(static_cast<float>(Scaled(value))));
}

void CDiveFields::FormatHundredthsBarAsPsi(std::string& out, int value) const
{
    // The %d needs an int argument, which BarToPsi delivers; the other conversions here deliver
    // floating-point numbers and use %f formats. The format must change along with the return
    // type.
    if (value == kEmpty)
        out.clear();
    else
        Printf(out, "%d", theUnits.BarToPsi(static_cast<float>(Scaled(value))));
}

void CDiveFields::FormatHundredthsLitresAsCubicFeet(std::string& out, int value) const
{
    // Uses the tank conversion that ParseDecimalEntry reverses with TankCubicFeetToLitres. Air
    // consumption goes through the separate LitresToCubicFeet, so the two should not be swapped.
    if (value == kEmpty)
        out.clear();
    else
        Printf(out, "%.0f", theUnits.TankLitresToCubicFeet(static_cast<float>(Scaled(value))));
}

void CDiveFields::FormatHundredthsLitresAsCubicFeetAligned(std::string& out, int value) const
{
    if (value == kEmpty) {
        out.clear();
        return;
    }
    const double cf = theUnits.TankLitresToCubicFeet(static_cast<float>(Scaled(value)));
    // Pads a two-digit number to line up with three-digit ones: 80 gives "  80" and 120 gives
    // "120".
    if (cf > 99.9)
        Printf(out, "%.0f", cf);
    else
        Printf(out, "  %.0f", cf);
}

// ---------------------------------------------------------------------------------------
// Date

void CDiveFields::FormatDate(std::string& out, const DiveRecord& rec) const
{
    out = theDateUtil.FormatDate(rec.date);
}

void CDiveFields::FormatDateShort(std::string& out, const DiveRecord& rec) const
{
    out = theDateUtil.FormatDateShort(rec.date);
}

void CDiveFields::FormatDateOfDive(std::string& out, int n) const
{
    FormatDate(out, DiveOf(n));
}

void CDiveFields::FormatDateShortOfDive(std::string& out, int n) const
{
    FormatDateShort(out, DiveOf(n));
}

void CDiveFields::FormatDateLongOfDive(std::string& out, int n) const
{
    out = theDateUtil.FormatDateLong(DiveOf(n).date);
}

void CDiveFields::GetDateOfDive(int& day, int& month, int& year, int n) const
{
    // A dive without a valid date gives 0 for day, month and year.
    theDateUtil.SplitDayNumber(day, month, year, DiveOf(n).date);
}

bool CDiveFields::ParseDate(const std::string& text, DiveRecord& rec) const
{
    const std::string w = WorkArea(text);
    long long day = 0;
    long long month = 0;
    long long year = 0;
    const char* p = w.c_str();
    // Each step needs a number followed by a dot; the first one missing ends the reading and
    // leaves the later parts 0. So "5.3" has year 0, which becomes 2000 below.
    if (ReadInt(p, day) && *p == '.') {
        ++p;
        if (ReadInt(p, month) && *p == '.') {
            ++p;
            ReadInt(p, year);
        }
    }
    // 39 becomes 2039 and 40 becomes 1940. Years from 100 up stay as typed, unlike in
    // ParseDateToTime, which adds a century to those below 1900 too.
    if (year < 40)
        year += 2000;
    else if (year < 100)
        year += 1900;
    // Clearing the date is a valid entry, so this reports success. Text without a usable day and
    // month, such as "abc", ends here as well.
    if (w.empty() || day == 0 || month == 0) {
        rec.date = DiveRecord::kNoDate;
        return true;
    }
    // Days and months beyond the calendar count on; a date no day number can show is
    // refused.
    constexpr long long kFar = 100000000;
    // Tested before the casts to int, which could otherwise turn a huge number into a believable
    // date.
    if (day > kFar || day < -kFar || month > kFar || month < -kFar || year > kFar ||
        year < -kFar)
        return false;
    // ToDayNumber does not check the parts, so 31.4.2024 is stored as 1 May 2024.
    const std::uint32_t number = theDateUtil.ToDayNumber(
        static_cast<int>(day), static_cast<int>(month), static_cast<int>(year));
    // Also catches the UINT32_MAX that ToDayNumber returns for a date before its first day or too
    // far out. rec keeps its old date.
    if (number >= CDateUtil::kNoDateFrom)
        return false;
    rec.date = number;
    return true;
}

// ---------------------------------------------------------------------------------------
// Times

void CDiveFields::FormatStartTime(std::string& out, const DiveRecord& rec) const
{
    // A start time is kept in minutes like a duration, so 14:30 is stored as 870.
    FormatMinutes(out, rec.startTime);
}

void CDiveFields::FormatStartTimeOfDive(std::string& out, int n) const
{
    FormatStartTime(out, DiveOf(n));
}

bool CDiveFields::ParseStartTime(const std::string& text, DiveRecord& rec) const
{
    return ParseTimeEntry(text, rec.startTime);
}

void CDiveFields::FormatSurfaceInterval(std::string& out, const DiveRecord& rec) const
{
    FormatMinutes(out, rec.surfaceInterval);
}

void CDiveFields::FormatSurfaceIntervalOfDive(std::string& out, int n) const
{
    FormatSurfaceInterval(out, DiveOf(n));
}

bool CDiveFields::ParseSurfaceInterval(const std::string& text, DiveRecord& rec) const
{
    return ParseTimeEntry(text, rec.surfaceInterval);
}

void CDiveFields::FormatDuration(std::string& out, const DiveRecord& rec) const
{
    FormatMinutes(out, rec.diveTime);
}

void CDiveFields::FormatDurationOfDive(std::string& out, int n) const
{
    FormatDuration(out, DiveOf(n));
}

bool CDiveFields::ParseDuration(const std::string& text, DiveRecord& rec) const
{
    return ParseTimeEntry(text, rec.diveTime);
}

// ---------------------------------------------------------------------------------------
// Numbers in hundredths

void CDiveFields::FormatMaxDepth(std::string& out, const DiveRecord& rec) const
{
    // Metric depths show one decimal, imperial ones whole feet.
    if (IsMetric())
        FormatHundredths(out, rec.maxDepth);
    else
        FormatHundredthsMetresAsFeet(out, rec.maxDepth);
}

void CDiveFields::FormatMaxDepthOfDive(std::string& out, int n) const
{
    FormatMaxDepth(out, DiveOf(n));
}

bool CDiveFields::ParseMaxDepth(const std::string& text, DiveRecord& rec) const
{
    // v counts only when the parse succeeds; StoreInto passes the result on and otherwise leaves
    // the record alone. Formatting and parsing again is not lossless: 1234 shows as "12.3" and
    // comes back as 1230, so parsing an unchanged text can alter the stored depth.
    int v = 0;
    const bool ok = ParseDecimalEntry(text, Decimal::Depth, IsMetric(), v);
    return StoreInto(rec.maxDepth, ok, v);
}

void CDiveFields::FormatVisibility(std::string& out, const DiveRecord& rec) const
{
    // Both unit systems show whole numbers, matching ParseVisibility, which reads whole numbers
    // only.
    if (IsMetric())
        FormatHundredthsWhole(out, rec.visibility);
    else
        FormatHundredthsMetresAsFeet(out, rec.visibility);
}

void CDiveFields::FormatVisibilityOfDive(std::string& out, int n) const
{
    FormatVisibility(out, DiveOf(n));
}

bool CDiveFields::ParseVisibility(const std::string& text, DiveRecord& rec) const
{
    int v = 0;
    const bool ok = ParseWholeEntry(text, Whole::Visibility, IsMetric(), v);
    return StoreInto(rec.visibility, ok, v);
}

void CDiveFields::FormatAirTemp(std::string& out, const DiveRecord& rec) const
{
    // Fahrenheit air temperatures show whole degrees, whereas FormatWaterTemp keeps one decimal.
    if (IsMetric())
        FormatHundredths(out, rec.airTemperature);
    else
        FormatHundredthsCelsiusAsFahrenheit(out, rec.airTemperature, true);
}

void CDiveFields::FormatAirTempOfDive(std::string& out, int n) const
{
    FormatAirTemp(out, DiveOf(n));
}

bool CDiveFields::ParseAirTemp(const std::string& text, DiveRecord& rec) const
{
    // Values below zero are ordinary here: -2.5 degrees Celsius is stored as -250. Only -100 is
    // taken, as the empty value.
    int v = 0;
    const bool ok = ParseDecimalEntry(text, Decimal::Temperature, IsMetric(), v);
    return StoreInto(rec.airTemperature, ok, v);
}

void CDiveFields::FormatWaterTemp(std::string& out, const DiveRecord& rec) const
{
    if (IsMetric())
        FormatHundredths(out, rec.waterTemperature);
    else
        FormatHundredthsCelsiusAsFahrenheit(out, rec.waterTemperature, false);
}

void CDiveFields::FormatWaterTempOfDive(std::string& out, int n) const
{
    FormatWaterTemp(out, DiveOf(n));
}

bool CDiveFields::ParseWaterTemp(const std::string& text, DiveRecord& rec) const
{
    int v = 0;
    const bool ok = ParseDecimalEntry(text, Decimal::Temperature, IsMetric(), v);
    return StoreInto(rec.waterTemperature, ok, v);
}

void CDiveFields::FormatTankVolume(std::string& out, const DiveRecord& rec) const
{
    FormatTankVolumeValue(out, rec.tankVolume);
}

void CDiveFields::FormatTankVolumeOfDive(std::string& out, int n) const
{
    FormatTankVolume(out, DiveOf(n));
}

void CDiveFields::FormatTankVolumeValue(std::string& out, int value) const
{
    // Works on a bare number, so it also serves volumes that do not come from a dive record.
    // FormatTankVolume relies on it, so both show the same text.
    if (IsMetric())
        FormatHundredths(out, value);
    else
        FormatHundredthsLitresAsCubicFeet(out, value);
}

void CDiveFields::FormatTankVolumeAligned(std::string& out, const DiveRecord& rec) const
{
    if (IsMetric())
        FormatHundredthsAligned(out, rec.tankVolume);
    else
        FormatHundredthsLitresAsCubicFeetAligned(out, rec.tankVolume);
}

bool CDiveFields::ParseTankVolume(const std::string& text, DiveRecord& rec) const
{
    int v = 0;
    const bool ok = ParseDecimalEntry(text, Decimal::TankVolume, IsMetric(), v);
    return StoreInto(rec.tankVolume, ok, v);
}

bool CDiveFields::ParseTankVolumeValue(const std::string& text, int& value) const
{
    int v = 0;
    // On failure the caller's value stays unchanged. Although value is an int, the limits of the
    // 16-bit field apply, and an empty text gives kEmpty.
    if (!ParseDecimalEntry(text, Decimal::TankVolume, IsMetric(), v))
        return false;
    value = v;
    return true;
}

void CDiveFields::FormatPressureUsed(std::string& out, const DiveRecord& rec) const
{
    if (IsMetric())
        FormatHundredthsWhole(out, rec.pressureUsed);
    else
        FormatHundredthsBarAsPsi(out, rec.pressureUsed);
}

void CDiveFields::FormatPressureUsedOfDive(std::string& out, int n) const
{
    FormatPressureUsed(out, DiveOf(n));
}

bool CDiveFields::ParsePressureUsed(const std::string& text, DiveRecord& rec) const
{
    int v = 0;
    // Pressure used has no cap: 327 bar is the highest whole number accepted, and 328 is refused.
    const bool ok = ParseWholeEntry(text, Whole::Pressure, IsMetric(), v);
    return StoreInto(rec.pressureUsed, ok, v);
}

void CDiveFields::FormatStartPressure(std::string& out, const DiveRecord& rec) const
{
    if (IsMetric())
        FormatHundredthsWhole(out, rec.tankStartPressure);
    else
        FormatHundredthsBarAsPsi(out, rec.tankStartPressure);
}

void CDiveFields::FormatStartPressureOfDive(std::string& out, int n) const
{
    FormatStartPressure(out, DiveOf(n));
}

bool CDiveFields::ParseStartPressure(const std::string& text, DiveRecord& rec) const
{
    int v = 0;
    const bool ok = ParseWholeEntry(text, Whole::StartPressure, IsMetric(), v);
    return StoreInto(rec.tankStartPressure, ok, v);
}

void CDiveFields::FormatWeights(std::string& out, const DiveRecord& rec) const
{
    FormatWeightsValue(out, rec.weights);
}

void CDiveFields::FormatWeightsOfDive(std::string& out, int n) const
{
    FormatWeights(out, DiveOf(n));
}

void CDiveFields::FormatWeightsValue(std::string& out, int value) const
{
    // One decimal in both unit systems: 1000 shows as "10.0" kilograms or "22.0" pounds.
    if (IsMetric())
        FormatHundredths(out, value);
    else
        FormatHundredthsKgAsPounds(out, value);
}

bool CDiveFields::ParseWeights(const std::string& text, DiveRecord& rec) const
{
    int v = 0;
    const bool ok = ParseDecimalEntry(text, Decimal::Weights, IsMetric(), v);
    return StoreInto(rec.weights, ok, v);
}

bool CDiveFields::ParseWeightsValue(const std::string& text, int& value) const
{
    int v = 0;
    // Follows the same rules as ParseTankVolumeValue: unchanged on failure, kEmpty for an empty
    // text.
    if (!ParseDecimalEntry(text, Decimal::Weights, IsMetric(), v))
        return false;
    value = v;
    return true;
}

// ---------------------------------------------------------------------------------------
// Computed numbers

namespace {

void FormatConsumption(std::string& out, float litresPerMinute, bool metric)
{
    // Written as a negated comparison so that a NaN, which fails every ordering test, also gives
    // an empty text. Cubic feet get two decimals because the numbers are small: 20 litres are only
    // about 0.71 cubic feet.
    if (!(litresPerMinute > 0.0f))
        out.clear();
    else if (metric)
        Printf(out, "%.1f", static_cast<double>(litresPerMinute));
    else
        Printf(out, "%.2f", theUnits.LitresToCubicFeet(litresPerMinute));
}

} // namespace

void CDiveFields::FormatAirConsumption(std::string& out, const DiveRecord& rec) const
{
    FormatConsumption(out, rec.airConsumption, IsMetric());
}

void CDiveFields::FormatAirConsumptionOfDive(std::string& out, int n) const
{
    FormatAirConsumption(out, DiveOf(n));
}

void CDiveFields::FormatMeanAirConsumption(std::string& out) const
{
    // Shows the mean held by the logbook and computes nothing, so it is only as current as that
    // stored value.
    FormatConsumption(out, theLogbook.m_meanConsumption, IsMetric());
}

double CDiveFields::GetAirConsumption(int n) const
{
    // Returns litres per minute whatever the unit setting, unlike GetAverageDepth and GetMaxDepth,
    // which convert to feet.
    return DiveOf(n).airConsumption;
}

void CDiveFields::FormatAverageDepthOfDive(std::string& out, int n) const
{
    const float depth = DiveOf(n).meanDepth;
    // The computed depth is a float in metres without a kEmpty marker; zero, negative numbers and
    // NaN count as no value.
    if (!(depth > 0.0f)) {
        out.clear();
        return;
    }
    // The imperial branch turns the float into hundredths first, so it can share the formatter of
    // the stored depths.
    if (IsMetric())
        Printf(out, "%.1f", static_cast<double>(depth));
    else
        FormatHundredthsMetresAsFeet(out, platform::toHundredths(depth));
}

double CDiveFields::GetAverageDepth(int n) const
{
    // Has no empty case: a depth of 0, which the formatter shows as blank, is returned as a plain
    // number.
    const float depth = DiveOf(n).meanDepth;
    return IsMetric() ? depth : theUnits.MetresToFeet(depth);
}

double CDiveFields::GetMaxDepth(int n) const
{
    // Reads profileMaxDepth, not the maxDepth field that FormatMaxDepth shows and ParseMaxDepth
    // writes, so the two can differ for one dive.
    const float depth = DiveOf(n).profileMaxDepth;
    return IsMetric() ? depth : theUnits.MetresToFeet(depth);
}

// ---------------------------------------------------------------------------------------
// Texts

void CDiveFields::FormatPlaceOfDive(std::string& out, int n) const
{
    // Record texts are kept in the DOS code page and are converted on the way out; the Parse
    // methods convert back with ToOem.
    out = ToAnsi(FieldText(DiveOf(n).place));
}

void CDiveFields::FormatSiteOfDive(std::string& out, int n) const
{
    out = ToAnsi(FieldText(DiveOf(n).site));
}

void CDiveFields::FormatSuitModelOfDive(std::string& out, int n) const
{
    out = ToAnsi(FieldText(DiveOf(n).suitModel));
}

void CDiveFields::FormatPartners(std::string& out, const DiveRecord& rec) const
{
    out = ToAnsi(FieldText(rec.partners));
}

void CDiveFields::FormatPartnersOfDive(std::string& out, int n) const
{
    FormatPartners(out, DiveOf(n));
}

void CDiveFields::ParsePartners(const std::string& text, DiveRecord& rec) const
{
    // Conversion comes first, because the limit of 80 applies to the text as stored. A longer text
    // is cut silently, as this method reports no result.
    std::string dos = ToOem(text);
    if (dos.size() > kPartnersChars)
        dos.resize(kPartnersChars);
    SetFieldText(rec.partners, dos);
}

void CDiveFields::FormatActivityText(std::string& out, const DiveRecord& rec) const
{
    out = ToAnsi(FieldText(rec.activityText));
}

void CDiveFields::FormatNotes(std::string& out, const DiveRecord& rec) const
{
    // The two stored parts are one running text split at a fixed length, so they are joined
    // without a separator.
    out = ToAnsi(FieldText(rec.notes1) + FieldText(rec.notes2));
}

void CDiveFields::FormatNotesOfDive(std::string& out, int n) const
{
    FormatNotes(out, DiveOf(n));
}

void CDiveFields::ParseNotes(const std::string& text, DiveRecord& rec) const
{
    std::string dos = ToOem(text);
    // Ends the text at an embedded NUL before the split. Otherwise characters behind it could land
    // in the second part and reappear in FormatNotes.
    dos.resize(strnlen(dos.c_str(), dos.size()));
    const std::string part1 = dos.substr(0, kNotesPartChars);
    // 300 characters are split into 255 and 45; anything past 510 is dropped. The size test is
    // needed because substr throws when its start lies beyond the end.
    const std::string part2 =
        dos.size() > kNotesPartChars ? dos.substr(kNotesPartChars, kNotesPartChars) : std::string();
    // Both parts are written each time, so a shorter note leaves no old ending in the second
    // field.
    SetFieldText(rec.notes1, part1);
    SetFieldText(rec.notes2, part2);
}
