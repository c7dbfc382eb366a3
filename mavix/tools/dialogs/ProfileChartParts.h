#pragma once
// What the dialogs with a profile chart share: the plot inside the chart control (inset
// 26 pixels on the left and 24 on the other sides), the samples padded with one empty
// sample so that a profile can be drawn over sample count + 1 points, and the chart drawn
// off screen the way the split and manual dive dialogs show it.

#include "mavix/core/DiveRecord.h"
#include "platform/gfx/DrawContext.h"

#include <QImage>

#include <array>

class CGraphCursor;
class QWidget;
namespace platform {
class Dialog;
}

enum { kPlotLeft = 26, kPlotInset = 24 };

// The plot of a chart control, in its dialog's client coordinates and in its own.
platform::Rect PlotRectOf(const QWidget* chart);
platform::Rect PlotDrawingRectOf(const QWidget* chart);

// Moves the cursor over the plot of the dialog's chart control to the point (dialog
// client coordinates), drawing on the control's image: CGraphCursor::Track. 0 without the
// control.
int TrackOverChart(platform::Dialog& dialog, int chartId, CGraphCursor& cursor,
                   platform::Point point, platform::Point* position);

using PaddedSamples = std::array<DiveSample, DiveRecord::kMaxSamples + 1>;
// The 636 samples and an empty one after them.
void CopySamples(const DiveSample* samples, PaddedSamples& out);

// A profile chart of the control's size: the background in profile colour 2, a chart with
// axes in colour 5 and texts in colour 4 over the plot, x 0 ... count, y 0 ... yMax with
// yStep, the grid when the settings ask for it, and the profile (colour 0, warnings 6,
// width 3) over count + 1 points when samples are given; with clipCurve, the profile
// clipboard's curve over it (colour 1, width 2).
QImage ProfileChartImage(int width, int height, const DiveSample* samples, int count, int yMax,
                         int yStep, bool clipCurve);
