/*
 * Turns dive values into needles on three round dials and estimates the tank pressure left.
 * DialAngle maps a value to an angle and PolarPoint maps that angle to a pixel; ticks, labels and
 * needles all take this path, so a change to either function moves them together. DrawGaugePanel
 * paints each disc and face before the needles, because later strokes cover earlier ones. The
 * faces keep metric positions and only swap their texts for imperial units, while the needles use
 * a converted value with a converted full scale, so the two scales must stay in proportion.
 */
#include "mavix/tools/Gauges.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/Units.h"
#include "platform/gfx/PainterContext.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Colours hold red in the lowest byte and blue in the highest of the three, so 0x00FFFF is yellow.
constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kRed = 0x0000FF;
constexpr platform::Color kGreen = 0x00FF00;
constexpr platform::Color kYellow = 0x00FFFF;
constexpr platform::Color kDiscFill = 0xC0FFFF;
constexpr platform::Color kPanel = 0xC0C0C0;

// The degree factor, from pi taken as 3.1415926535.
constexpr double kDegree = 0.017453292519444445;

constexpr int kDialSize = 80;
constexpr int kDialTop = 5;
constexpr int kConsumptionLeft = 5;
constexpr int kDepthLeft = 90;
constexpr int kPressureLeft = 175;

constexpr double kEmptyMark = 32767.0;

bool metric() { return theSettings.m_metric != 0; }

// The centre lies one pixel up and left of the half size: a dial at 5 with size 80 has its centre
// at 44.
int centreX(int x, int size) { return x + size / 2 - 1; }
int centreY(int y, int size) { return y + size / 2 - 1; }

platform::Point onDial(double angle, double radius, int x, int y, int size)
{
    return PolarPoint(angle, radius, centreX(x, size), centreY(y, size));
}

// A short tick at the outer edge of the scale.
void drawTick(platform::DrawContext& dc, double angle, int x, int y, int size)
{
    // On a dial of size 80 the tick runs from radius 38, the needle's length, in to radius 33.
    const platform::Point outer = onDial(angle, size * 0.5 - 2, x, y, size);
    const platform::Point inner = onDial(angle, size * 0.5 - 7, x, y, size);
    dc.moveTo(outer.x, outer.y);
    dc.lineTo(inner.x, inner.y);
}

// A coloured arc of the scale from value `from` up to value `to`, drawn counter-clockwise
// (from the higher value back to the lower) on the square inset by 3.
void drawScaleArc(platform::DrawContext& dc, double from, double to, double full, int x, int y,
                  int size, platform::Color color)
{
    dc.selectPen(platform::Pen::solid(color, 2));
    // The arc starts at the higher value because it is drawn counter-clockwise while the scale
    // runs clockwise; swapping the two points would draw the rest of the circle instead.
    const platform::Point start = onDial(DialAngle(to, full), size * 0.5, x, y, size);
    const platform::Point end = onDial(DialAngle(from, full), size * 0.5, x, y, size);
    dc.arc(platform::Rect{x + 3, y + 3, x + size - 3, y + size - 3}, start, end);
}

// Where a label stands against its tick.
enum class Beside { Below, Right, Left };

struct Label {
    double value;
    const char* text;
    Beside beside;
    int top;  // the text's top relative to the square; kAtTick centres it on the tick
};
// Both marks lie far outside the pixel offsets the faces use, such as 14 or size - 24, so they
// can't be taken for a real top.
constexpr int kAtTick = -1000;
constexpr int kAboveTick = -1001;  // 12 pixels above the tick

void drawLabels(platform::DrawContext& dc, std::span<const Label> labels, double full, int x,
                int y, int size)
{
    const platform::Font font = platform::Font::cell("MS Sans Serif", 6, 6, 500);
    dc.selectFont(font);
    dc.setTextColor(kBlack);
    // Opaque text in the disc's colour blanks out whatever lies behind a label, which is why
    // labels are drawn after the arcs and ticks.
    dc.setBkColor(kDiscFill);
    dc.setBkMode(platform::BkMode::Opaque);
    for (const Label& l : labels) {
        const double angle = DialAngle(l.value, full);
        const platform::Point tick = onDial(angle, size * 0.5 - 8, x, y, size);
        const platform::Size extent = dc.textExtent(l.text);
        int top = y + l.top;
        if (l.top == kAtTick)
            top = tick.y - extent.cy / 2;
        else if (l.top == kAboveTick)
            top = tick.y - 12 - extent.cy / 2;
        // The side says where the text stands, so the alignment is the opposite one: Right starts
        // the text at the tick and Left ends it there. Below hangs the text from the tick itself
        // and ignores the computed top.
        switch (l.beside) {
        case Beside::Below:
            dc.setTextAlign(platform::TextAlign::Center);
            dc.textOut(tick.x, tick.y, l.text);
            break;
        case Beside::Right:
            dc.setTextAlign(platform::TextAlign::Left);
            dc.textOut(tick.x, top, l.text);
            break;
        case Beside::Left:
            dc.setTextAlign(platform::TextAlign::Right);
            dc.textOut(tick.x, top, l.text);
            break;
        }
    }
}

