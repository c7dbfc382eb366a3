/*
 * Lays out and paints the graph of one dive, keeping its state in the single global GraphState.
 * GraphSetup must come first: it stores dive and canvas, fills DiveBuffer and measures the label
 * width. DrawGraph then derives margins, steps and scales, sets LaidOut and paints from the grid
 * up to the cursor. The coordinate functions, the cursor, the replayed segments and SampleAtX
 * reuse that last layout, so they fit only the rectangle drawn last.
 */
#include "kovenwin/graph/ProfileGraph.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveRec.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/model/ModelConstants.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace platform;
using namespace graphcolors;

TGraphState GraphState;
Color GraphFaceColor = rgb(192, 192, 192);
std::function<void(int sample)> SimWindowsHook;

namespace {

// These tables must stay ascending, since the choosers below return the first entry that fits.
constexpr int kMinuteSteps[] = {1, 2, 5, 10, 20, 50};
constexpr int kDepthCounts[] = {2, 4, 5, 8, 10, 12, 15, 20, 50, 100, 200};
constexpr int kDepthSteps[] = {1, 2, 5, 10, 20, 50};
// The union of the four flag bits drawn as bars: 0x02, 0x04, 0x08 and 0x10.
constexpr unsigned kWarningMask = 0x1E;

TGraphState& G() { return GraphState; }

const char* unitText() { return Desktop.Units == 1 ? " ft" : " m"; }

// Dereferences without a test, so callers make sure first that DiveBuffer exists.
TDiveBuffer& buffer() { return *DiveBuffer; }

const TSample& sampleAt(int i)
{
    // An index outside the samples yields the nearest end, so drawing loops cannot read past
    // LastSample.
    return buffer().Samples[static_cast<std::size_t>(std::clamp(i, 0, int(buffer().LastSample)))];
}

int textWidth(DrawContext& dc, const std::string& text) { return dc.textExtent(text).cx; }

int fontHeight(const DrawContext& dc)
{
    const Font& f = dc.font();
    // A font given in points is converted to canvas units; otherwise its height may be negative,
    // hence the absolute value.
    return f.pointTenths > 0 ? dc.logicalPointHeight(f.pointTenths) : std::abs(f.height);
}

Font graphFont(int points) { return Font::points("Arial", points); }

void line(DrawContext& dc, int x1, int y1, int x2, int y2)
{
    dc.moveTo(x1, y1);
    dc.lineTo(x2, y2);
}

// Text whose cell is centred on y.
void textCentredOn(DrawContext& dc, int x, int y, const std::string& text)
{
    dc.textOut(x, y - dc.textExtent(text).cy / 2, text);
}

// The legend of a flag row in the left margin, centred on the row.
void drawLegend(DrawContext& dc, int row, bool scr)
{
    const TGraphState& g = G();
    const int cx = g.Origin.x + g.LeftMargin / 2;
    // Reads RowY and RowHeight, which DrawGraph has to set before it asks for legends.
    const int cy = g.Origin.y + g.RowY[static_cast<std::size_t>(row)];
    const int h = g.RowHeight;
    const int top = cy - h / 2;
    const int head = RoundLong(0.3 * h);
    const int wing = std::max(head, 1);
    dc.selectPen(Pen::solid(kMagenta));
    switch (row) {
    case 0:  // an arrow up: its head at the top, the shaft below
        line(dc, cx, top + h, cx, top);
        line(dc, cx - wing, top + head, cx, top);
        line(dc, cx + wing, top + head, cx, top);
        break;
    case 1:  // an arrow down
        line(dc, cx, top, cx, top + h);
        line(dc, cx - wing, top + h - head, cx, top + h);
        line(dc, cx + wing, top + h - head, cx, top + h);
        break;
    case 2: {
        // Font, alignment and colours changed for this text are restored at the end of the block.
        DrawStateSaver saver(dc);
        dc.selectFont(graphFont(8));
        dc.setTextAlign(TextAlign::Center);
        if (G().Printing) {
            dc.setBkMode(BkMode::Transparent);
            dc.setTextColor(kBlack);
        } else {
            dc.setBkMode(BkMode::Opaque);
            dc.setBkColor(kMagenta);
            dc.setTextColor(kWhite);
        }
        textCentredOn(dc, cx, cy, scr ? "pO2" : "RBT");
        break;
    }
    default: {  // two arcs, the computer's sign for micro-bubbles
        // The arcs have their centres at cx - r and cx + r, so they meet at cx; a row height of 12
        // gives r = 4.
        const int r = std::max(h / 3, 2);
        for (int side : {-1, 1}) {
            const int x = cx + side * r;
            dc.arc(Rect{x - r, cy - r, x + r, cy + r}, Point{x + r, cy}, Point{x - r, cy});
        }
        break;
    }
    }
}

} // namespace

