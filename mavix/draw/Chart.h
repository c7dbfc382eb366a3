#pragma once
// The small drawing object behind every depth profile and no-decompression chart, on
// screen and on paper. A caller builds one for one drawing with a plot rectangle in device
// units and a value range, and calls its operations with a drawing context. A negative
// height means that y grows upward (the printer's 0.1 mm mapping).

#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveRecord.h"
#include "platform/gfx/DrawContext.h"

#include <cstdint>

class CChart {
public:
    CChart(ColorRef axisColor, ColorRef textColor, int left, int top, int width, int height);
    virtual ~CChart();

    void SetRanges(int xMin, int xMax, int yMin, int yMax);
    void SetYStep(int step);

    // Maps a value pair to a device point; either output may be null.
    void ToPixel(double x, double y, int* px, int* py) const;

    // Frame, depth labels, time ticks and minute labels of a profile of `count` samples.
    void DrawProfileAxes(platform::DrawContext& dc, int count, int grid);
    // Frame, minute labels and depth labels of a no-decompression chart.
    void DrawTableAxes(platform::DrawContext& dc, int count);
    // Frame and, with the grid flag, horizontal grid lines.
    void DrawFrame(platform::DrawContext& dc, int grid);

    // Device y of warning lane 0 ... 4.
    int LaneY(int lane) const;
    void DrawLaneLegend(platform::DrawContext& dc, int fiveLanes);
    void DrawLaneLegendPrint(platform::DrawContext& dc, int fiveLanes);

    void DrawLine(platform::DrawContext& dc, ColorRef color, int penWidth, int x1, double y1,
                  int x2, double y2);
    void DrawLaneSegment(platform::DrawContext& dc, ColorRef color, int penWidth, int x1, int x2,
                         int lane);
    // A profile from depths in metres (negative below the surface) with one flag byte each.
    void DrawDepthCurve(platform::DrawContext& dc, ColorRef curveColor, ColorRef warningColor,
                        int penWidth, const double* depths, const std::uint8_t* flags, int count);
    // A profile from decoded samples.
    void DrawProfile(platform::DrawContext& dc, ColorRef curveColor, ColorRef warningColor,
                     int penWidth, const DiveSample* samples, int count);
    void DrawWarningLanes(platform::DrawContext& dc, ColorRef laneColor, ColorRef fifthLaneColor,
                          int penWidth, const DiveSample* samples, int count, int fiveLanes);
    // One curve of a no-decompression chart: values in minutes, drawn from the top.
    void DrawTableCurve(platform::DrawContext& dc, ColorRef color, int penWidth,
                        const double* values, int count);

private:
    // The bottom edge of the plot and the side of it the plot lies on.
    bool IsInside(int px, int py) const;
    void ClampToPlot(int& px, int& py) const;
    // The curve of both profile kinds, from depths in metres.
    template <typename DepthAt, typename FlagAt>
    void DrawCurve(platform::DrawContext& dc, ColorRef curveColor, ColorRef warningColor,
                   int penWidth, int count, DepthAt depthAt, FlagAt flagAt);
    double DisplayDepth(double metres) const;

    ColorRef m_axisColor;
    ColorRef m_textColor;
    int m_left;
    int m_top;
    int m_width;
    int m_height;
    int m_xMin = 0;
    int m_xMax = 100;
    int m_yMin = 0;
    int m_yMax = 100;
    int m_yStep = 1;
};

// Legend arrows drawn with the selected pen, 10 units tall. They are named for the screen:
// on paper, where y grows upward, the up arrow points down the page.
void DrawDownArrow(platform::DrawContext& dc, int x, int y);
void DrawUpArrow(platform::DrawContext& dc, int x, int y);

// The depth-axis step of a profile chart for a maximum depth in whole display units; the
// chart then runs from 0 to the maximum plus the step. The units come from the settings.
int ComputeDepthScale(int maxDepth);
int ComputeDepthScale(int maxDepth, bool metric);

// The decompression span of a profile: first = the first sample with flag bit 0 (-1 when
// none); last = count - 1, or the last index after first whose bit 0 is clear. From
// decoded samples, or from one flag byte a sample.
void FindDecoSpan(int& first, int& last, const DiveSample* samples, int count);
void FindDecoSpan(int& first, int& last, const std::uint8_t* flags, int count);