// A coloured part of the scale.
struct ScaleArc {
    double from, to;
    platform::Color color;
};

// The arcs, a tick every tickStep from 0 below full scale, and the labels.
void drawFace(platform::DrawContext& dc, int x, int y, int size, double full,
              std::span<const ScaleArc> arcs, double tickStep, std::span<const Label> labels)
{
    for (const ScaleArc& a : arcs)
        drawScaleArc(dc, a.from, a.to, full, x, y, size, a.color);
    dc.selectPen(platform::Pen::solid(kBlack, 1));
    // Full scale gets no tick of its own because it falls on the tick of 0 at the bottom: 60 in
    // steps of 10 gives six ticks, 0 to 50.
    for (double v = 0; v < full; v += tickStep)
        drawTick(dc, DialAngle(v, full), x, y, size);
    drawLabels(dc, labels, full, x, y, size);
}

// One sample of the record; an empty one past the 636 the record holds.
DiveSample sampleAt(const DiveRecord& rec, int i)
{
    if (i < 0 || i >= DiveRecord::kMaxSamples)
        return DiveSample{};
    return rec.samples[i];
}

// Cuts only the upper end; a negative value passes through unchanged, so callers take care of the
// sign themselves.
double limited(double value, double full) { return std::min(value, full); }

} // namespace

double DialAngle(double value, double fullScale)
{
    // Half scale is at the top, and values past it wrap round by one full scale to keep the angle
    // from going negative. With a full scale of 80, 0 gives 180 degrees (bottom), 20 gives 90
    // (left), 40 gives 0 (top), 60 gives 270 (right) and 80 gives 180 again.
    const double d = fullScale / 2 - value;
    return (d >= 0 ? d : fullScale + d) * 360 / fullScale;
}

platform::Point PolarPoint(double angle, double radius, int cx, int cy)
{
    const double a = angle * kDegree;
    // Sine is subtracted because angles grow to the left, cosine because y grows downwards. The
    // cast drops the fraction, so a result a hair below 44 becomes 43.
    return platform::Point{static_cast<int>(cx - std::sin(a) * radius),
                           static_cast<int>(cy - std::cos(a) * radius)};
}

void DrawNeedle(platform::DrawContext& dc, double angle, int x, int y, int size,
                platform::Color color)
{
    platform::DrawStateSaver saver(dc);
    // A full turn is the same direction as 0, where sine and cosine are exact and truncation can't
    // shift the tip.
    if (angle == 360)
        angle = 0;
    dc.selectPen(platform::Pen::solid(color, 1));
    const platform::Point tip = onDial(angle, size * 0.5 - 2, x, y, size);
    dc.moveTo(centreX(x, size), centreY(y, size));
    dc.lineTo(tip.x, tip.y);
}

void DrawDialBackground(platform::DrawContext& dc, int x, int y, int size, int penWidth,
                        platform::Color penColor, platform::Color fillColor)
{
    platform::DrawStateSaver saver(dc);
    dc.selectPen(platform::Pen::solid(penColor, penWidth));
    dc.selectBrush(platform::Brush::solid(fillColor));
    dc.ellipse(platform::Rect{x, y, x + size, y + size});
}

void DrawConsumptionDialFace(platform::DrawContext& dc, int x, int y, int size)
{
    platform::DrawStateSaver saver(dc);
    const bool m = metric();
    // Arcs and labels sit on a scale of 60 in both unit systems. The imperial needle runs on a
    // scale of 2, so the label at 30 reads 1,00: half of either scale.
    const ScaleArc arcs[] = {{0, 20, kGreen}, {20, 40, kYellow}, {40, 60, kRed}};
    const Label labels[] = {
        {10, m ? "10" : "0,33", Beside::Right, kAboveTick},
        {20, m ? "20" : "0,66", Beside::Right, kAtTick},
        {30, m ? "30" : "1,00", Beside::Below, 0},
        {40, m ? "40" : "1.33", Beside::Left, kAtTick},
        {50, m ? "50" : "1,66", Beside::Left, kAboveTick},
    };
    drawFace(dc, x, y, size, 60, arcs, 10, labels);
}

