// The chart drawn into real images, on screen as the profile window lays it out and on a
// 0.1 mm page as the printed dive page does; both pictures are also written out for people
// to look at (build/screenshots/chart-*.png).

#include "ChartFixture.h"

#include "mavix/core/AppSettings.h"
#include "mavix/draw/Chart.h"
#include "platform/gfx/PainterContext.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using platform::ImageContext;
using platform::MapMode;

namespace {

// A dive as a record holds it: 636 samples, those past the count zero.
struct FixtureDive {
    FixtureDive()
    {
        const auto s = fixture::Dive();
        count = static_cast<int>(s.size());
        std::copy(s.begin(), s.end(), samples.begin());
        fixture::DecoSpan(s, decoFirst, decoLast);
    }
    std::vector<DiveSample> samples = std::vector<DiveSample>(DiveRecord::kMaxSamples);
    int count = 0;
    int decoFirst = -1;
    int decoLast = -1;
    int maxDepth = 31;  // whole metres of 31.5 m
};

QColor Q(ColorRef c)
{
    return platform::toQColor(c);
}

// True when a pixel of the colour lies within `radius` of (x, y).
bool ColourNear(const QImage& image, int x, int y, ColorRef color, int radius = 1)
{
    const QRgb want = Q(color).rgb();
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
            if ((image.pixel(px, py) | 0xFF000000) == want) return true;
        }
    return false;
}

// Pixels in the rectangle that differ from the colour.
int InkIn(const QImage& image, const QRect& r, ColorRef background)
{
    const QRgb bg = Q(background).rgb();
    int n = 0;
    for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), image.height() - 1); ++y)
        for (int x = std::max(r.left(), 0); x <= std::min(r.right(), image.width() - 1); ++x)
            n += (image.pixel(x, y) | 0xFF000000) != bg;
    return n;
}

void Save(const QImage& image, const char* name)
{
    const QString dir = QString(SUITE_BIN_DIR) + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + "/" + name));
}

} // namespace

TEST(ChartImage, ProfileWindowChartAndLaneStripOnScreen)
{
    const FixtureDive dive;
    const ColorRef* c = theSettings.m_profileColors;
    const int n = dive.count;
    const int step = ComputeDepthScale(dive.maxDepth, true);
    const int yMax = static_cast<int>(31.5 + step);

    // The chart control, 640 x 300, drawn off screen.
    QImage chartImage = platform::makeBitmap(640, 300, c[2]);
    CChart chart(c[5], c[4], 26, 24, 640 - 50, 300 - 48);
    chart.SetRanges(0, n, 0, yMax);
    chart.SetYStep(step);
    {
        ImageContext dc(chartImage);
        chart.DrawProfileAxes(dc, n + 1, 1);
        chart.DrawLine(dc, c[3], 2, dive.decoFirst, 0, dive.decoLast, 0);
        chart.DrawProfile(dc, c[0], c[6], 3, dive.samples.data(), n + 1);
    }
    // The lane strip below it, 640 x 70.
    QImage stripImage = platform::makeBitmap(640, 70, c[2]);
    CChart strip(c[5], c[4], 26, 4, 640 - 50, 70 - 8);
    strip.SetRanges(0, n, 0, yMax);
    strip.SetYStep(step);
    {
        ImageContext dc(stripImage);
        strip.DrawLaneLegend(dc, 1);
        strip.DrawWarningLanes(dc, c[6], c[7], 3, dive.samples.data(), n + 1, 1);
    }
    // The window shows both, each copied in one piece.
    QImage window = platform::makeBitmap(640, 372, 0xC0C0C0);
    {
        ImageContext dc(window);
        dc.drawImage(0, 0, chartImage);
        dc.drawImage(0, 302, stripImage);
    }
    Save(window, "chart-screen.png");

    auto at = [&](double i, double depth) {
        int x, y;
        chart.ToPixel(i, depth, &x, &y);
        return QPoint(x, y);
    };
    // The background, the y axis between two grid lines, the x axis.
    EXPECT_EQ(chartImage.pixel(400, 60) | 0xFF000000, Q(c[2]).rgb());
    const QPoint axis = at(0, 22.5);
    EXPECT_TRUE(ColourNear(chartImage, axis.x(), axis.y(), c[5], 0));
    EXPECT_TRUE(ColourNear(chartImage, 300, 24 + 252, c[5], 1));
    // The curve at the bottom, a warned segment (samples 42 to 43) and the stop at 3 m.
    const QPoint bottom = at(30, 29.0);
    EXPECT_TRUE(ColourNear(chartImage, bottom.x(), bottom.y(), c[0]));
    const QPoint warned = at(42.5, 29.5);
    EXPECT_TRUE(ColourNear(chartImage, warned.x(), warned.y(), c[6]));
    EXPECT_FALSE(ColourNear(chartImage, warned.x(), warned.y(), c[0], 0));
    const QPoint stop = at(81, 3.0);
    EXPECT_TRUE(ColourNear(chartImage, stop.x(), stop.y(), c[0]));
    // The decompression line along the surface over the stop.
    const QPoint deco = at(80, 0);
    EXPECT_TRUE(ColourNear(chartImage, deco.x(), deco.y(), c[3], 0));
    EXPECT_FALSE(ColourNear(chartImage, at(60, 0).x(), deco.y(), c[3], 1));
    // Labels: "35" left of the axis, the minute label 10 under it, the unit caption.
    EXPECT_GT(InkIn(chartImage, QRect(26 - 20, at(0, 35).y() - 8, 16, 12), c[2]), 5);
    EXPECT_GT(InkIn(chartImage, QRect(at(30, 0).x() - 8, 276 + 6, 20, 12), c[2]), 5);
    EXPECT_GT(InkIn(chartImage, QRect(2, 1, 40, 11), c[2]), 10);
    // Lanes: lane 0 over samples 4..5 in the warning colour, lane 4 in the signal colour.
    auto laneAt = [&](double i, int lane) {
        int x;
        strip.ToPixel(i, 0, &x, nullptr);
        return QPoint(x, strip.LaneY(lane));
    };
    const QPoint l0 = laneAt(4.5, 0);
    EXPECT_TRUE(ColourNear(stripImage, l0.x(), l0.y(), c[6], 0));
    const QPoint l4 = laneAt(32, 4);
    EXPECT_TRUE(ColourNear(stripImage, l4.x(), l4.y(), c[7], 0));
    const QPoint quiet = laneAt(50, 0);
    EXPECT_FALSE(ColourNear(stripImage, quiet.x(), quiet.y(), c[6], 1));
    // The legend texts left of the strip.
    EXPECT_GT(InkIn(stripImage, QRect(0, strip.LaneY(2) - 6, 24, 12), c[2]), 5);
}

