/*
 * Renders depth profiles into an image and moves the graph cursor over the chart control.
 * ProfileChartImage makes the bitmap and has the axes, the dive's curve and, on request, the
 * clipboard curve drawn on it. The plot area exists in two coordinate systems, one for the parent
 * and one for drawing inside the chart, and TrackOverChart uses the latter. Colours, grid setting
 * and clipboard points come from shared program state, so a change there appears only when a new
 * image is made.
 */
#include "mavix/tools/dialogs/ProfileChartParts.h"

#include "mavix/core/AppSettings.h"
#include "mavix/draw/Chart.h"
#include "mavix/draw/GraphCursor.h"
#include "mavix/tools/ProfileClipboard.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/Dialog.h"

#include <QWidget>

#include <algorithm>

namespace {

// Slots of the profile colours.
enum { kColorProfile = 0, kColorClip = 1, kColorBackground = 2, kColorText = 4, kColorLines = 5,
       kColorWarnings = 6 };

} // namespace

platform::Rect PlotRectOf(const QWidget* chart)
{
    // geometry() is relative to the parent widget, so a chart placed at x = 10 has its plot
    // starting at 10 + kPlotLeft.
    const QRect g = chart->geometry();
    return platform::Rect{g.left() + kPlotLeft, g.top() + kPlotInset,
                          g.left() + g.width() - kPlotInset, g.top() + g.height() - kPlotInset};
}

platform::Rect PlotDrawingRectOf(const QWidget* chart)
{
    // The same area with the chart's own corner as origin, as needed when painting on the control.
    return platform::Rect{kPlotLeft, kPlotInset, chart->width() - kPlotInset,
                          chart->height() - kPlotInset};
}

int TrackOverChart(platform::Dialog& dialog, int chartId, CGraphCursor& cursor,
                   platform::Point point, platform::Point* position)
{
    const QWidget* chart = dialog.control(chartId);
    if (!chart)
        return 0;
    // Stays 0 if the drawing callback is not run, which callers treat as the mouse being outside.
    int inside = 0;
    dialog.drawOverControl(chartId, [&](platform::DrawContext& dc) {
        inside = cursor.Track(dc, PlotDrawingRectOf(chart), point, position);
    });
    return inside;
}

void CopySamples(const DiveSample* samples, PaddedSamples& out)
{
    // Clearing first leaves zeroed samples behind the copied ones. The source must hold at least
    // kMaxSamples entries.
    out.fill(DiveSample{});
    std::copy(samples, samples + DiveRecord::kMaxSamples, out.begin());
}

namespace {

void DrawProfileChart(QImage& image, const DiveSample* samples, int count, int yMax, int yStep,
                      bool clipCurve)
{
    const ColorRef* colors = theSettings.m_profileColors;
    platform::ImageContext dc(image);
    CChart chart(colors[kColorLines], colors[kColorText], kPlotLeft, kPlotInset,
                 image.width() - 50, image.height() - 48);
    // count intervals need count + 1 points: 90 samples span 0 to 90 and are drawn with 91 points.
    // The padded copy provides the extra point when the record is full.
    chart.SetRanges(0, count, 0, yMax);
    chart.SetYStep(yStep);
    chart.DrawProfileAxes(dc, count + 1, theSettings.m_grid);
    if (samples) {
        PaddedSamples padded;
        CopySamples(samples, padded);
        chart.DrawProfile(dc, colors[kColorProfile], colors[kColorWarnings], 3, padded.data(),
                          count + 1);
    }
    // Drawn last, so the clipboard curve lies over the dive's profile.
    if (clipCurve)
        chart.DrawDepthCurve(dc, colors[kColorClip], colors[kColorWarnings], 2,
                             theProfileClipboard.depths, theProfileClipboard.flags,
                             theProfileClipboard.GetPointCount());
}

} // namespace

QImage ProfileChartImage(int width, int height, const DiveSample* samples, int count, int yMax,
                         int yStep, bool clipCurve)
{
    // A control with no width or height still gets a bitmap of at least one pixel each way.
    QImage image = platform::makeBitmap(std::max(1, width), std::max(1, height),
                                        theSettings.m_profileColors[kColorBackground]);
    DrawProfileChart(image, samples, std::clamp(count, 0, DiveRecord::kMaxSamples), yMax, yStep,
                     clipCurve);
    return image;
}
