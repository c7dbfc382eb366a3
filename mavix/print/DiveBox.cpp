// The box of one dive on a printed page, and the lines of its notes.
#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/draw/Chart.h"
#include "mavix/print/DivePages.h"
#include "mavix/ui/UiHelper.h"

#include <algorithm>
#include <string_view>

using platform::DrawContext;
using platform::Font;
using platform::TextAlign;

namespace {

// Label adds the colon when these are used in the rows. The dive number gets its colon in
// PrintDiveBox, and the signature is printed as loaded.
enum : unsigned {
    IDS_DIVE_NUMBER = 62594,
    IDS_DATE = 62473,
    IDS_TIME = 62509,
    IDS_INTERVAL = 62595,
    IDS_PLACE = 62467,
    IDS_SITE = 62596,
    IDS_ALTITUDE = 62511,
    IDS_AIR_TEMP = 62518,
    IDS_WEATHER = 62512,
    IDS_WATER_TEMP = 62597,
    IDS_SUIT = 62598,
    IDS_TANK = 62599,
    IDS_MAX_DEPTH = 62600,
    IDS_DURATION = 62601,
    IDS_PRESSURE_USED = 62516,
    IDS_CONSUMPTION = 62510,
    IDS_DIVE_TYPE = 62513,
    IDS_ACTIVITY = 62514,
    IDS_ALARMS = 62602,
    IDS_PARTNERS = 62603,
    IDS_SIGNATURE = 62604,
};

// Red sits in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is blue.
constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kRed = 0x0000FF;
constexpr platform::Color kBlue = 0xFF0000;
constexpr platform::Color kPurple = 0x400080;
constexpr platform::Color kFifthLane = 0x00C0FF;

// Counted in bytes of the notes string, not in measured width.
constexpr std::size_t kNoteWidth = 40;

// Millimetres across and down the page in the 0.1 mm mapping.
constexpr int X(int mm) { return mm * 10; }
// In this mapping y grows upwards, so going down the page is negative: Down(125) is -1250.
constexpr int Down(int mm) { return -mm * 10; }

std::string Label(unsigned id) { return StringTable::Load(id) + ":"; }

std::string UnitOf(unsigned metric, unsigned imperial)
{
    return StringTable::Load(theSettings.m_metric ? metric : imperial);
}

// What a box row shows at a place: a label (its string and ":"), a field of the dive, or
// the unit of a field.
enum class Unit { None, Temperature, Volume, Depth, Pressure, Consumption };
using FieldFormat = void (CDiveFields::*)(std::string&, int) const;
// An item is meant to carry one of label, field and unit. PrintRows tests them in that order, so a
// label would hide the other two; 0 and nullptr mean not set.
struct Item {
    int x;  // millimetres
    unsigned label = 0;
    FieldFormat field = nullptr;
    Unit unit = Unit::None;
    bool right = false;  // right-aligned at x
};
// L, F and U build the label, field and unit items of kRows.
constexpr Item L(int x, unsigned label) { return Item{x, label}; }
constexpr Item F(int x, FieldFormat field, bool right = false) { return Item{x, 0, field, Unit::None, right}; }
constexpr Item U(int x, Unit unit) { return Item{x, 0, nullptr, unit}; }

// The eleven rows: labels at 23 and 90 mm, values and units where the row says.
const std::vector<std::vector<Item>> kRows = {
    {L(23, IDS_DATE), F(40, &CDiveFields::FormatDateLongOfDive), L(90, IDS_TIME),
     F(117, &CDiveFields::FormatStartTimeOfDive), L(150, IDS_INTERVAL),
     F(167, &CDiveFields::FormatSurfaceIntervalOfDive)},
    {L(23, IDS_PLACE), F(40, &CDiveFields::FormatPlaceOfDive), L(90, IDS_SITE),
     F(117, &CDiveFields::FormatSiteOfDive)},
    {L(23, IDS_ALTITUDE), F(55, &CDiveFields::FormatAltitudeOfDive), L(90, IDS_AIR_TEMP),
     F(130, &CDiveFields::FormatAirTempOfDive), U(140, Unit::Temperature)},
    {L(23, IDS_WEATHER), F(55, &CDiveFields::FormatWeatherOfDive), L(90, IDS_WATER_TEMP),
     F(130, &CDiveFields::FormatWaterTempOfDive), U(140, Unit::Temperature)},
    {L(23, IDS_SUIT), F(55, &CDiveFields::FormatSuitOfDive), L(90, IDS_TANK),
     F(130, &CDiveFields::FormatTankVolumeOfDive), U(140, Unit::Volume)},
    {L(23, IDS_MAX_DEPTH), F(55, &CDiveFields::FormatMaxDepthOfDive), U(65, Unit::Depth),
     L(90, IDS_DURATION), F(130, &CDiveFields::FormatDurationOfDive)},
    {L(23, IDS_PRESSURE_USED), F(55, &CDiveFields::FormatPressureUsedOfDive), U(65, Unit::Pressure),
     L(90, IDS_CONSUMPTION), F(130, &CDiveFields::FormatAirConsumptionOfDive),
     U(140, Unit::Consumption)},
    {L(23, IDS_DIVE_TYPE), F(55, &CDiveFields::FormatDiveTypeOfDive)},
    {L(23, IDS_ACTIVITY), F(55, &CDiveFields::FormatActivitiesOfDive)},
    {L(23, IDS_ALARMS), F(55, &CDiveFields::FormatAlarmsOfDive)},
    {L(23, IDS_PARTNERS), F(55, &CDiveFields::FormatPartnersOfDive),
     F(186, &CDiveFields::FormatComputerModelOfDive, true)},
};

std::string UnitText(Unit unit)
{
    // The metric and the imperial text of each unit.
    switch (unit) {
    case Unit::Temperature: return UnitOf(62448, 62449);
    case Unit::Volume: return UnitOf(62452, 62453);
    case Unit::Depth: return UnitOf(62446, 62447);
    case Unit::Pressure: return UnitOf(62450, 62451);
    case Unit::Consumption: return UnitOf(62454, 62455);
    case Unit::None: break;
    }
    return {};
}

// The rows below the first rule; a further rule after rows 2, 5 and 11 lies 1.5 lines
// below its row's top, and the next row starts on it. Returns the last rule's y.
int PrintRows(DrawContext& dc, int dive, int top, int lineHeight)
{
    // The row's y is the top of its text. All items of a row share it, and y moves only once the
    // row is complete.
    static const CDiveFields fields;
    std::string text;
    int y = top;
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        for (const Item& item : kRows[row]) {
            if (item.label)
                text = Label(item.label);
            else if (item.field)
                (fields.*item.field)(text, dive);
            else
                text = UnitText(item.unit);
            PrintText(dc, X(item.x), y, text, item.right ? TextAlign::Right : TextAlign::Left);
        }
        // row counts from 0, so these are rows 2, 5 and 11. With a line height of 32 they take 48
        // units each and the other eight take 32, which puts the last rule 400 units, or 40 mm,
        // below top.
        if (row == 1 || row == 4 || row == 10) {
            y -= lineHeight * 3 / 2;
            PrintRule(dc, X(20), X(190), y);
        } else {
            y -= lineHeight;
        }
    }
    return y;
}