TEST(ChartImage, PrintedDivePageChartOnATenthMillimetrePage)
{
    const FixtureDive dive;
    const int n = dive.count;
    const int step = ComputeDepthScale(dive.maxDepth, true);
    const int yMax = static_cast<int>(31.5 + step);
    constexpr ColorRef kBlue = 0xFF0000, kRed = 0x0000FF, kPurple = 0x400080, kSignal = 0x00C0FF;

    // The right half of a dive box 7 mm from the page top: the chart from 96 to 186 mm
    // across and from 60 to 115 mm down, the lane strip from 119 to 131 mm.
    QImage page = platform::makePageImage(200, 140);
    CChart chart(0, 0, 960, -600, 900, -(1150 - 600));
    chart.SetRanges(0, n, 0, yMax);
    chart.SetYStep(step);
    CChart strip(0, 0, 960, -1190, 900, -(1310 - 1190));
    strip.SetRanges(0, n, 0, yMax);
    strip.SetYStep(step);
    {
        ImageContext dc(page, MapMode::TenthMillimetres);
        dc.selectPen(platform::Pen::solid(0, 2));
        dc.selectBrush(platform::Brush::null());
        dc.rectangle(platform::Rect{200, -70, 1900, -1320});  // the box, for the eye
        dc.moveTo(900, -600);
        dc.lineTo(900, -1320);
        chart.DrawProfileAxes(dc, n + 1, 1);
        chart.DrawLine(dc, kRed, 3, dive.decoFirst, 0, dive.decoLast, 0);
        chart.DrawProfile(dc, kBlue, kPurple, 3, dive.samples.data(), n + 1);
        strip.DrawLaneLegendPrint(dc, 1);
        strip.DrawWarningLanes(dc, kPurple, kSignal, 3, dive.samples.data(), n + 1, 1);
    }
    Save(page, "chart-paper.png");

    // A logical point of the page is the pixel (x, -y).
    auto at = [&](const CChart& c, double i, double depth) {
        int x, y;
        c.ToPixel(i, depth, &x, &y);
        return QPoint(x, -y);
    };
    // Depth grows down the page as on screen: the bottom of the dive lies below the stop.
    const QPoint bottom = at(chart, 30, 29.0);
    const QPoint stop = at(chart, 81, 3.0);
    EXPECT_GT(bottom.y(), stop.y());
    EXPECT_TRUE(ColourNear(page, bottom.x(), bottom.y(), kBlue));
    EXPECT_TRUE(ColourNear(page, stop.x(), stop.y(), kBlue));
    const QPoint warned = at(chart, 42.5, 29.5);
    EXPECT_TRUE(ColourNear(page, warned.x(), warned.y(), kPurple));
    // The decompression line at the surface, 60 mm down.
    EXPECT_TRUE(ColourNear(page, at(chart, 80, 0).x(), 600, kRed, 0));
    EXPECT_FALSE(ColourNear(page, at(chart, 60, 0).x(), 600, kRed, 2));
    // The axes: y axis at 96 mm, x axis at 115 mm.
    EXPECT_TRUE(ColourNear(page, 960, 900, 0, 1));
    EXPECT_TRUE(ColourNear(page, 1500, 1150, 0, 1));
    // Depth label "35" stands left of the axis at 56 units (two digits: 40) and the
    // minute label "10" under the axis, both written downward from their anchor.
    const QPoint d35 = at(chart, 0, 35);
    EXPECT_GT(InkIn(page, QRect(920, d35.y() - 8, 40, 30), 0xFFFFFF), 20);
    const QPoint m10 = at(chart, 30, 0);
    EXPECT_GT(InkIn(page, QRect(m10.x() - 8, 1150 + 12, 50, 30), 0xFFFFFF), 20);
    // Lanes on paper: lane 0 at 120.2 mm over samples 4..5, lane 4 in the signal colour.
    const QPoint l0 = at(strip, 4.5, 0);
    EXPECT_TRUE(ColourNear(page, l0.x(), -strip.LaneY(0), kPurple, 1));
    const QPoint l4 = at(strip, 32, 0);
    EXPECT_TRUE(ColourNear(page, l4.x(), -strip.LaneY(4), kSignal, 1));
    // "RBT" centred 2.8 mm left of the strip, written down the page from 0.9 mm above lane 2.
    EXPECT_GT(InkIn(page, QRect(960 - 28 - 30, -(strip.LaneY(2) + 9), 54, 25), 0xFFFFFF), 10);
}
