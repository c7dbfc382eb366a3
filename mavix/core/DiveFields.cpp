#include "mavix/core/DiveFields.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/ComputerTypes.h"
#include "mavix/core/DateUtil.h"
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

constexpr int kEmpty = DiveRecord::kEmpty;
// Typed numbers are read from a work area of 31 characters.
constexpr std::size_t kWorkAreaChars = 31;
constexpr std::size_t kActivityTextChars = 40;
constexpr std::size_t kPartnersChars = 80;
constexpr std::size_t kNotesPartChars = 255;
constexpr int kMaxStartPressureBar = 320;

// String numbers.
constexpr unsigned kIdAltitudeMetric = 62456;   // .. 62459
constexpr unsigned kIdAltitudeImperial = 62460; // .. 62463
constexpr unsigned kIdManualData = 62586;
constexpr unsigned kIdChamber = 62587;

// Dive-type bits.
constexpr int kBitFreshWater = 6;
constexpr int kBitSeaWater = 7;

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void Printf(std::string& out, const char* format, ...)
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

std::string ToAnsi(std::string text)
{
    theCodePage.ToAnsiStr(text);
    return text;
}

std::string ToOem(std::string text)
{
    theCodePage.ToOemStr(text);
    return text;
}

// A stored number in display units before conversion: value times the single-precision 0.01.
double Scaled(int value)
{
    return value * platform::kSingleHundredth;
}

// What a typed text leaves in the work area: up to 31 characters, ended at a NUL.
std::string WorkArea(const std::string& text)
{
    const std::size_t n = std::min(strnlen(text.c_str(), text.size()), kWorkAreaChars);
    return text.substr(0, n);
}

// Reads an integer as "%d" does, saturating far beyond any 16-bit field. Returns false
// (and 0) when no digits follow.
bool ReadInt(const char*& p, long long& value)
{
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
    const char* p = text.c_str();
    long long v = 0;
    ReadInt(p, v);
    return v;
}

// Reads one single-precision number as "%f" does; 0 when the text does not begin with one.
float ReadFloatOrZero(const std::string& text)
{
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
    if (!std::isfinite(metricValue))
        return false;
    const double h = std::trunc(metricValue * 100.0);
    if (h < -32768.0 || h > 32766.0)
        return false;
    const int r = static_cast<int>(h);
    result = r == -10000 ? kEmpty : r;
    return true;
}

enum class Decimal { Depth, Temperature, TankVolume, Weights };

// Decimal entry: one "%f" number, converted from imperial units as the field asks.
bool ParseDecimalEntry(const std::string& text, Decimal kind, bool metric, int& result)
{
    const std::string w = WorkArea(text);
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
    return ToStoredHundredths(v, result);
}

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
        if (kind == Whole::Visibility)
            n = platform::truncToInt(theUnits.FeetToMetres(static_cast<float>(n)));
        else
            n = platform::truncToInt(theUnits.PsiToBar(static_cast<int>(n)));
    }
    if (kind == Whole::StartPressure && n > kMaxStartPressureBar)
        n = kMaxStartPressureBar;
    const long long h = n * 100;
    if (!FitsField(h))
        return false;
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
    if (!FitsField(minutes))
        return false;
    field = static_cast<std::int16_t>(minutes);
    return true;
}

// Writes a parsed value into its field when the parse succeeded.
bool StoreInto(std::int16_t& field, bool ok, int value)
{
    if (ok)
        field = static_cast<std::int16_t>(value);
    return ok;
}

// Appends an item to a list text, ", " between items.
void AppendItem(std::string& out, const std::string& item)
{
    if (!out.empty())
        out += ", ";
    out += item;
}

// Tristates: 1 for the high bit, else 0 for the low bit, else 2.
int GetTristate(std::uint16_t word, int low, int high)
{
    if (word & (1u << high))
        return 1;
    if (word & (1u << low))
        return 0;
    return 2;
}

void SetTristate(std::uint16_t& word, int state, int low, int high)
{
    word = static_cast<std::uint16_t>(word & ~((1u << low) | (1u << high)));
    if (state == 1)
        word = static_cast<std::uint16_t>(word | (1u << high));
    else if (state == 0)
        word = static_cast<std::uint16_t>(word | (1u << low));
}

int GetBit(std::uint16_t word, int bit)
{
    return (word >> bit) & 1u;
}

void SetBit(std::uint16_t& word, int on, int bit)
{
    if (on)
        word = static_cast<std::uint16_t>(word | (1u << bit));
    else
        word = static_cast<std::uint16_t>(word & ~(1u << bit));
}

