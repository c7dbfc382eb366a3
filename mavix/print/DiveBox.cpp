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

constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kRed = 0x0000FF;
constexpr platform::Color kBlue = 0xFF0000;
constexpr platform::Color kPurple = 0x400080;
constexpr platform::Color kFifthLane = 0x00C0FF;

constexpr std::size_t kNoteWidth = 40;

// Millimetres across and down the page in the 0.1 mm mapping.
constexpr int X(int mm) { return mm * 10; }
constexpr int Down(int mm) { return -mm * 10; }

std::string Label(unsigned id) { return StringTable::Load(id) + ":"; }

std::string Unit(unsigned metric, unsigned imperial)
{
    return StringTable::Load(theSettings.m_metric ? metric : imperial);
}

int LineHeight(DrawContext& dc)
{
    return dc.textExtent("Ag").cy;
}

void Rule(DrawContext& dc, int x1, int x2, int y)
{
    dc.moveTo(x1, y);
    dc.lineTo(x2, y);
}

void Text(DrawContext& dc, int x, int y, const std::string& text, TextAlign align = TextAlign::Left)
{
    dc.setTextAlign(align);
    dc.textOut(x, y, text);
}

// The eleven rows of fields: labels at 23 and 90 mm, their values where the row says.
void PrintRows(DrawContext& dc, int dive, int top, int lineHeight, int& lastRule)
{
    static const CDiveFields fields;
    std::string v;
    const std::string depthUnit = Unit(62446, 62447);
    const std::string tempUnit = Unit(62448, 62449);
    const std::string pressureUnit = Unit(62450, 62451);
    const std::string volumeUnit = Unit(62452, 62453);
    const std::string consumptionUnit = Unit(62454, 62455);

    int y = top;
    for (int row = 1; row <= 11; ++row) {
        switch (row) {
        case 1:
            Text(dc, X(23), y, Label(IDS_DATE));
            fields.FormatDateLongOfDive(v, dive);
            Text(dc, X(40), y, v);
            Text(dc, X(90), y, Label(IDS_TIME));
            fields.FormatStartTimeOfDive(v, dive);
            Text(dc, X(117), y, v);
            Text(dc, X(150), y, Label(IDS_INTERVAL));
            fields.FormatSurfaceIntervalOfDive(v, dive);
            Text(dc, X(167), y, v);
            break;
        case 2:
            Text(dc, X(23), y, Label(IDS_PLACE));
            fields.FormatPlaceOfDive(v, dive);
            Text(dc, X(40), y, v);
            Text(dc, X(90), y, Label(IDS_SITE));
            fields.FormatSiteOfDive(v, dive);
            Text(dc, X(117), y, v);
            break;
        case 3:
            Text(dc, X(23), y, Label(IDS_ALTITUDE));
            fields.FormatAltitudeOfDive(v, dive);
            Text(dc, X(55), y, v);
            Text(dc, X(90), y, Label(IDS_AIR_TEMP));
            fields.FormatAirTempOfDive(v, dive);
            Text(dc, X(130), y, v);
            Text(dc, X(140), y, tempUnit);
            break;
        case 4:
            Text(dc, X(23), y, Label(IDS_WEATHER));
            fields.FormatWeatherOfDive(v, dive);
            Text(dc, X(55), y, v);
            Text(dc, X(90), y, Label(IDS_WATER_TEMP));
            fields.FormatWaterTempOfDive(v, dive);
            Text(dc, X(130), y, v);
            Text(dc, X(140), y, tempUnit);
            break;
        case 5:
            Text(dc, X(23), y, Label(IDS_SUIT));
            fields.FormatSuitOfDive(v, dive);
            Text(dc, X(55), y, v);
            Text(dc, X(90), y, Label(IDS_TANK));
            fields.FormatTankVolumeOfDive(v, dive);
            Text(dc, X(130), y, v);
            Text(dc, X(140), y, volumeUnit);
            break;
        case 6:
            Text(dc, X(23), y, Label(IDS_MAX_DEPTH));
            fields.FormatMaxDepthOfDive(v, dive);
            Text(dc, X(55), y, v);
            Text(dc, X(65), y, depthUnit);
            Text(dc, X(90), y, Label(IDS_DURATION));
            fields.FormatDurationOfDive(v, dive);
            Text(dc, X(130), y, v);
            break;
        case 7:
            Text(dc, X(23), y, Label(IDS_PRESSURE_USED));
            fields.FormatPressureUsedOfDive(v, dive);
            Text(dc, X(55), y, v);
            Text(dc, X(65), y, pressureUnit);
            Text(dc, X(90), y, Label(IDS_CONSUMPTION));
            fields.FormatAirConsumptionOfDive(v, dive);
            Text(dc, X(130), y, v);
            Text(dc, X(140), y, consumptionUnit);
            break;
        case 8:
            Text(dc, X(23), y, Label(IDS_DIVE_TYPE));
            fields.FormatDiveTypeOfDive(v, dive);
            Text(dc, X(55), y, v);
            break;
        case 9:
            Text(dc, X(23), y, Label(IDS_ACTIVITY));
            fields.FormatActivitiesOfDive(v, dive);
            Text(dc, X(55), y, v);
            break;
        case 10:
            Text(dc, X(23), y, Label(IDS_ALARMS));
            fields.FormatAlarmsOfDive(v, dive);
            Text(dc, X(55), y, v);
            break;
        case 11:
            Text(dc, X(23), y, Label(IDS_PARTNERS));
            fields.FormatPartnersOfDive(v, dive);
            Text(dc, X(55), y, v);
            fields.FormatComputerModelOfDive(v, dive);
            Text(dc, X(186), y, v, TextAlign::Right);
            break;
        }
        if (row == 2 || row == 5 || row == 11) {
            // The rule lies 1.5 lines below the row's top; the next row starts on it.
            y -= lineHeight * 3 / 2;
            Rule(dc, X(20), X(190), y);
        } else {
            y -= lineHeight;
        }
    }
    lastRule = y;
}