void DrawDepthDialFace(platform::DrawContext& dc, int x, int y, int size)
{
    platform::DrawStateSaver saver(dc);
    const bool m = metric();
    // Labels low on the dial are placed by a fixed offset instead of by their tick; for size 80
    // this one is 56.
    const int nearBottom = size - 24;
    // Imperial labels show three units for each metric one, which matches the needle's full scales
    // of 80 and 240.
    const ScaleArc arcs[] = {{0, 40, kGreen}, {40, 60, kYellow}, {60, 80, kRed}};
    const Label labels[] = {
        {10, m ? "10" : "30", Beside::Right, nearBottom},
        {20, m ? "20" : "60", Beside::Right, kAtTick},
        {30, m ? "30" : "90", Beside::Right, 14},
        {40, m ? "40" : "120", Beside::Below, 0},
        {50, m ? "50" : "150", Beside::Left, 14},
        {60, m ? "60" : "180", Beside::Left, kAtTick},
        {70, m ? "70" : "210", Beside::Left, nearBottom},
    };
    drawFace(dc, x, y, size, 80, arcs, 10, labels);
}

void DrawPressureDialFace(platform::DrawContext& dc, int x, int y, int size)
{
    platform::DrawStateSaver saver(dc);
    // The reserve: the lowest sixth of the scale.
    dc.selectPen(platform::Pen::solid(kRed, 4));
    // Drawn here with a thicker pen and fixed pixel offsets, so unlike the other dials' arcs it
    // does not follow DialAngle; drawFace gets no arcs below. For size 80 it runs from (8, 61) at
    // the lower left to (37, 80) at the bottom.
    dc.arc(platform::Rect{x + 3, y + 3, x + size - 3, y + size - 3},
           platform::Point{x + 8, y + size - 19}, platform::Point{x + size / 2 - 3, y + size});
    const bool m = metric();
    const Label labels[] = {
        {50, m ? "50" : "700", Beside::Right, kAboveTick},
        {100, m ? "100" : "1400", Beside::Right, kAtTick},
        {150, m ? "150" : "2100", Beside::Below, 0},
        {200, m ? "200" : "2800", Beside::Left, kAtTick},
        {250, m ? "250" : "3500", Beside::Left, kAboveTick},
    };
    drawFace(dc, x, y, size, 300, {}, 50, labels);
}

int EffectiveWorkLevel(int workLevel)
{
    // Reads the logbook's current dive, so the answer fits a sample only while its dive is the
    // current one.
    const int n = theLogbook.m_currentDive;
    return IsManualEntryDive(n) || IsImportedDive(n) ? 5 : workLevel;
}

int EffectiveWorkLevel(const DiveRecord& rec, int workLevel)
{
    // Needs only the record, so it also serves dives that are not current; computer type 0 counts
    // as entered by hand.
    return rec.computerType == 0 || IsImportComputerType(rec.computerType) ? 5 : workLevel;
}