int TypeCode(int code)
{
    return ((code % 256) + 256) % 256;
}

// The name the user set for a computer-type code, replacing out when there is one.
void ApplyComputerTypeOverride(std::string& out, int code)
{
    char key[16];
    std::snprintf(key, sizeof key, "CT%03d", TypeCode(code));
    const platform::IniProfile profile = platform::IniProfile::current();
    out = profile.getString("Computertyp", key, out);
}

// Dive n of theLogbook, read in place; a cleared record outside the logbook.
const DiveRecord& LogbookDive(int n)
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
    if (kind < 0 || kind > 2)
        return ' ';
    return m_profileKindLetters[kind];
}

const DiveRecord& CDiveFields::DiveOf(int n)
{
    return LogbookDive(n);
}

bool CDiveFields::IsMetric()
{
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
    const int hours = value / 60;
    const int minutes = value - 60 * hours;
    Printf(out, "%02d:%02d", hours, minutes);
}

void CDiveFields::FormatHundredths(std::string& out, int value) const
{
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
    if (v > 9.9)
        Printf(out, "%.1f", v);
    else
        Printf(out, "  %.1f", v);
}

void CDiveFields::FormatHundredthsWhole(std::string& out, int value) const
{
    if (value == kEmpty)
        out.clear();
    else
        Printf(out, "%.0f", Scaled(value));
}

void CDiveFields::FormatHundredthsMetresAsFeet(std::string& out, int value) const
{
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
    if (value == kEmpty)
        out.clear();
    else
        Printf(out, "%d", theUnits.BarToPsi(static_cast<float>(Scaled(value))));
}

void CDiveFields::FormatHundredthsLitresAsCubicFeet(std::string& out, int value) const
{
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
    theDateUtil.SplitDayNumber(day, month, year, DiveOf(n).date);
}

bool CDiveFields::ParseDate(const std::string& text, DiveRecord& rec) const
{
    const std::string w = WorkArea(text);
    long long day = 0;
    long long month = 0;
    long long year = 0;
    const char* p = w.c_str();
    if (ReadInt(p, day) && *p == '.') {
        ++p;
        if (ReadInt(p, month) && *p == '.') {
            ++p;
            ReadInt(p, year);
        }
    }
    if (year < 40)
        year += 2000;
    else if (year < 100)
        year += 1900;
    if (w.empty() || day == 0 || month == 0) {
        rec.date = DiveRecord::kNoDate;
        return true;
    }
    // Days and months beyond the calendar count on; a date no day number can show is
    // refused.
    constexpr long long kFar = 100000000;
    if (day > kFar || day < -kFar || month > kFar || month < -kFar || year > kFar ||
        year < -kFar)
        return false;
    const std::uint32_t number = theDateUtil.ToDayNumber(
        static_cast<int>(day), static_cast<int>(month), static_cast<int>(year));
    if (number >= CDateUtil::kNoDateFrom)
        return false;
    rec.date = number;
    return true;
}

// ---------------------------------------------------------------------------------------
// Times

void CDiveFields::FormatStartTime(std::string& out, const DiveRecord& rec) const
{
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
    int v = 0;
    const bool ok = ParseDecimalEntry(text, Decimal::Depth, IsMetric(), v);
    return StoreInto(rec.maxDepth, ok, v);
}

void CDiveFields::FormatVisibility(std::string& out, const DiveRecord& rec) const
{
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
    FormatConsumption(out, theLogbook.m_meanConsumption, IsMetric());
}

double CDiveFields::GetAirConsumption(int n) const
{
    return DiveOf(n).airConsumption;
}

void CDiveFields::FormatAverageDepthOfDive(std::string& out, int n) const
{
    const float depth = DiveOf(n).meanDepth;
    if (!(depth > 0.0f)) {
        out.clear();
        return;
    }
    if (IsMetric())
        Printf(out, "%.1f", static_cast<double>(depth));
    else
        FormatHundredthsMetresAsFeet(out, platform::toHundredths(depth));
}

double CDiveFields::GetAverageDepth(int n) const
{
    const float depth = DiveOf(n).meanDepth;
    return IsMetric() ? depth : theUnits.MetresToFeet(depth);
}

double CDiveFields::GetMaxDepth(int n) const
{
    const float depth = DiveOf(n).profileMaxDepth;
    return IsMetric() ? depth : theUnits.MetresToFeet(depth);
}

