/*
 * Turns values into device points inside one plot rectangle and draws axes, labels, curves and
 * warning lanes there. Positions along the axes come from ToPixel, which scales by the ranges,
 * while LaneY places the lanes by the height alone. SetRanges and SetYStep therefore have to come
 * before the drawing calls that read their values. Profile depths arrive in metres and are
 * converted to the unit of the settings, so the y range must be in that unit too. The sign of the
 * height tells screen from paper.
 */
#include "mavix/draw/Chart.h"

#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/core/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using platform::DrawContext;
using platform::DrawStateSaver;
using platform::Font;
using platform::Pen;

namespace {

constexpr unsigned kStrMetres = 62619;
constexpr unsigned kStrFeet = 62620;
constexpr unsigned kStrMinutes = 62621;

// A text of the string table, or the program's own wording while the table lacks it.
std::string TableText(unsigned id, const char* fallback)
{
    std::string text;
    if (!StringTable::Find(id, text)) text = fallback;
    return text;
}

std::string Format(const char* pattern, long value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

// "%ld" followed by the acute accent that marks minutes (Windows-1252 0xB4).
std::string FormatMinutes(long value)
{
    return Format("%ld", value) + '\xB4';
}

// Labels are written in the text colour over whatever the chart shows.
void PrepareLabels(DrawContext& dc, ColorRef textColor, int points,
                   platform::TextAlign align = platform::TextAlign::Left)
{
    dc.selectFont(Font::points("Arial", points));
    dc.setTextColor(textColor);
    dc.setBkMode(platform::BkMode::Transparent);
    dc.setTextAlign(align);
}

// factor × value truncated toward zero, kept far outside any device but inside int, so
// that a value beyond the range lands past the plot's edge instead of wrapping around.
int ScaledOffset(double factor, double value)
{
    // 268,435,456 is far below the int limit of 2,147,483,647, which leaves room for the caller to
    // add the plot's left or top edge.
    constexpr double kLimit = 1 << 28;
    const double scaled = std::trunc(factor * value);
    // std::clamp would let a NaN through, and converting that to int is undefined.
    if (std::isnan(scaled)) return 0;
    return static_cast<int>(std::clamp(scaled, -kLimit, kLimit));
}

// No chart reads past the samples a dive can hold.
int LimitSamples(int count)
{
    return std::clamp(count, 0, static_cast<int>(DiveRecord::kMaxSamples));
}

} // namespace

CChart::CChart(ColorRef axisColor, ColorRef textColor, int left, int top, int width, int height)
    : m_axisColor(axisColor),
      m_textColor(textColor),
      m_left(left),
      m_top(top),
      m_width(width),
      m_height(height)
{
}

CChart::~CChart() = default;

void CChart::SetRanges(int xMin, int xMax, int yMin, int yMax)
{
    m_xMin = xMin;
    m_xMax = xMax;
    m_yMin = yMin;
    m_yMax = yMax;
}

void CChart::SetYStep(int step)
{
    m_yStep = step;
}

// With left 40, width 600 and an x range of 0 to 300 the factor is 2, so x = 90 lands at 40 + 180
// = 220. A negative height makes the y factor negative, so larger values get a smaller device y.
void CChart::ToPixel(double x, double y, int* px, int* py) const
{
    // The range minimum enters only the factor: value 0 lies at the left and top edges.
    if (px) {
        // The subtraction is done in double because the difference of two ints can overflow.
        const double span = static_cast<double>(m_xMax) - m_xMin;
        const double factor = span != 0.0 ? m_width / span : 1.0;
        *px = m_left + ScaledOffset(factor, x);
    }
    if (py) {
        const double span = static_cast<double>(m_yMax) - m_yMin;
        const double factor = span != 0.0 ? m_height / span : 1.0;
        *py = m_top + ScaledOffset(factor, y);
    }
}

// Tests the bottom and right edges, both included. For a negative height the comparison turns
// round: top 100 and height -500 put the bottom at -400, and a point at -450 is past it.
bool CChart::IsInside(int px, int py) const
{
    const int bottom = m_top + m_height;
    const bool aboveBottom = m_height >= 0 ? py <= bottom : py >= bottom;
    return aboveBottom && px <= m_left + m_width;
}

void CChart::ClampToPlot(int& px, int& py) const
{
    const int bottom = m_top + m_height;
    if (m_height >= 0 ? py > bottom : py < bottom) py = bottom;
    if (px > m_left + m_width) px = m_left + m_width;
}

double CChart::DisplayDepth(double metres) const
{
    return theSettings.m_metric ? metres : theUnits.MetresToFeet(static_cast<float>(metres));
}

void CChart::DrawFrame(DrawContext& dc, int grid)
{
    DrawStateSaver saver(dc);
    dc.selectPen(Pen::solid(m_axisColor, 2));
    dc.moveTo(m_left, m_top);
    dc.lineTo(m_left, m_top + m_height);
    dc.lineTo(m_left + m_width, m_top + m_height);
    if (!grid) return;
    dc.selectPen(Pen::solid(m_axisColor, 1));
    for (long v = 0; v <= m_yMax; v += m_yStep) {
        int y = 0;
        ToPixel(0, static_cast<double>(v), nullptr, &y);
        dc.moveTo(m_left, y);
        dc.lineTo(m_left + m_width, y);
        if (m_yStep <= 0) break;  // a step of 0 draws the line at 0 alone
    }
}

void CChart::DrawProfileAxes(DrawContext& dc, int count, int grid)
{
    DrawStateSaver saver(dc);
    DrawFrame(dc, 0);
    PrepareLabels(dc, m_textColor, 8);

    // Offsets of labels and ticks; on paper y grows upward.
    const bool paper = m_height < 0;
    const int labelDx[3] = {paper ? 24 : 12, paper ? 40 : 20, paper ? 56 : 28};
    const int labelDy = paper ? -8 : 8;
    const int bottom = m_top + m_height;
    const int timeLabelY = bottom + (paper ? -12 : 6);
    const int longTick = paper ? -7 : 7;
    const int shortTick = paper ? -4 : 4;

    if (!paper)
        dc.textOut(2, 1, theSettings.m_metric ? TableText(kStrMetres, "M\xE8tre(s)")
                                              : TableText(kStrFeet, "Foot"));

    // Depth labels with grid lines or ticks.
    dc.selectPen(Pen::solid(m_axisColor, 1));
    for (long v = 0; v <= m_yMax; v += m_yStep) {
        int y = 0;
        ToPixel(0, static_cast<double>(v), nullptr, &y);
        dc.moveTo(m_left, y);
        dc.lineTo(grid ? m_left + m_width : m_left - 4, y);
        // Picks the label offset by the number of digits, so that wider numbers start further
        // left: on screen 8 starts 12 units from the axis, 45 starts 20 and 120 starts 28.
        const int digits = v < 10 ? 0 : v < 100 ? 1 : 2;
        dc.textOut(m_left - labelDx[digits], y - labelDy, Format("%ld", v));
        if (m_yStep <= 0) break;
    }

    // Time ticks, a long one each full minute, and the minute labels.
    const long minutesTotal = count / 3;
    long minute = 0;
    int sinceLabel = 0;
    // Samples come three to the minute, so i = 3 is the first full minute and 90 samples make 30
    // minutes.
    for (int i = 0; i < count; ++i) {
        int x = 0;
        ToPixel(i, 0, &x, nullptr);
        dc.moveTo(x, bottom);
        const bool fullMinute = i > 0 && i % 3 == 0;
        if (fullMinute) {
            ++minute;
            if (grid) dc.moveTo(x, m_top);
            dc.lineTo(x, bottom + longTick);
        } else {
            dc.lineTo(x, bottom + shortTick);
        }
        // Sample 0 has a tick but no label; leaving it out of the count makes sinceLabel reach 3,
        // 6 and 15 exactly on full minutes.
        if (i == 0) continue;
        ++sinceLabel;
        // Labels thin out as the dive gets longer: every minute up to 25 minutes, every second one
        // up to 50, every fifth beyond. With minutesTotal at 30, sinceLabel passes 3 without a
        // label and is reset at 6, so minutes 2, 4, 6 are written.
        if ((sinceLabel == 3 && minutesTotal <= 25) || (sinceLabel == 6 && minutesTotal <= 50) ||
            sinceLabel == 15) {
            const int dx = minute < 10 ? 4 : minute < 100 ? 8 : 12;
            dc.textOut(x - dx, timeLabelY, FormatMinutes(minute));
            sinceLabel = 0;
        }
    }
}

void CChart::DrawTableAxes(DrawContext& dc, int count)
{
    DrawStateSaver saver(dc);
    DrawFrame(dc, 0);
    PrepareLabels(dc, m_textColor, 8);

    dc.selectPen(Pen::solid(m_axisColor, 1));
    for (long v = 0; v <= m_yMax; v += m_yStep) {
        int y = 0;
        ToPixel(0, static_cast<double>(v), nullptr, &y);
        dc.moveTo(m_left, y);
        dc.lineTo(m_left + m_width, y);
        // The labels count down from the top, to match DrawTableCurve, which plots m_yMax minus
        // the value. With a maximum of 200 and a step of 50 they read 200, 150, 100, 50 and 0.
        const long label = m_yMax - v;
        const int dx = label < 10 ? 24 : label < 100 ? 32 : 40;
        dc.textOut(m_left - dx, y - 8, FormatMinutes(label));
        if (m_yStep <= 0) break;
    }

    dc.textOut(2, 1, TableText(kStrMinutes, "Minute(s)"));

    const int bottom = m_top + m_height;
    for (int i = 0; i < count; ++i) {
        int x = 0;
        ToPixel(i, 0, &x, nullptr);
        dc.moveTo(x, bottom);
        dc.lineTo(x, bottom + 7);
        dc.textOut(x - 8, bottom + 6, Format("%ld", 12L + 3L * i));
    }
}

// Puts each lane in the middle of one fifth of the height: a height of 100 gives top + 10, 30, 50,
// 70 and 90. A negative height runs the lanes the other way in device y, and numbers above 5 count
// as 5.
int CChart::LaneY(int lane) const
{
    return m_top + m_height / 10 + std::min(lane, 5) * (m_height / 5);
}

void CChart::DrawLaneLegend(DrawContext& dc, int fiveLanes)
{
    DrawStateSaver saver(dc);
    DrawFrame(dc, 0);
    dc.selectPen(Pen::solid(m_axisColor, 1));
    // LaneY divides by five in either case, so with four lanes the last fifth stays empty.
    const int lanes = fiveLanes ? 5 : 4;
    for (int lane = 0; lane < lanes; ++lane) {
        dc.moveTo(m_left, LaneY(lane));
        dc.lineTo(m_left + m_width, LaneY(lane));
    }
    dc.selectPen(Pen::solid(m_textColor, 1));
    DrawDownArrow(dc, 12, LaneY(0) - 6);
    DrawUpArrow(dc, 12, LaneY(1) - 6);
    PrepareLabels(dc, m_textColor, 8);
    dc.textOut(0, LaneY(2) - 6, "RBT");
    dc.textOut(0, LaneY(3) - 6, "AMV");
    if (fiveLanes) dc.textOut(0, LaneY(4) - 6, "NTD");
}

void CChart::DrawLaneLegendPrint(DrawContext& dc, int fiveLanes)
{
    DrawStateSaver saver(dc);
    // Only the y axis: the strip has no x axis on paper.
    dc.selectPen(Pen::solid(m_axisColor, 2));
    dc.moveTo(m_left, m_top);
    dc.lineTo(m_left, m_top + m_height);
    dc.selectPen(Pen::solid(m_axisColor, 1));
    const int lanes = fiveLanes ? 5 : 4;
    for (int lane = 0; lane < lanes; ++lane) {
        dc.moveTo(m_left, LaneY(lane));
        dc.lineTo(m_left + m_width, LaneY(lane));
    }
    dc.selectPen(Pen::solid(m_textColor, 1));
    // The arrow calls are swapped against DrawLaneLegend because y grows upward here: the up arrow
    // prints pointing down, so lane 0 shows the same sign on paper and on screen.
    DrawUpArrow(dc, m_left - 28, LaneY(0) - 2);
    DrawDownArrow(dc, m_left - 28, LaneY(1) - 2);
    PrepareLabels(dc, m_textColor, 6, platform::TextAlign::Center);
    dc.textOut(m_left - 28, LaneY(2) + 9, "RBT");
    dc.textOut(m_left - 28, LaneY(3) + 9, "AMV");
    if (fiveLanes) dc.textOut(m_left - 28, LaneY(4) + 9, "NTD");
}

// The y values must already be in the unit of the axis, unlike the depths given to DrawCurve, and
// the ends are not clamped to the plot.
void CChart::DrawLine(DrawContext& dc, ColorRef color, int penWidth, int x1, double y1, int x2,
                      double y2)
{
    DrawStateSaver saver(dc);
    int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    ToPixel(x1, y1, &px1, &py1);
    ToPixel(x2, y2, &px2, &py2);
    dc.selectPen(Pen::solid(color, penWidth));
    dc.moveTo(px1, py1);
    dc.lineTo(px2, py2);
}

void CChart::DrawLaneSegment(DrawContext& dc, ColorRef color, int penWidth, int x1, int x2,
                             int lane)
{
    DrawStateSaver saver(dc);
    int px1 = 0, px2 = 0;
    ToPixel(x1, 0, &px1, nullptr);
    ToPixel(std::max(x1, x2), 0, &px2, nullptr);  // a length below 0 is drawn as 0
    const int y = LaneY(lane);
    dc.selectPen(Pen::solid(color, penWidth));
    dc.moveTo(px1, y);
    dc.lineTo(px2, y);
}

// Reads depth and flag through the two callables, so that separate arrays and decoded samples
// share one drawing path. Depths are negative below the surface and are negated here, so -18 m is
// plotted 18 m down.
template <typename DepthAt, typename FlagAt>
void CChart::DrawCurve(DrawContext& dc, ColorRef curveColor, ColorRef warningColor, int penWidth,
                       int count, DepthAt depthAt, FlagAt flagAt)
{
    if (count <= 0) return;
    DrawStateSaver saver(dc);
    const Pen curvePen = Pen::solid(curveColor, penWidth);
    const Pen warningPen = Pen::solid(warningColor, penWidth);
    const Pen nullPen = Pen::null();

    int px = 0, py = 0;
    ToPixel(0, DisplayDepth(-depthAt(0)), &px, &py);
    if (!IsInside(px, py)) ClampToPlot(px, py);
    dc.moveTo(px, py);

    bool warningMark = false;
    for (int i = 1; i < count; ++i) {
        double v = DisplayDepth(-depthAt(i));
        if (v < 0) v = 0;  // above the surface
        ToPixel(i, v, &px, &py);
        if (IsInside(px, py)) {
            // A warning colours the segment after the flagged sample: a flag at sample 4 marks the
            // line from 4 to 5. The mark is cleared only when a visible segment uses it, so one
            // set outside the plot waits for the curve to come back in.
            dc.selectPen(warningMark ? warningPen : curvePen);
            warningMark = false;
        } else {
            // Continue from the edge without a visible line.
            ClampToPlot(px, py);
            dc.selectPen(nullPen);
        }
        dc.lineTo(px, py);
        if (HasSampleWarning(flagAt(i))) warningMark = true;
    }
}

void CChart::DrawDepthCurve(DrawContext& dc, ColorRef curveColor, ColorRef warningColor,
                            int penWidth, const double* depths, const std::uint8_t* flags,
                            int count)
{
    if (!depths || !flags) return;
    DrawCurve(
        dc, curveColor, warningColor, penWidth, LimitSamples(count),
        [depths](int i) { return depths[i]; }, [flags](int i) { return flags[i]; });
}

void CChart::DrawProfile(DrawContext& dc, ColorRef curveColor, ColorRef warningColor,
                         int penWidth, const DiveSample* samples, int count)
{
    if (!samples) return;
    DrawCurve(
        dc, curveColor, warningColor, penWidth, LimitSamples(count),
        [samples](int i) { return static_cast<double>(samples[i].depth); },
        [samples](int i) { return samples[i].flags; });
}

void CChart::DrawWarningLanes(DrawContext& dc, ColorRef laneColor, ColorRef fifthLaneColor,
                              int penWidth, const DiveSample* samples, int count, int fiveLanes)
{
    if (!samples) return;
    count = LimitSamples(count);
    DrawStateSaver saver(dc);
    const Pen lanePen = Pen::solid(laneColor, penWidth);
    const Pen fifthPen = Pen::solid(fifthLaneColor, penWidth);
    // Lanes 0 to 4 show flag bits 3, 2, 1, 4 and 5.
    constexpr std::uint8_t kLaneBits[5] = {1u << 3, 1u << 2, 1u << 1, 1u << 4, 1u << 5};
    const int lanes = fiveLanes ? 5 : 4;
    for (int d = 0; d + 1 < count; ++d) {
        // The flags at the end of an interval decide its lanes: bit 3 set in sample 8 draws lane 0
        // from x = 7 to x = 8. Fewer than two samples leave nothing to draw.
        const std::uint8_t flags = samples[d + 1].flags;
        int x1 = 0, x2 = 0;
        ToPixel(d, 0, &x1, nullptr);
        ToPixel(d + 1, 0, &x2, nullptr);
        for (int lane = 0; lane < lanes; ++lane) {
            if (!(flags & kLaneBits[lane])) continue;
            dc.selectPen(lane == 4 ? fifthPen : lanePen);
            dc.moveTo(x1, LaneY(lane));
            dc.lineTo(x2, LaneY(lane));
        }
    }
}

void CChart::DrawTableCurve(DrawContext& dc, ColorRef color, int penWidth, const double* values,
                            int count)
{
    if (!values || count <= 0) return;
    DrawStateSaver saver(dc);
    dc.selectPen(Pen::solid(color, penWidth));
    // A value above m_yMax would lie over the top edge and is drawn on it. With m_yMax 200 a value
    // of 50 gives v = 150, three quarters of the way down.
    auto point = [&](int i, int& px, int& py) {
        double v = m_yMax - values[i];
        if (v < 0) v = 0;
        ToPixel(i, v, &px, &py);
    };
    int px = 0, py = 0;
    point(0, px, py);
    ClampToPlot(px, py);
    dc.moveTo(px, py);
    for (int i = 1; i < count; ++i) {
        point(i, px, py);
        // A point outside is skipped, so the next one inside is joined straight to the last point
        // drawn.
        if (IsInside(px, py)) dc.lineTo(px, py);
    }
}

void DrawDownArrow(DrawContext& dc, int x, int y)
{
    dc.moveTo(x, y);
    dc.lineTo(x, y + 6);
    dc.lineTo(x - 4, y + 6);
    dc.lineTo(x, y + 10);
    dc.lineTo(x + 4, y + 6);
    dc.lineTo(x, y + 6);
}

void DrawUpArrow(DrawContext& dc, int x, int y)
{
    dc.moveTo(x, y + 10);
    dc.lineTo(x, y + 4);
    dc.lineTo(x - 4, y + 4);
    dc.lineTo(x, y);
    dc.lineTo(x + 4, y + 4);
    dc.lineTo(x, y + 4);
}

// A metric maximum of 35 gives a step of 5 and an axis up to 40; 115 feet gives 20 and an axis up
// to 135.
int ComputeDepthScale(int maxDepth, bool metric)
{
    if (metric) {
        if (maxDepth < 10) return 1;
        if (maxDepth < 20) return 2;
        if (maxDepth < 50) return 5;
        return 10;
    }
    if (maxDepth <= 6) return 1;
    if (maxDepth < 30) return 3;
    if (maxDepth < 60) return 6;
    if (maxDepth < 150) return 20;
    return 30;
}

int ComputeDepthScale(int maxDepth)
{
    return ComputeDepthScale(maxDepth, theSettings.m_metric != 0);
}

namespace {

// The second loop does not stop at the first clear sample but keeps the latest one. Bits 0, 1, 1,
// 0, 1, 0 give first = 1 and last = 5, so the break at index 3 stays inside the span. Callers must
// test first, because last is set even when no flag is found.
template <typename FlagAt>
void FindSpan(int& first, int& last, int count, FlagAt flagAt)
{
    first = -1;
    last = count - 1;
    for (int i = 0; i < count; ++i) {
        if (flagAt(i) & 1) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return;
    for (int i = first + 1; i < count; ++i)
        if (!(flagAt(i) & 1))
            last = i;
}

} // namespace

void FindDecoSpan(int& first, int& last, const DiveSample* samples, int count)
{
    if (!samples) {
        first = -1;
        last = count - 1;
        return;
    }
    FindSpan(first, last, count, [samples](int i) { return samples[i].flags; });
}

void FindDecoSpan(int& first, int& last, const std::uint8_t* flags, int count)
{
    if (!flags) {
        first = -1;
        last = count - 1;
        return;
    }
    FindSpan(first, last, count, [flags](int i) { return flags[i]; });
}