void DrawGaugePanel(platform::DrawContext& dc, const GaugeValues& v, GaugeVariant variant)
{
    const bool m = metric();
    const bool manual = variant == GaugeVariant::ManualDive;
    // The manual dive dialog ignores the hasProfile value. Without a profile the three faces are
    // still drawn, but no needles.
    const bool hasProfile = manual || v.hasProfile;
    // The pale discs: always in the manual dive dialog and in imperial units, else as set.
    const bool discs = manual || !m || theSettings.m_clockBackground != 0;
    // The filled disc has to come before the face, or it would paint over the scale.
    auto dial = [&](int left, int penWidth, void (*face)(platform::DrawContext&, int, int, int)) {
        if (discs)
            DrawDialBackground(dc, left, kDialTop, kDialSize, penWidth, kBlack, kDiscFill);
        face(dc, left, kDialTop, kDialSize);
    };

    // Consumption, weighted with the work level.
    dial(kConsumptionLeft, 1, DrawConsumptionDialFace);
    if (hasProfile && v.consumption != 0) {
        const double adjusted = LevelAdjustedConsumption(v.consumption, v.level);
        // The work level is applied in litres, before the conversion, and the limit afterwards in
        // the displayed unit. A reading of 75 l/min stands at 60, which is the bottom of the dial,
        // the same place as 0.
        const double shown = m ? limited(adjusted, 60)
                               : limited(theUnits.LitresToCubicFeet(static_cast<float>(adjusted)), 2);
        DrawNeedle(dc, DialAngle(shown, m ? 60 : 2), kConsumptionLeft, kDialTop, kDialSize, kBlack);
    }

    // Depth and pressure; values past full scale stand at full scale.
    dial(kDepthLeft, 1, DrawDepthDialFace);
    dial(kPressureLeft, 2, DrawPressureDialFace);
    if (hasProfile) {
        // The sign is dropped because samples store depth as negative while other callers may pass
        // it positive.
        const double depth = std::fabs(v.depth);
        const double shownDepth =
            m ? limited(depth, 80) : limited(std::fabs(theUnits.MetresToFeet(static_cast<float>(depth))), 240);
        DrawNeedle(dc, DialAngle(shownDepth, m ? 80 : 240), kDepthLeft, kDialTop, kDialSize, kBlack);
        // A negative pressure means no estimate, so the dial stays without a needle; 0 still draws
        // one, at the bottom.
        if (v.remainingPressure >= 0) {
            const double pressure =
                m ? limited(v.remainingPressure, 300)
                  : limited(theUnits.BarToPsi(static_cast<float>(v.remainingPressure)), 4200);
            if (pressure >= 0)
                DrawNeedle(dc, DialAngle(pressure, m ? 300 : 4200), kPressureLeft, kDialTop,
                           kDialSize, kBlack);
        }
        // The deepest point so far, in red.
        if (v.maxMark != kEmptyMark) {
            // The empty mark is tested before scaling, since 32767 hundredths would otherwise show
            // as 327.67 m, held at full scale. In the profile window 2500 means 25 m; the manual
            // dialog passes 25 directly.
            const double metres = manual ? v.maxMark : v.maxMark * 0.01;
            const double mark = m ? limited(metres, 80)
                                  : limited(theUnits.MetresToFeet(static_cast<float>(metres)), 240);
            // Drawn after the black depth needle, so red stays visible where the two coincide.
            DrawNeedle(dc, DialAngle(mark, m ? 80 : 240), kDepthLeft, kDialTop, kDialSize, kRed);
        }
    }
}

QImage GaugePanelImage(int width, int height, const GaugeValues& values, GaugeVariant variant)
{
    // A control with no width or height still gets a bitmap of one pixel. The dials do not scale
    // with the image: their squares reach to x 255 and y 85.
    QImage image = platform::makeBitmap(std::max(width, 1), std::max(height, 1), kPanel);
    platform::ImageContext dc(image);
    DrawGaugePanel(dc, values, variant);
    return image;
}

double RemainingPressure(const DiveRecord& rec, int n, GaugeVariant variant)
{
    // A tank volume that is empty, 0 or negative counts as none.
    if (rec.tankVolume == DiveRecord::kEmpty || rec.tankVolume <= 0)
        return -1;
    const bool manual = variant == GaugeVariant::ManualDive;
    int p0 = 200;
    // The stored pressure is in hundredths of a bar and the division drops the rest: 18050 gives
    // 180. An empty or zero field keeps the 200.
    if (!manual && rec.tankStartPressure != DiveRecord::kEmpty && rec.tankStartPressure != 0)
        p0 = rec.tankStartPressure / 100;
    // Litres of gas at surface pressure: a volume field of 1200 is 12 litres, which at 200 bar
    // holds 2400.
    const double g0 = rec.tankVolume / 100.0 * p0;
    if (g0 <= 0)
        return 0;  // a start pressure below one bar: nothing left to breathe
    const bool scr = !manual && CDiveFields::IsScrIn(rec.diveTypeBits);
    // A dive entered by hand or imported breathes at level 5 throughout (the profile
    // window's effective work level).
    const bool levelFive = !manual && EffectiveWorkLevel(rec, 0) == 5;
    const double consumption = rec.airConsumption;
    double gas = g0;
    // Sample n itself is included, so n = 0 already uses gas, while a negative n returns the full
    // start pressure.
    for (int s = 0; s <= n; ++s) {
        const DiveSample sample = sampleAt(rec, s);
        const int level = levelFive ? 5 : sample.workLevel;
        const double c = LevelAdjustedConsumption(consumption, level);
        // Ambient pressure in bar, one more for every 10 m: 20 m gives 3.
        const double f = scr ? 1.0 : std::fabs(sample.depth) * 0.1 + 1;
        // A sample lasts a third of a minute, hence the 3. At a weighted 20 l/min and 3 bar, each
        // sample takes 20 litres; 30 samples leave 1800 of 2400 litres, and the return gives 150
        // of 200 bar.
        gas -= c * f / 3;
    }
    // Use beyond the supply ends at 0, because a negative result would read as "no tank volume".
    if (gas < 0)
        gas = 0;
    return p0 * gas / g0;
}