// ---------------------------------------------------------------------------------------
// Texts

void CDiveFields::FormatPlaceOfDive(std::string& out, int n) const
{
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
    out = ToAnsi(FieldText(rec.notes1) + FieldText(rec.notes2));
}

void CDiveFields::FormatNotesOfDive(std::string& out, int n) const
{
    FormatNotes(out, DiveOf(n));
}

void CDiveFields::ParseNotes(const std::string& text, DiveRecord& rec) const
{
    std::string dos = ToOem(text);
    dos.resize(strnlen(dos.c_str(), dos.size()));
    const std::string part1 = dos.substr(0, kNotesPartChars);
    const std::string part2 =
        dos.size() > kNotesPartChars ? dos.substr(kNotesPartChars, kNotesPartChars) : std::string();
    SetFieldText(rec.notes1, part1);
    SetFieldText(rec.notes2, part2);
}

// ---------------------------------------------------------------------------------------
// Coded fields

void CDiveFields::FormatSuitOfDive(std::string& out, int n) const
{
    out = DiveVocabulary::Word(SuitNames, DiveOf(n).suit);
}

void CDiveFields::FormatWeatherOfDive(std::string& out, int n) const
{
    out = DiveVocabulary::Word(WeatherNames, DiveOf(n).weather);
}

void CDiveFields::FormatTankMaterialOfDive(std::string& out, int n) const
{
    out = DiveVocabulary::Word(TankMaterialNames, DiveOf(n).tankMaterial);
}

void CDiveFields::FormatAltitudeOfDive(std::string& out, int n) const
{
    const int altitude = DiveOf(n).altitudeClass;
    out.clear();
    if (altitude < 1 || altitude > 4)
        return;
    const unsigned first = IsMetric() ? kIdAltitudeMetric : kIdAltitudeImperial;
    out = StringTable::Load(first + static_cast<unsigned>(altitude - 1));
}

void CDiveFields::FormatDiveTypeOfDive(std::string& out, int n) const
{
    const std::uint16_t bits = DiveOf(n).diveTypeBits;
    out.clear();
    for (int bit = 0; bit < static_cast<int>(DiveTypeNames.size()); ++bit) {
        // Bits without a word (0 and 1) add no empty item.
        if (GetBit(bits, bit) && !DiveTypeNames[bit].empty())
            AppendItem(out, DiveTypeNames[bit]);
    }
    if (!GetBit(bits, kBitFreshWater) && !GetBit(bits, kBitSeaWater))
        AppendItem(out, StringTable::Load(kIdChamber));
}

void CDiveFields::FormatActivitiesOfDive(std::string& out, int n) const
{
    const DiveRecord& rec = DiveOf(n);
    out.clear();
    for (int bit = 0; bit < 16; ++bit) {
        if (GetBit(rec.activityBits, bit) && !ActivityNames[bit].empty())
            AppendItem(out, ActivityNames[bit]);
    }
    for (int bit = 0; bit < 16; ++bit) {
        if (GetBit(rec.specialActivityBits, bit) && !SpecialActivityNames[bit].empty())
            AppendItem(out, SpecialActivityNames[bit]);
    }
    const std::string text = FieldText(rec.activityText);
    if (!text.empty())
        AppendItem(out, ToAnsi(text));
}

void CDiveFields::FormatAlarmsOfDive(std::string& out, int n) const
{
    const std::uint16_t bits = DiveOf(n).alarmBits;
    out.clear();
    for (int bit = 0; bit < static_cast<int>(AlarmNames.size()); ++bit) {
        if (GetBit(bits, bit) && !AlarmNames[bit].empty())
            AppendItem(out, AlarmNames[bit]);
    }
}

// ---------------------------------------------------------------------------------------
// Special activities

std::uint16_t CDiveFields::GetSpecialActivityBits(const DiveRecord& rec) const
{
    const std::string text = FieldText(rec.activityText);
    std::uint16_t mask = 0;
    for (int i = 7; i >= 0; --i) {
        const std::string longName = ToOem(SpecialActivityLongNames[i]);
        const std::string shortName = ToOem(SpecialActivityShortNames[i]);
        const bool found = (!longName.empty() && text.find(longName) != std::string::npos) ||
                           (!shortName.empty() && text.find(shortName) != std::string::npos);
        if (found)
            mask = static_cast<std::uint16_t>(mask | (1u << i));
    }
    return static_cast<std::uint16_t>(mask | (rec.specialActivityBits & 0x0FFFu));
}