// Minutes count from the left edge of the frame, so the margin is added along with the origin.
// XScale is valid after a layout.
int GraphX(double minutes) { return RoundLong(minutes * G().XScale) + G().LeftMargin + G().Origin.x; }

int GraphY(double depthUnits) { return RoundLong(depthUnits * G().YScale) + G().Origin.y; }

int GraphYOfFraction(double fraction)
{
    // Fraction 1 lies at the top and 0 at the bottom of the depth area: with a height of 200, 0.21
    // gives 200 - 42 = 158.
    return G().DepthHeight - RoundLong(fraction * G().DepthHeight) + G().Origin.y;
}

void PrepareGraphCanvas(DrawContext& dc)
{
    TGraphState& g = G();
    dc.selectBrush(Brush::solid(g.Printing ? kWhite : GraphFaceColor));
    dc.setBkColor(g.Printing ? kWhite : GraphFaceColor);
    dc.setBkMode(BkMode::Opaque);
    g.ShowFlagRows = 1;
    dc.selectFont(graphFont(8));
    dc.setTextColor(kBlack);
    dc.setTextAlign(TextAlign::Left);
    // Measured after the font is selected, since the width depends on it; DrawGraph refuses to lay
    // out while it is 0.
    g.LabelWidth = textWidth(dc, "0000'");
}

void GraphSetup(const TDiveRec& dive, DrawContext* canvas, bool printing)
{
    TGraphState& g = G();
    // Only the addresses are kept, so dive and canvas must outlive the drawing that follows.
    g.Dive = &dive;
    g.Canvas = canvas;
    g.Printing = printing ? 1 : 0;
    if (!DiveBuffer)
        DiveBuffer = std::make_unique<TDiveBuffer>();
    TDiveRec::ComputeProfile(*DiveBuffer, dive);
    if (canvas)
        PrepareGraphCanvas(*canvas);
}

int ChooseMinuteStep(int minuteSpan, int graphWidth, int labelWidth)
{
    // Takes the smallest step whose labels fit side by side. For 90 minutes, width 600 and labels
    // of 40 there is room for 15: steps 1, 2 and 5 reach 15, 30 and 75, so 10 is chosen.
    for (int step : kMinuteSteps)
        if (minuteSpan <= double(graphWidth) / labelWidth * step)
            return step;
    return 50;
}

std::pair<int, int> ChooseDepthScale(int depthSpan, int graphBottom, int labelWidth)
{
    // The finest step wins, then the fewest intervals that cover the span and stay a label width
    // apart. Span 31, bottom 400 and label 30 allow at most 13 intervals: 12 steps of 1 or 2 fall
    // short, and step 5 first succeeds with 8, giving {5, 8}.
    for (int step : kDepthSteps)
        for (int count : kDepthCounts)
            if (depthSpan < count * step && labelWidth <= double(graphBottom) / count)
                return {step, count};
    return {50, 200};
}

