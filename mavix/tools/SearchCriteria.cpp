/*
 * Turns the texts of a selection dialog into search criteria and back, and lists the dives that
 * meet them. CriteriaFromTexts settles the two dates first, then brings depths, volumes and
 * consumption from the units of theSettings to metric values and names to the DOS code page;
 * CriteriaToTexts goes the same way backwards. For these numbers a zero criterion and an empty
 * text stand for each other, so a criterion not given survives both ways. FindMatchingDives puts
 * the dives of theLogbook to the test one by one, and SelectionLine renders a dive for the list.
 */
#include "mavix/tools/SearchCriteria.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/Units.h"
#include "platform/base/Decimal.h"
#include "platform/base/Single.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// The functions below work on the criteria and mode passed to them and never touch these three
// globals, so a caller has to hand them over itself.
CLogbook::SearchCriteria theSearchCriteria;
int theSearchMode = 0;
bool theSearchCriteriaCleared = false;

namespace {

// The largest value a 16-bit criterion takes (32767 is the empty value of the fields).
constexpr int kMax16 = 32766;
// Only the upper end gives up a value to the empty marker; the lower end is the full 16-bit
// minimum.
constexpr int kMin16 = -32768;

// Built on first use, so it does not depend on the order in which the globals of other files are
// constructed.
const CDiveFields& Fields()
{
    static const CDiveFields fields;
    return fields;
}

bool Metric() { return theSettings.m_metric != 0; }

// Takes its text by value because the code page converts in place; the caller's string stays as it
// was.
std::string ToOem(std::string text)
{
    theCodePage.ToOemStr(text);
    return text;
}

std::string ToAnsi(std::string text)
{
    theCodePage.ToAnsiStr(text);
    return text;
}

// One number as "%f" reads it; 0 when the text does not begin with one.
float ReadFloat(const std::string& text)
{
    // strtof leaves end at begin when it finds no number, which is how a bad text is told from a
    // real 0. Text after the number is ignored: "18 m" gives 18.
    const char* begin = text.c_str();
    char* end = nullptr;
    const float f = std::strtof(begin, &end);
    return end == begin ? 0.0f : f;
}

// Hundredths of a metric value, truncated toward zero and kept inside 16 bits.
std::int16_t Hundredths16(double metric)
{
    // strtof also accepts "nan", and NaN passes through clamp unchanged; casting it to an integer
    // would be undefined.
    if (std::isnan(metric))
        return 0;
    // The clamp is done in double, before the cast, so that a large value saturates instead of
    // wrapping: 12.34 gives 1234, while 400 gives 40000 and is held at 32766.
    const double h = std::trunc(metric * 100.0);
    return static_cast<std::int16_t>(std::clamp(h, double(kMin16), double(kMax16)));
}

std::int16_t DepthOf(const std::string& text)
{
    const float f = ReadFloat(text);
    return Hundredths16(Metric() ? double(f) : theUnits.FeetToMetres(f));
}

std::int16_t TankVolumeOf(const std::string& text)
{
    const float f = ReadFloat(text);
    return Hundredths16(Metric() ? double(f) : theUnits.TankCubicFeetToLitres(f));
}

// Unlike depth and tank volume this criterion stays a float in litres, so it is neither scaled to
// hundredths nor clamped.
float ConsumptionOf(const std::string& text)
{
    const float f = ReadFloat(text);
    return Metric() ? f : static_cast<float>(theUnits.CubicFeetToLitres(f));
}

// "h:mm" as hours and minutes, otherwise minutes.
std::int16_t MinutesOf(const std::string& text)
{
    std::size_t pos = 0;
    std::int64_t first = 0;
    if (!platform::scanDecimal(text, pos, first))
        return 0;
    std::int64_t minutes = first;
    // A colon anywhere makes the first number hours, but minutes are read only when it follows
    // that number directly. "1:30" gives 60 + 30 = 90, "1:" gives 60, and "90" stays 90.
    if (text.find(':') != std::string::npos) {
        std::int64_t second = 0;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            platform::scanDecimal(text, pos, second);
        }
        minutes = first * 60 + second;  // far inside 64 bits: both saturate at 10^15
    }
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(minutes, kMin16, kMax16));
}