void CDiveFields::SetSpecialActivities(const std::string& freeText, std::uint16_t mask,
                                       DiveRecord& rec) const
{
    std::vector<std::string> pieces;
    if (IsAdvanced()) {
        rec.specialActivityBits =
            static_cast<std::uint16_t>((rec.specialActivityBits & 0xFF00u) | (mask & 0x00FFu));
    } else {
        // The words carry the special activities here. A bit that an advanced-mode edit
        // left in the word would still tick its box (GetSpecialActivityBits reads both), so
        // a bit the mask no longer has is cleared; the others stay as they are.
        rec.specialActivityBits =
            static_cast<std::uint16_t>(rec.specialActivityBits & ~(~mask & 0x00FFu));
        const auto& names = UseActivityAbbreviations ? SpecialActivityShortNames
                                                     : SpecialActivityLongNames;
        for (int i = 0; i < 8; ++i) {
            if (GetBit(mask, i))
                pieces.push_back(ToOem(names[i]));
        }
    }
    // The free text alone may take the whole field; beyond it, it is cut.
    std::string free = freeText.substr(0, strnlen(freeText.c_str(), freeText.size()));
    if (free.size() > kActivityTextChars)
        free.resize(kActivityTextChars);
    pieces.push_back(free);

    std::string w;
    for (const std::string& p : pieces) {
        if (p.empty())
            continue;
        if (w.empty()) {
            if (p.size() <= kActivityTextChars)
                w = p;
        } else if (w.size() + 2 + p.size() <= kActivityTextChars) {
            w += ", ";
            w += p;
        } else if (w.size() + 1 + p.size() <= kActivityTextChars) {
            w += ",";
            w += p;
        }
    }
    if (w.size() > kActivityTextChars)
        w.resize(kActivityTextChars);
    SetFieldText(rec.activityText, w);
}

void CDiveFields::NormalizeActivityText(std::string& out, const std::string& dosText) const
{
    const std::string text = dosText.substr(0, strnlen(dosText.c_str(), dosText.size()));
    std::vector<std::string> words;
    std::string word;
    auto finishWord = [&] {
        TrimTrailingBlanks(word);
        if (!word.empty() && !IsSpecialActivityName(word))
            words.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&' || c == '+' || c == ',' || c == ';') {
            finishWord();
            if (i + 1 < text.size() && text[i + 1] == ' ')
                ++i;
        } else {
            word += c;
        }
    }
    finishWord();
    std::string joined;
    for (const std::string& w : words) {
        if (!joined.empty())
            joined += ',';
        joined += w;
    }
    out = ToAnsi(joined);
}

int IsSpecialActivityName(const std::string& word)
{
    // The DOS forms of the names, made again only for a name that changed since.
    struct Names {
        std::string windows[16];
        std::string dos[16];
    };
    static Names names;
    for (int i = 0; i < 16; ++i) {
        const std::string& name =
            i < 8 ? SpecialActivityShortNames[std::size_t(i)] : SpecialActivityLongNames[std::size_t(i - 8)];
        if (names.windows[i] != name) {
            names.windows[i] = name;
            names.dos[i] = ToOem(name);
        }
        if (word == names.dos[i])
            return 1;
    }
    return 0;
}

void TrimTrailingBlanks(std::string& text)
{
    theTextHelper.TrimRight(text);
}

void TrimTrailingBlanks(char* text)
{
    if (text)
        theTextHelper.TrimRight(text);
}

// ---------------------------------------------------------------------------------------
// Computer type

void ComputerTypeText(std::string& out, int code)
{
    const int c = TypeCode(code);
    out.clear();
    theComputerTypes.GetName(out, c);
    if (out.size() > CComputerTypes::kMaxNameLength)
        out.resize(CComputerTypes::kMaxNameLength);
    if (c == 0)
        out = StringTable::Load(kIdManualData);
    if (out.empty())
        Printf(out, "Typ: %d", c);
    ApplyComputerTypeOverride(out, c);
}

void CDiveFields::FormatComputerType(std::string& out, const DiveRecord& rec) const
{
    ComputerTypeText(out, rec.computerType);
}

void CDiveFields::FormatComputerTypeOfDive(std::string& out, int n) const
{
    FormatComputerType(out, DiveOf(n));
}

void CDiveFields::FormatComputerModelOfDive(std::string& out, int n) const
{
    FormatComputerTypeOfDive(out, n);
    if (out.find("Hand") != std::string::npos || out.find("Typ") != std::string::npos)
        out.clear();
}