bool DrawGraph(const Rect& rect, bool withCursor)
{
    TGraphState& g = G();
    // Cleared first, so that after an early return the cursor, replay and mouse functions ignore
    // the old layout.
    g.LaidOut = false;
    if (!g.Canvas || !g.Dive || !DiveBuffer)
        return false;
    DrawContext& dc = *g.Canvas;
    TDiveBuffer& b = buffer();
    const TDiveRec& dive = *g.Dive;
    const bool scr = dive.IsScr();
    g.Origin = Point{rect.left, rect.top};
    g.Right = rect.right;
    g.Bottom = rect.bottom;
    g.Width = rect.right - rect.left;
    g.Height = rect.bottom - rect.top;
    g.UnitFactor = Desktop.Units == 1 ? 33.0 : 10.0;

    // Layout.
    if (dive.IsNitrox()) {
        // A limit less than half a bar beyond the deepest point stretches the scale to include it:
        // 3.2 against 3.5 bar becomes 3.5. This changes the shared buffer, but a redraw finds no
        // difference left.
        const double over = b.ModPressure - b.MaxDepthPressure;
        if (over > 0 && over < 0.5)
            b.MaxDepthPressure = b.ModPressure;  // the operating-depth line fits
    }
    g.DepthSpan = TruncLong(b.MaxDepthPressure * g.UnitFactor) + 1;
    // Samples come three to the minute; LastSample 100 gives 33 + 1 = 34 minutes.
    g.MinuteSpan = b.LastSample / 3 + 1;
    g.RowHeight = fontHeight(dc);
    // Four flag rows are centred 1 to 4 row heights below the depth area; the fifth height leaves
    // room under the last.
    g.FlagArea = 5 * g.RowHeight;
    g.LeftMargin = textWidth(dc, std::to_string(g.DepthSpan) + "0" + unitText());
    g.GraphWidth = g.Width - g.LeftMargin - (scr ? textWidth(dc, " M00.0 %") : 0);
    // One and a half rows stay free below the frame for the minute labels.
    g.DepthHeight = g.Height - RoundLong(1.5 * g.RowHeight) - g.FlagArea;
    g.GraphBottom = g.DepthHeight + g.FlagArea;
    // These values are divisors or sizes in the scale calculations below, so none may be zero or
    // negative.
    if (g.GraphWidth <= 0 || g.DepthHeight <= 0 || g.LabelWidth <= 0)
        return false;
    g.MinuteStep = ChooseMinuteStep(g.MinuteSpan, g.GraphWidth, g.LabelWidth);
    // Adding 0.5 before rounding takes a partly used interval as a whole one: 34 minutes in steps
    // of 5 give 6.8, then 7.3, so 7 intervals.
    g.MinuteIntervals = std::max(RoundLong(double(g.MinuteSpan) / g.MinuteStep + 0.5), 1);
    // Stretches the chosen intervals over the full width: 7 intervals of 5 minutes on 700 pixels
    // make 20 pixels a minute.
    g.XScale = double(g.GraphWidth) / g.MinuteIntervals / g.MinuteStep;
    std::tie(g.DepthStep, g.DepthIntervals) = ChooseDepthScale(g.DepthSpan, g.GraphBottom, g.LabelWidth);
    g.YScale = double(g.DepthHeight) / g.DepthIntervals / g.DepthStep;
    g.LaidOut = true;

    const int ox = g.Origin.x;
    const int oy = g.Origin.y;
    const int left = ox + g.LeftMargin;
    const int right = left + g.GraphWidth;

    // The frame.
    dc.selectPen(Pen::solid(kCyan, 1));
    dc.selectFont(graphFont(8));
    dc.setTextColor(kBlack);
    dc.rectangle(Rect{left, oy, right + 1, oy + g.GraphBottom});

    // The flag rows and their legends.
    for (int k = 0; k < 4; ++k)
        g.RowY[static_cast<std::size_t>(k)] = g.DepthHeight + g.RowHeight * (k + 1);
    const int bottomY = GraphY(double(g.DepthIntervals) * g.DepthStep);
    line(dc, left, bottomY, right, bottomY);
    dc.selectPen(Pen::dotted(kMagenta));
    for (int k = 1; k <= 4; ++k)
        line(dc, left, oy + g.DepthHeight + g.RowHeight * k, right, oy + g.DepthHeight + g.RowHeight * k);
    for (int k = 0; k < 4; ++k)
        drawLegend(dc, k, scr);

    // The time scale: lines and minutes under the frame.
    dc.selectPen(Pen::solid(kCyan, 1));
    dc.setTextAlign(TextAlign::Center);
    // Starts at 1 and stops before the last, because the frame already draws both edges.
    for (int l = 1; l < g.MinuteIntervals; ++l) {
        const int x = GraphX(double(l) * g.MinuteStep);
        line(dc, x, oy, x, oy + g.GraphBottom);
        dc.textOut(x, oy + g.GraphBottom + g.RowHeight / 2, std::to_string(l * g.MinuteStep) + "'");
    }
    // The depth scale: lines and depths in the left margin.
    const int digitsRight = ox + textWidth(dc, std::to_string(g.DepthSpan));
    for (int l = 0; l < g.DepthIntervals; ++l) {
        const int y = GraphY(double(l) * g.DepthStep);
        dc.selectPen(Pen::solid(kCyan, 1));
        line(dc, left, y, right, y);
        // Number and unit meet at the same x, one aligned right and the other left, so the units
        // form a column whatever the digits.
        dc.setTextAlign(TextAlign::Right);
        textCentredOn(dc, digitsRight, y, std::to_string(l * g.DepthStep));
        dc.setTextAlign(TextAlign::Left);
        textCentredOn(dc, digitsRight, y, unitText());
    }
    // The oxygen scale of SCR dives on the right.
    if (scr) {
        dc.setTextColor(kBlue);
        dc.setTextAlign(TextAlign::Right);
        for (int l = 0; l <= g.DepthIntervals; ++l) {
            // The labels sit level with the depth lines: with 8 intervals, l = 2 gives 0.75 and
            // reads 75.0 %.
            const double share = 1.0 - double(l) / g.DepthIntervals;
            textCentredOn(dc, ox + g.Width, GraphYOfFraction(share), StrReal(100.0 * share, 4, 1) + " %");
        }
        dc.setTextColor(kBlack);
    }
    dc.setTextAlign(TextAlign::Left);

    // The maximum operating depth of nitrox dives.
    if (dive.IsNitrox() && g.DepthSpan > b.ModPressure * g.UnitFactor) {
        const int y = GraphY(b.ModPressure * g.UnitFactor);
        dc.selectPen(Pen::solid(kGreen, 1));
        line(dc, left, y, right, y);
        dc.setTextAlign(TextAlign::Right);
        dc.setTextColor(kGreen);
        dc.textOut(right, y + RoundLong(1.5 * g.RowHeight) - g.RowHeight, " ppO2=" + StrReal(b.PO2Limit, 3, 1) + "bar");
        dc.setTextColor(kBlack);
        dc.setTextAlign(TextAlign::Left);
    }

    // The oxygen fraction of SCR dives.
    const int last = b.LastSample;
    if (scr) {
        dc.selectPen(Pen::solid(kBlue, 2));
        dc.moveTo(GraphX(0), GraphYOfFraction(sampleAt(0).OxygenFraction));
        for (int i = 1; i <= last; ++i) {
            // The pen for each stretch follows the sample it starts from, so it is selected before
            // the line is drawn.
            dc.selectPen(Pen::solid((sampleAt(i - 1).DepthWord & 0x02) ? kMagenta : kBlue, 2));
            dc.lineTo(GraphX(i / 3.0), GraphYOfFraction(sampleAt(i).OxygenFraction));
        }
    }

    // The profile, coloured by the replay.
    const int width = g.RowHeight / 5 + 1;
    dc.selectPen(Pen::solid(g.Printing ? kBlack : kWhite, width));
    // Starts at the surface at time zero, so the first line leads down to sample 0.
    dc.moveTo(left, oy);
    for (int i = 0; i <= last; ++i) {
        dc.lineTo(GraphX(i / 3.0), GraphY(sampleAt(i).DepthPressure() * g.UnitFactor));
        // Chosen after the line to sample i, this colours the stretch from i to i + 1. A warning
        // outranks the rest; on screen, stretches from ReplayIndex on, or all without a replay,
        // are grey. With ReplayIndex 5, samples 0 to 4 start white ones.
        Color next = kWhite;
        if (sampleAt(i).DepthWord & kWarningMask)
            next = kMagenta;
        else if (g.Printing)
            next = kBlack;
        else if (ReplayIndex < 0 || i >= ReplayIndex)
            next = kGrey;
        dc.selectPen(Pen::solid(next, width));
    }

    // The flag bars.
    const int barHeight = g.RowHeight / 3 + 1;
    constexpr struct {
        unsigned mask;
        int row;
    } kBars[] = {{0x08, 0}, {0x04, 1}, {0x02, 2}, {0x10, 3}};
    for (int i = 0; i < last; ++i)
        for (const auto& bar : kBars)
            if ((sampleAt(i).DepthWord & bar.mask) == bar.mask) {
                const int y = oy + g.RowY[static_cast<std::size_t>(bar.row)] - barHeight / 2;
                // The right edge is computed just like the next sample's left edge, so bars of
                // neighbouring samples join without gaps.
                dc.fillRect(Rect{GraphX(i / 3.0), y, GraphX((i + 1) / 3.0), y + barHeight}, kMagenta);
            }

    if (withCursor)
        DrawCursorLine(dc, g.Cursor);
    return true;
}