// A date text as a day number: 0 for no date; false when no day number can hold it.
bool DayOf(const std::string& text, std::uint32_t& day)
{
    // The parser writes into a dive record, so an initialised scratch record serves as its target
    // and only the day is taken out. The record's own marker for no date becomes 0, the form the
    // criteria use.
    DiveRecord scratch;
    CLogbook::InitDive(scratch);
    if (!Fields().ParseDate(text, scratch))
        return false;
    day = scratch.date == DiveRecord::kNoDate ? 0 : scratch.date;
    return true;
}

std::string Printed(const char* format, double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

double Scaled(int hundredths) { return hundredths * platform::kSingleHundredth; }

std::string DepthText(int hundredths)
{
    if (hundredths == 0)
        return {};
    // The second decimal is lost on the way through the dialog: a metric 12.34 is held as 1234,
    // shown as "12.3" and read back as 1230.
    const double metres = Scaled(hundredths);
    return Printed("%.1f", Metric() ? metres : theUnits.MetresToFeet(static_cast<float>(metres)));
}

std::string TankVolumeText(int hundredths)
{
    if (hundredths == 0)
        return {};
    const double litres = Scaled(hundredths);
    if (Metric())
        return Printed("%.1f", litres);
    // Cubic feet are shown whole, whereas litres keep one decimal.
    return Printed("%.0f", theUnits.TankLitresToCubicFeet(static_cast<float>(litres)));
}

std::string MinutesText(int minutes)
{
    if (minutes == 0)
        return {};
    char buf[32];
    // 90 gives "01:30", which MinutesOf reads back as 90. abs keeps a second minus sign out of the
    // minutes part when the value is negative.
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60, std::abs(minutes % 60));
    return buf;
}

std::string ConsumptionText(float litres)
{
    if (litres == 0.0f)
        return {};
    if (Metric())
        return Printed("%.1f", double(litres));
    // Cubic feet per minute are small numbers, so they get two decimals where litres get one.
    return Printed("%.2f", theUnits.LitresToCubicFeet(litres));
}

} // namespace

bool CriteriaFromTexts(const CriteriaTexts& t, CLogbook::SearchCriteria& c, CriteriaField* bad)
{
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    // Both dates are parsed into locals before the first write to c, so a refusal of the second
    // one cannot leave the criteria half changed. The first bad date is the one reported.
    if (!DayOf(t.dateFrom, from)) {
        if (bad)
            *bad = CriteriaField::DateFrom;
        return false;
    }
    if (!DayOf(t.dateTo, to)) {
        if (bad)
            *bad = CriteriaField::DateTo;
        return false;
    }
    if (bad)
        *bad = CriteriaField::None;
    c.dateFrom = from;
    c.dateTo = to;
    c.place = ToOem(t.place);
    c.site = ToOem(t.site);
    c.partner = ToOem(t.partner);
    c.activityText = ToOem(t.activityText);
    c.depthMin = DepthOf(t.depthMin);
    c.depthMax = DepthOf(t.depthMax);
    c.diveTimeMin = MinutesOf(t.timeMin);
    c.diveTimeMax = MinutesOf(t.timeMax);
    c.consumptionMin = ConsumptionOf(t.consumptionMin);
    c.consumptionMax = ConsumptionOf(t.consumptionMax);
    c.tankVolume = TankVolumeOf(t.tankVolume);
    // Indexes outside the combo range are pulled to its nearest end before they are narrowed to a
    // byte; a -1 would otherwise become 255.
    c.altitudeClass = static_cast<std::uint8_t>(std::clamp(t.altitudeClass, 0, 4));
    c.weather = static_cast<std::uint8_t>(std::clamp(t.weather, 0, 6));
    c.suit = static_cast<std::uint8_t>(std::clamp(t.suit, 0, 6));
    // The four type settings are gathered in a fresh word, so no bit of an earlier search remains
    // in diveTypeBits.
    std::uint16_t bits = 0;
    CDiveFields::SetDecoStateIn(t.decoState, &bits);
    CDiveFields::SetAscentStateIn(t.ascentState, &bits);
    CDiveFields::SetWaterStateIn(t.waterState, &bits);
    CDiveFields::SetNitroxIn(t.nitrox, &bits);
    c.diveTypeBits = bits;
    // Only the low twelve bits come from the dialog; the upper four keep what c held before. With
    // 0xF003 in c and 0x0010 from the dialog the result is 0xF010.
    c.activityBits = static_cast<std::uint16_t>((c.activityBits & ~0x0FFFu) | (t.activityBits & 0x0FFFu));
    c.specialActivities = t.specialActivities & 0x7Fu;
    return true;
}