int CDiveFields::HasAirIntegrationOfDive(int n) const
{
    return theComputerTypes.HasAirIntegration(DiveOf(n).computerType) ? 1 : 0;
}

int IsNitroxComputerType(int code)
{
    return theComputerTypes.IsNitrox(TypeCode(code)) ? 1 : 0;
}

int IsO2ComputerType(int code)
{
    return theComputerTypes.IsOxygen(TypeCode(code)) ? 1 : 0;
}

int IsImportComputerType(int code)
{
    return theComputerTypes.IsImport(TypeCode(code)) ? 1 : 0;
}

int IsManualEntryDive(int n)
{
    return LogbookDive(n).computerType == 0 ? 1 : 0;
}

int IsImportedDive(int n)
{
    return theComputerTypes.IsImport(LogbookDive(n).computerType) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Numbers of dive n

int CDiveFields::GetDiveNumber(int n) const
{
    return DiveOf(n).diveNumber;
}

void CDiveFields::SetDiveNumber(int value, DiveRecord& rec) const
{
    // A number beyond the field stays at its end rather than wrapping.
    rec.diveNumber = static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

int CDiveFields::GetRawProfileLength(int n) const
{
    return DiveOf(n).rawLength;
}

int CDiveFields::GetSampleCount(int n) const
{
    return DiveOf(n).sampleCount;
}

const DiveSample* CDiveFields::GetSamples(int n)
{
    m_work = DiveOf(n);
    return m_work.samples;
}

const DiveSample* CDiveFields::GetSample(int n, int i)
{
    if (i < 0 || i >= DiveRecord::kMaxSamples)
        return nullptr;
    m_work = DiveOf(n);
    return &m_work.samples[i];
}

// ---------------------------------------------------------------------------------------
// Flag words

int CDiveFields::GetDecoState(const DiveRecord& rec) const
{
    return GetTristate(rec.diveTypeBits, 2, 3);
}

void CDiveFields::SetDecoState(int state, DiveRecord& rec) const
{
    SetTristate(rec.diveTypeBits, state, 2, 3);
}

int CDiveFields::GetDecoStateIn(std::uint16_t word)
{
    return GetTristate(word, 2, 3);
}

void CDiveFields::SetDecoStateIn(int state, std::uint16_t* word)
{
    if (word)
        SetTristate(*word, state, 2, 3);
}

int CDiveFields::GetAscentState(const DiveRecord& rec) const
{
    return GetTristate(rec.diveTypeBits, 4, 5);
}

void CDiveFields::SetAscentState(int state, DiveRecord& rec) const
{
    SetTristate(rec.diveTypeBits, state, 4, 5);
}

int CDiveFields::GetAscentStateIn(std::uint16_t word)
{
    return GetTristate(word, 4, 5);
}

void CDiveFields::SetAscentStateIn(int state, std::uint16_t* word)
{
    if (word)
        SetTristate(*word, state, 4, 5);
}

int CDiveFields::GetWaterState(const DiveRecord& rec) const
{
    return GetTristate(rec.diveTypeBits, 6, 7);
}

void CDiveFields::SetWaterState(int state, DiveRecord& rec) const
{
    SetTristate(rec.diveTypeBits, state, 6, 7);
}

int CDiveFields::GetWaterStateIn(std::uint16_t word)
{
    return GetTristate(word, 6, 7);
}

void CDiveFields::SetWaterStateIn(int state, std::uint16_t* word)
{
    if (word)
        SetTristate(*word, state, 6, 7);
}

int CDiveFields::GetShoreState(const DiveRecord& rec) const
{
    return GetTristate(rec.specialActivityBits, 8, 9);
}

void CDiveFields::SetShoreState(int state, DiveRecord& rec) const
{
    SetTristate(rec.specialActivityBits, state, 8, 9);
}

int CDiveFields::GetShoreStateIn(std::uint16_t word)
{
    return GetTristate(word, 8, 9);
}

void CDiveFields::SetShoreStateIn(int state, std::uint16_t* word)
{
    if (word)
        SetTristate(*word, state, 8, 9);
}

int CDiveFields::GetRoleState(const DiveRecord& rec) const
{
    return GetTristate(rec.specialActivityBits, 10, 11);
}

void CDiveFields::SetRoleState(int state, DiveRecord& rec) const
{
    SetTristate(rec.specialActivityBits, state, 10, 11);
}

int CDiveFields::GetRoleStateIn(std::uint16_t word)
{
    return GetTristate(word, 10, 11);
}

void CDiveFields::SetRoleStateIn(int state, std::uint16_t* word)
{
    if (word)
        SetTristate(*word, state, 10, 11);
}

int CDiveFields::IsNitrox(const DiveRecord& rec) const
{
    return GetBit(rec.diveTypeBits, 8);
}

void CDiveFields::SetNitrox(int on, DiveRecord& rec) const
{
    SetBit(rec.diveTypeBits, on, 8);
}

int CDiveFields::IsNitroxIn(std::uint16_t word)
{
    return GetBit(word, 8);
}

void CDiveFields::SetNitroxIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 8);
}