// The chart of the profile right of the notes, and the lane strip of a computer profile.
void PrintProfile(DrawContext& dc, int dive, int top, int lastRule)
{
    // Dives are numbered from 1 but stored from 0; PrintDiveBox has already checked the range.
    const DiveRecord& rec = theLogbook.m_dives[static_cast<std::size_t>(dive - 1)];
    // The stored count is clamped to the size of the sample array, so a bad record cannot make the
    // drawing read past its end.
    const int count = std::clamp<int>(rec.sampleCount, 0, DiveRecord::kMaxSamples);
    static const CDiveFields fields;
    const int maxDepth = static_cast<int>(fields.GetMaxDepth(dive));
    const int step = ComputeDepthScale(maxDepth);

    // The chart starts at the last rule and ends 108 mm below the box's top, so its height depends
    // on the rows above. With top at 0 and the last rule at -450, the height is -1080 + 450 =
    // -630, or 63 mm downwards.
    CChart chart(kBlack, kBlack, X(96), lastRule, X(90), top + Down(108) - lastRule);
    // The depth axis reaches one step beyond the deepest point, which keeps the curve off its end.
    chart.SetRanges(0, count, 0, maxDepth + step);
    // Keeps the axis step at 1 or more, even if the computed scale is 0.
    chart.SetYStep(std::max(1, step));
    chart.DrawProfileAxes(dc, count, 1);
    int first = -1;
    int last = -1;
    FindDecoSpan(first, last, rec.samples, count);
    // A first still negative means no span was found. Otherwise the span is marked in red at depth
    // 0, along the surface line.
    if (first >= 0)
        chart.DrawLine(dc, kRed, 3, first, 0.0, last, 0.0);
    chart.DrawProfile(dc, kBlue, kPurple, 2, rec.samples, count);

    if (theLogbook.IsManualProfile(dive))
        return;
    const int fiveLanes = fields.HasAirIntegrationOfDive(dive);
    // The strip covers 112 to 124 mm below top, just inside the box's end at 125. Its left edge,
    // width and sample range match the chart's, so a warning lies directly below the moment of the
    // dive it belongs to.
    CChart lanes(kBlack, kBlack, X(96), top + Down(112), X(90), Down(12));
    lanes.SetRanges(0, count, 0, maxDepth + step);
    lanes.DrawLaneLegendPrint(dc, fiveLanes);
    lanes.DrawWarningLanes(dc, kPurple, kFifthLane, 3, rec.samples, count, fiveLanes);
}

} // namespace