void CriteriaToTexts(const CLogbook::SearchCriteria& c, CriteriaTexts& t)
{
    t.dateFrom = theDateUtil.FormatDate(c.dateFrom);
    t.dateTo = theDateUtil.FormatDate(c.dateTo);
    t.place = ToAnsi(c.place);
    t.site = ToAnsi(c.site);
    t.partner = ToAnsi(c.partner);
    t.activityText = ToAnsi(c.activityText);
    t.depthMin = DepthText(c.depthMin);
    t.depthMax = DepthText(c.depthMax);
    t.timeMin = MinutesText(c.diveTimeMin);
    t.timeMax = MinutesText(c.diveTimeMax);
    t.consumptionMin = ConsumptionText(c.consumptionMin);
    t.consumptionMax = ConsumptionText(c.consumptionMax);
    t.tankVolume = TankVolumeText(c.tankVolume);
    t.altitudeClass = c.altitudeClass;
    t.weather = c.weather;
    t.suit = c.suit;
    t.decoState = CDiveFields::GetDecoStateIn(c.diveTypeBits);
    t.ascentState = CDiveFields::GetAscentStateIn(c.diveTypeBits);
    t.waterState = CDiveFields::GetWaterStateIn(c.diveTypeBits);
    t.nitrox = CDiveFields::IsNitroxIn(c.diveTypeBits);
    t.activityBits = static_cast<std::uint16_t>(c.activityBits & 0x0FFFu);
    t.specialActivities = c.specialActivities & 0x7Fu;
}

bool MatchesCriteria(int n, const CLogbook::SearchCriteria& criteria, int mode)
{
    // Every mode other than 1 asks for all criteria, not just mode 0.
    return (mode == 1 ? theLogbook.MatchAny(n, criteria) : theLogbook.MatchAll(n, criteria)) != 0;
}

std::vector<int> FindMatchingDives(const CLogbook::SearchCriteria& criteria, int mode)
{
    std::vector<int> found;
    for (int n = 1; n <= theLogbook.m_diveCount; ++n)
        if (MatchesCriteria(n, criteria, mode))
            found.push_back(n);
    return found;
}

std::string SelectionLine(int n)
{
    std::string date;
    std::string place;
    std::string site;
    Fields().FormatDateShortOfDive(date, n);
    Fields().FormatPlaceOfDive(place, n);
    Fields().FormatSiteOfDive(site, n);
    char number[16];
    std::snprintf(number, sizeof number, "%05d", theLogbook.GetDiveNumber(n));
    std::string dateField = date;
    // Pads by hand to the width of "%-8s"; a longer date is kept whole, not cut. Dive number 12
    // starts its line with "00012".
    if (dateField.size() < 8)
        dateField.append(8 - dateField.size(), ' ');
    std::string line = std::string(number) + "\t" + dateField + "\t" + place;
    if (!site.empty())
        line += ", " + site;
    return line;
}