int CDiveFields::IsScr(const DiveRecord& rec) const
{
    return GetBit(rec.diveTypeBits, 9);
}

void CDiveFields::SetScr(int on, DiveRecord& rec) const
{
    SetBit(rec.diveTypeBits, on, 9);
}

int CDiveFields::IsScrIn(std::uint16_t word)
{
    return GetBit(word, 9);
}

void CDiveFields::SetScrIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 9);
}

int CDiveFields::IsLeisureDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 0);
}

void CDiveFields::SetLeisureDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 0);
}

int CDiveFields::IsLeisureDiveIn(std::uint16_t word)
{
    return GetBit(word, 0);
}

void CDiveFields::SetLeisureDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 0);
}

int CDiveFields::IsClubDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 1);
}

void CDiveFields::SetClubDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 1);
}

int CDiveFields::IsClubDiveIn(std::uint16_t word)
{
    return GetBit(word, 1);
}

void CDiveFields::SetClubDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 1);
}

int CDiveFields::IsTrainingDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 2);
}

void CDiveFields::SetTrainingDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 2);
}

int CDiveFields::IsTrainingDiveIn(std::uint16_t word)
{
    return GetBit(word, 2);
}

void CDiveFields::SetTrainingDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 2);
}

int CDiveFields::IsInstructionDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 3);
}

void CDiveFields::SetInstructionDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 3);
}

int CDiveFields::IsInstructionDiveIn(std::uint16_t word)
{
    return GetBit(word, 3);
}

void CDiveFields::SetInstructionDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 3);
}

int CDiveFields::IsNightDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 4);
}

void CDiveFields::SetNightDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 4);
}

int CDiveFields::IsNightDiveIn(std::uint16_t word)
{
    return GetBit(word, 4);
}

void CDiveFields::SetNightDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 4);
}

int CDiveFields::IsCaveDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 5);
}

void CDiveFields::SetCaveDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 5);
}

int CDiveFields::IsCaveDiveIn(std::uint16_t word)
{
    return GetBit(word, 5);
}

void CDiveFields::SetCaveDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 5);
}

int CDiveFields::IsIceDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 6);
}

void CDiveFields::SetIceDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 6);
}

int CDiveFields::IsIceDiveIn(std::uint16_t word)
{
    return GetBit(word, 6);
}

void CDiveFields::SetIceDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 6);
}

int CDiveFields::IsSearchDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 7);
}

void CDiveFields::SetSearchDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 7);
}

int CDiveFields::IsSearchDiveIn(std::uint16_t word)
{
    return GetBit(word, 7);
}

void CDiveFields::SetSearchDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 7);
}

int CDiveFields::IsWreckDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 8);
}

void CDiveFields::SetWreckDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 8);
}

int CDiveFields::IsWreckDiveIn(std::uint16_t word)
{
    return GetBit(word, 8);
}

void CDiveFields::SetWreckDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 8);
}

int CDiveFields::IsRiverDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 9);
}

void CDiveFields::SetRiverDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 9);
}

int CDiveFields::IsRiverDiveIn(std::uint16_t word)
{
    return GetBit(word, 9);
}

void CDiveFields::SetRiverDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 9);
}

int CDiveFields::IsCurrentDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 10);
}

void CDiveFields::SetCurrentDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 10);
}

int CDiveFields::IsCurrentDiveIn(std::uint16_t word)
{
    return GetBit(word, 10);
}

void CDiveFields::SetCurrentDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 10);
}

int CDiveFields::IsPhotoDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 11);
}

void CDiveFields::SetPhotoDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 11);
}

int CDiveFields::IsPhotoDiveIn(std::uint16_t word)
{
    return GetBit(word, 11);
}

void CDiveFields::SetPhotoDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 11);
}