// Breaks the notes into lines of at most 40 bytes, preferably at blanks. Basic mode gives exactly
// 7 lines. Advanced mode gives at least 8 and goes on until a line comes out empty or there are
// 14; text beyond the last line is not printed.
std::vector<std::string> NoteLines(std::string notes, bool advanced)
{
    // Control characters, line breaks included, become blanks, so the notes flow as one paragraph.
    // The cast matters where char is signed: accented letters would count as negative and be
    // blanked too.
    for (char& c : notes)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    std::size_t pos = 0;
    // Skips leading blanks, then takes the next piece. Once the notes are used up it returns empty
    // strings, which fill the remaining fixed lines.
    auto nextLine = [&]() {
        while (pos < notes.size() && notes[pos] == ' ')
            ++pos;
        const std::string_view rest(notes.data() + pos, notes.size() - pos);
        std::size_t cut = rest.size();
        if (rest.size() > kNoteWidth) {
            cut = kNoteWidth;
            // A cut at 40 splits a word only if the bytes on both sides of it are non-blank. The
            // cut then moves back to the last blank: with that blank at index 35 the line takes 35
            // bytes, and the next one starts at 36. A word without a blank in reach is cut at 40.
            if (rest[kNoteWidth - 1] != ' ' && rest[kNoteWidth] != ' ') {
                const std::size_t blank = rest.substr(0, kNoteWidth).rfind(' ');
                if (blank != std::string_view::npos && blank > 0)
                    cut = blank;
            }
        }
        pos += cut;
        return std::string(rest.substr(0, cut));
    };
    const std::size_t always = advanced ? 8 : 7;
    std::vector<std::string> lines;
    while (lines.size() < 14) {
        // Short notes in advanced mode give 8 lines, mostly empty. Notes filling 9 lines give 10,
        // because the empty tenth is what ends the loop. The size test comes first, so back() is
        // not called on an empty vector.
        if (lines.size() >= always && (!advanced || lines.back().empty()))
            break;
        lines.push_back(nextLine());
    }
    return lines;
}

// Draws the box from the top edge down: head, rows, then notes and signature on the left and the
// profile on the right. top is in 0.1 mm units, and the box takes 170 by 125 mm from there. A dive
// outside 1 to m_diveCount draws nothing.
void PrintDiveBox(DrawContext& dc, int dive, int top)
{
    if (dive < 1 || dive > theLogbook.m_diveCount)
        return;
    platform::DrawStateSaver saver(dc);
    dc.selectPen(platform::Pen::solid(kBlack, 1));
    dc.setTextColor(kBlack);
    dc.setBkMode(platform::BkMode::Transparent);
    const int bottom = top + Down(125);

    // The frame.
    dc.moveTo(X(20), top);
    dc.lineTo(X(190), top);
    dc.lineTo(X(190), bottom);
    dc.lineTo(X(20), bottom);
    dc.lineTo(X(20), top);

    dc.selectFont(Font::points("Arial", 9));
    // Measured after the font is selected, since the height depends on it; "Ag" has both an
    // ascender and a descender.
    const int line = dc.textExtent("Ag").cy;
    static const CDiveFields fields;
    const int head = top + Down(1);
    PrintText(dc, X(23), head, StringTable::Load(IDS_DIVE_NUMBER) + ": " +
                              std::to_string(fields.GetDiveNumber(dive)));
    std::string name;
    theUiHelper.FormatFileName(name, theLogbook.m_logbookPath);
    PrintText(dc, X(188), head, "<" + name + ">", TextAlign::Right);
    // One line and 0.2 mm below the head.
    const int firstRule = head - line - 2;
    PrintRule(dc, X(20), X(190), firstRule);

    // The lower half hangs from this returned y: the vertical line, the notes and the top of the
    // chart.
    const int lastRule = PrintRows(dc, dive, firstRule, line);
    // The vertical line from the last rule to the box's bottom.
    dc.moveTo(X(90), lastRule);
    dc.lineTo(X(90), bottom);

    // The notes left of the vertical line, the signature below them.
    std::string notes;
    fields.FormatNotesOfDive(notes, dive);
    dc.selectFont(Font::points("Arial", 8));
    // The notes use a smaller font, so the line height is measured again.
    const int noteLine = dc.textExtent("Ag").cy;
    int y = lastRule;
    for (const std::string& text : NoteLines(notes, theSettings.m_advanced != 0)) {
        PrintText(dc, X(23), y, text);
        y -= noteLine;
    }
    // This rule sits below the last note line, so in advanced mode longer notes push the signature
    // down.
    PrintRule(dc, X(20), X(90), y);
    dc.selectFont(Font::points("Arial", 9));
    PrintText(dc, X(23), y, StringTable::Load(IDS_SIGNATURE));

    // Without a recorded profile the right half of the box stays empty.
    if (theLogbook.GetRawProfileLength(dive) > 0)
        PrintProfile(dc, dive, top, lastRule);
}