// The chart of the profile right of the notes, and the lane strip of a computer profile.
void PrintProfile(DrawContext& dc, int dive, int top, int lastRule)
{
    const DiveRecord& rec = theLogbook.m_dives[static_cast<std::size_t>(dive - 1)];
    const int count = std::clamp<int>(rec.sampleCount, 0, DiveRecord::kMaxSamples);
    static const CDiveFields fields;
    const int maxDepth = static_cast<int>(fields.GetMaxDepth(dive));
    const int step = ComputeDepthScale(maxDepth);

    CChart chart(kBlack, kBlack, X(96), lastRule, X(90), top + Down(108) - lastRule);
    chart.SetRanges(0, count, 0, maxDepth + step);
    chart.SetYStep(std::max(1, step));
    chart.DrawProfileAxes(dc, count, 1);
    int first = -1;
    int last = -1;
    FindDecoSpan(first, last, rec.samples, count);
    if (first >= 0)
        chart.DrawLine(dc, kRed, 3, first, 0.0, last, 0.0);
    chart.DrawProfile(dc, kBlue, kPurple, 2, rec.samples, count);

    if (theLogbook.IsManualProfile(dive))
        return;
    const int fiveLanes = fields.HasAirIntegrationOfDive(dive);
    CChart lanes(kBlack, kBlack, X(96), top + Down(112), X(90), Down(12));
    lanes.SetRanges(0, count, 0, maxDepth + step);
    lanes.DrawLaneLegendPrint(dc, fiveLanes);
    lanes.DrawWarningLanes(dc, kPurple, kFifthLane, 3, rec.samples, count, fiveLanes);
}

} // namespace

std::vector<std::string> NoteLines(std::string notes, bool advanced)
{
    for (char& c : notes)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    std::size_t pos = 0;
    auto nextLine = [&]() {
        while (pos < notes.size() && notes[pos] == ' ')
            ++pos;
        const std::string_view rest(notes.data() + pos, notes.size() - pos);
        std::size_t cut = rest.size();
        if (rest.size() > kNoteWidth) {
            cut = kNoteWidth;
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
        if (lines.size() >= always && (!advanced || lines.back().empty()))
            break;
        lines.push_back(nextLine());
    }
    return lines;
}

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
    const int line = LineHeight(dc);
    static const CDiveFields fields;
    const int head = top + Down(1);
    Text(dc, X(23), head, StringTable::Load(IDS_DIVE_NUMBER) + ": " +
                              std::to_string(fields.GetDiveNumber(dive)));
    std::string name;
    theUiHelper.FormatFileName(name, theLogbook.m_logbookPath);
    Text(dc, X(188), head, "<" + name + ">", TextAlign::Right);
    // One line and 0.2 mm below the head.
    const int firstRule = head - line - 2;
    Rule(dc, X(20), X(190), firstRule);

    int lastRule = firstRule;
    PrintRows(dc, dive, firstRule, line, lastRule);
    Rule(dc, X(90), X(90), lastRule);
    dc.lineTo(X(90), bottom);

    // The notes left of the vertical line, the signature below them.
    std::string notes;
    fields.FormatNotesOfDive(notes, dive);
    dc.selectFont(Font::points("Arial", 8));
    const int noteLine = LineHeight(dc);
    int y = lastRule;
    for (const std::string& text : NoteLines(notes, theSettings.m_advanced != 0)) {
        Text(dc, X(23), y, text);
        y -= noteLine;
    }
    Rule(dc, X(20), X(90), y);
    dc.selectFont(Font::points("Arial", 9));
    Text(dc, X(23), y, StringTable::Load(IDS_SIGNATURE));

    if (theLogbook.GetRawProfileLength(dive) > 0)
        PrintProfile(dc, dive, top, lastRule);
}
