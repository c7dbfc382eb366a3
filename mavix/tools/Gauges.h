#pragma once
// The analogue gauges of the dive replay windows (the profile window and the manual dive
// dialog): consumption, depth and tank pressure at the sample under the cursor, and the
// estimate of the tank pressure left after a sample.
//
// A dial is drawn in a square (x, y, size): its centre is (x + size/2 - 1, y + size/2 - 1),
// its needles are size/2 - 2 long, and its scale starts at the bottom and runs clockwise
// once around, so that full scale is at the bottom again. Angles are in degrees from
// 12 o'clock, growing towards 9 o'clock: a quarter of the scale lies at the left.

#include "mavix/core/DiveRecord.h"
#include "platform/gfx/DrawContext.h"

#include <QImage>

// The two windows that show the gauges differ in a few points (DrawGaugePanel,
// RemainingPressure).
enum class GaugeVariant { ProfileWindow, ManualDive };

// The angle of a value on a dial of the given full scale.
double DialAngle(double value, double fullScale);
// The point at the angle and radius from the centre, each coordinate truncated.
platform::Point PolarPoint(double angle, double radius, int cx, int cy);

// A needle from the centre of the dial in the square (x, y, size); 360 degrees is 0.
void DrawNeedle(platform::DrawContext& dc, double angle, int x, int y, int size,
                platform::Color color);
// The disc of a dial, outlined with a solid pen.
void DrawDialBackground(platform::DrawContext& dc, int x, int y, int size, int penWidth,
                        platform::Color penColor, platform::Color fillColor);
// Ticks, scale labels and coloured arcs of the three dials, labelled in the units of the
// settings (theSettings.m_metric).
void DrawConsumptionDialFace(platform::DrawContext& dc, int x, int y, int size);
void DrawDepthDialFace(platform::DrawContext& dc, int x, int y, int size);
void DrawPressureDialFace(platform::DrawContext& dc, int x, int y, int size);

// The work level the profile window weights consumption with: 5 for a dive entered by
// hand or imported from a file, otherwise the sample's level. The first form is about the
// current dive of theLogbook, the second about a record.
int EffectiveWorkLevel(int workLevel);
int EffectiveWorkLevel(const DiveRecord& rec, int workLevel);

// What the gauge panel shows for one sample.
struct GaugeValues {
    bool hasProfile = true;          // profile window only: the dive has a raw profile
    double consumption = 0.0;        // the dive's mean consumption, l/min; 0 = none
    double level = 0.0;              // work level the consumption is weighted with
    double depth = 0.0;              // metres, either sign
    double remainingPressure = -1.0; // bar; below 0 = no tank volume
    // The red mark of the deepest point so far: hundredths of a metre in the profile
    // window, metres in the manual dive dialog; 32767 = none.
    double maxMark = 32767.0;
};

// The three dials of the panel (consumption at 5, depth at 90, pressure at 175, each 80
// pixels from the top 5), metric or imperial as the settings say.
void DrawGaugePanel(platform::DrawContext& dc, const GaugeValues& values, GaugeVariant variant);
// The panel drawn off screen: a bitmap of the control's size filled with light grey.
QImage GaugePanelImage(int width, int height, const GaugeValues& values, GaugeVariant variant);

// The tank pressure in bar left after sample n of the dive, or -1 when the dive has no
// tank volume. The profile window's variant starts from the tank start pressure when one
// is set, weights with EffectiveWorkLevel and lets a semi-closed rebreather (SCR) dive
// breathe at surface rate; the manual dive dialog's starts from 200 bar, takes the
// levels as stored and knows no SCR. Samples past the record's 636 read as empty ones.
double RemainingPressure(const DiveRecord& rec, int n, GaugeVariant variant);