void DrawCursorLine(DrawContext& dc, int sample)
{
    const TGraphState& g = G();
    if (!g.LaidOut)
        return;
    DrawStateSaver saver(dc);
    dc.selectPen(Pen::solid(kCyan, 1));
    // Exclusive-or lets a second drawing restore the picture, and the saver puts the normal raster
    // operation back.
    dc.setRasterOp(RasterOp::Xor);
    const int x = GraphX(sample / 3.0);
    line(dc, x, g.Origin.y, x, g.Origin.y + g.GraphBottom);
}

void SetCursor(int sample)
{
    TGraphState& g = G();
    if (!DiveBuffer || sample < 0 || sample > DiveBuffer->LastSample)
        return;
    if (g.Canvas && g.LaidOut) {
        // Erasing works by drawing again, so it relies on the old line being on the canvas, as
        // DrawGraph leaves it when asked for the cursor.
        DrawCursorLine(*g.Canvas, g.Cursor);
        DrawCursorLine(*g.Canvas, sample);
    }
    g.Cursor = sample;
}

void DrawReplayedSegment(DrawContext& dc, int index)
{
    const TGraphState& g = G();
    // Index 0 has no sample before it and therefore no segment.
    if (!g.LaidOut || !DiveBuffer || index <= 0 || index > DiveBuffer->LastSample)
        return;
    const bool warning = (sampleAt(index - 1).DepthWord & kWarningMask) != 0;
    DrawStateSaver saver(dc);
    dc.selectPen(Pen::solid(warning ? kMagenta : kWhite, 3));
    dc.moveTo(GraphX((index - 1) / 3.0), GraphY(sampleAt(index - 1).DepthPressure() * g.UnitFactor));
    dc.lineTo(GraphX(index / 3.0), GraphY(sampleAt(index).DepthPressure() * g.UnitFactor));
}

int SampleAtX(int x)
{
    const TGraphState& g = G();
    if (!g.LaidOut || g.XScale <= 0)
        return -1;
    // Inverts GraphX: 100 pixels right of the frame's edge at 20 pixels a minute are 5 minutes,
    // sample 15. The result is not limited to the dive; SetCursor ignores what lies outside.
    const double minutes = double(x - g.LeftMargin - g.Origin.x) / g.XScale;
    return RoundLong(minutes * 3);
}

void UpdateSimWindows(int sample)
{
    // The hook is tested because calling an empty std::function throws.
    if (CurrentDive && SimWindowsHook)
        SimWindowsHook(sample);
}
