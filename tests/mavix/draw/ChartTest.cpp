#include "ChartFixture.h"

#include "mavix/core/AppSettings.h"
#include "mavix/draw/Chart.h"
#include "platform/gfx/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::DrawCall;
using platform::MapMode;
using platform::Pen;
using platform::RecordingContext;
using Op = DrawCall::Op;

namespace {

constexpr ColorRef kAxis = 0x202020;
constexpr ColorRef kText = 0x404040;
constexpr ColorRef kCurve = 0xFF0000;
constexpr ColorRef kWarn = 0x400080;

// Keeps the unit setting of a test from leaking into the next.
class MetricGuard {
public:
    explicit MetricGuard(int metric) : saved_(theSettings.m_metric) { theSettings.m_metric = metric; }
    ~MetricGuard() { theSettings.m_metric = saved_; }

private:
    int saved_;
};

std::vector<std::string> TextsOf(const RecordingContext& dc)
{
    std::vector<std::string> out;
    for (const DrawCall& c : dc.texts()) out.push_back(c.text);
    return out;
}

std::string Min(int m)
{
    return std::to_string(m) + '\xB4';
}

// Lines drawn (visible pen) with a given pen colour.
std::vector<DrawCall> LinesIn(const RecordingContext& dc, ColorRef color)
{
    return dc.find(Op::LineTo, [color](const DrawCall& c) {
        return c.state.pen.style == platform::PenStyle::Solid && c.state.pen.color == color;
    });
}

bool SameLine(const DrawCall& c, int x1, int y1, int x2, int y2)
{
    return c.args == std::vector<int>{x1, y1, x2, y2};
}

} // namespace

TEST(ChartMapping, RangeMinimumOnlyEntersTheFactor)
{
    CChart chart(kAxis, kText, 50, 20, 600, 300);
    int x = 0, y = 0;
    chart.SetRanges(0, 300, 0, 100);
    chart.ToPixel(150, 50, &x, &y);
    EXPECT_EQ(x, 350);
    EXPECT_EQ(y, 170);
    chart.SetRanges(100, 400, 0, 100);
    chart.ToPixel(150, 0, &x, nullptr);
    EXPECT_EQ(x, 350);
    chart.ToPixel(0, 0, &x, &y);
    EXPECT_EQ(x, 50);  // value 0 at the left edge whatever the minimum
    // An empty range gives the factor 1; the products are truncated toward zero.
    chart.SetRanges(5, 5, 7, 7);
    chart.ToPixel(12.9, -3.7, &x, &y);
    EXPECT_EQ(x, 62);
    EXPECT_EQ(y, 17);
}

TEST(ChartMapping, LanesFillThePlotFromATenthOfItsHeight)
{
    CChart chart(kAxis, kText, 0, 10, 100, 200);
    const int expected[] = {30, 70, 110, 150, 190};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(chart.LaneY(i), expected[i]) << i;
    CChart paper(kAxis, kText, 960, -1190, 900, -120);
    EXPECT_EQ(paper.LaneY(0), -1202);
    EXPECT_EQ(paper.LaneY(4), -1298);
}

TEST(ChartScale, DepthStepByUnitsAndMaximum)
{
    struct Case { int depth; bool metric; int step; };
    const Case cases[] = {
        {0, true, 1},   {9, true, 1},   {10, true, 2},  {19, true, 2},  {20, true, 5},
        {35, true, 5},  {49, true, 5},  {50, true, 10}, {120, true, 10}, {-3, true, 1},
        {0, false, 1},  {6, false, 1},  {7, false, 3},  {29, false, 3}, {30, false, 6},
        {59, false, 6}, {60, false, 20}, {120, false, 20}, {149, false, 20}, {150, false, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeDepthScale(c.depth, c.metric), c.step) << c.depth << " " << c.metric;
    // The chart then runs to the maximum plus the step: 9 m to 10 m, 35 m to 40 m, 120 ft to 140.
    EXPECT_EQ(9 + ComputeDepthScale(9, true), 10);
    EXPECT_EQ(35 + ComputeDepthScale(35, true), 40);
    EXPECT_EQ(120 + ComputeDepthScale(120, false), 140);
    MetricGuard imperial(0);
    EXPECT_EQ(ComputeDepthScale(120), 20);
}

TEST(ChartProfileAxes, MinuteTicksAndLabelsFollowTheDiveLength)
{
    struct Case { int samples; int every; int last; };
    // 20 minutes: every minute; 30 minutes: every 2; 120 minutes: every 5.
    const Case cases[] = {{60, 1, 19}, {90, 2, 28}, {360, 5, 115}};
    for (const Case& c : cases) {
        CChart chart(kAxis, kText, 30, 20, c.samples * 2, 200);
        chart.SetRanges(0, c.samples, 0, 40);
        chart.SetYStep(10);
        RecordingContext dc;
        chart.DrawProfileAxes(dc, c.samples, 0);

        std::vector<std::string> minutes;
        for (const DrawCall& t : dc.texts())
            if (t.text.back() == '\xB4') minutes.push_back(t.text);
        std::vector<std::string> expected;
        for (int m = c.every; m <= c.last; m += c.every) expected.push_back(Min(m));
        EXPECT_EQ(minutes, expected) << c.samples;

        // Long ticks (7 below the axis) at samples 3, 6, ...; short ticks (4) elsewhere.
        const int bottom = 220;
        const auto longTicks = dc.find(Op::LineTo, [&](const DrawCall& l) {
            return l.args[1] == bottom && l.args[3] == bottom + 7;
        });
        const auto shortTicks = dc.find(Op::LineTo, [&](const DrawCall& l) {
            return l.args[1] == bottom && l.args[3] == bottom + 4;
        });
        EXPECT_EQ(static_cast<int>(longTicks.size()), (c.samples - 1) / 3) << c.samples;
        EXPECT_EQ(static_cast<int>(shortTicks.size()), c.samples - (c.samples - 1) / 3);
        EXPECT_EQ(longTicks.front().args[0], 30 + 3 * 2);
        EXPECT_EQ(longTicks.front().state.pen, Pen::solid(kAxis, 1));
    }
}

TEST(ChartProfileAxes, LabelOffsetsByDigitsOnScreen)
{
    MetricGuard metric(1);
    // A 120-minute dive to 35 m: labels every 5 minutes, the two-digit ones at x - 8,
    // the three-digit ones at x - 12; depths 0 ... 40 every 5.
    CChart chart(kAxis, kText, 40, 24, 720, 200);
    chart.SetRanges(0, 360, 0, 40);
    chart.SetYStep(5);
    RecordingContext dc;
    chart.DrawProfileAxes(dc, 360, 1);

    auto at = [&](const std::string& text) {
        const DrawCall* c = dc.findText(text);
        EXPECT_NE(c, nullptr) << text;
        return c ? c->args : std::vector<int>{};
    };
    // x(i) = 40 + 2 i; time labels 6 below the axis (224).
    EXPECT_EQ(at(Min(5)), (std::vector<int>{40 + 30 - 4, 230}));
    EXPECT_EQ(at(Min(95)), (std::vector<int>{40 + 570 - 8, 230}));
    EXPECT_EQ(at(Min(100)), (std::vector<int>{40 + 600 - 12, 230}));
    // y(v) = 24 + 5 v; depth labels 8 above their line, 12 or 20 left of the axis.
    EXPECT_EQ(at("5"), (std::vector<int>{40 - 12, 24 + 25 - 8}));
    EXPECT_EQ(at("35"), (std::vector<int>{40 - 20, 24 + 175 - 8}));
    EXPECT_EQ(at("M\xE8tre(s)"), (std::vector<int>{2, 1}));
    const DrawCall* label = dc.findText("35");
    EXPECT_EQ(label->state.textColor, kText);
    EXPECT_EQ(label->state.font.face, "Arial");
    EXPECT_EQ(label->state.font.pointTenths, 80);

    // With the grid: depth lines across the plot and full-minute lines from the top.
    const auto grid = LinesIn(dc, kAxis);
    EXPECT_TRUE(std::any_of(grid.begin(), grid.end(),
                            [](const DrawCall& l) { return SameLine(l, 40, 199, 760, 199); }));
    EXPECT_TRUE(std::any_of(grid.begin(), grid.end(),
                            [](const DrawCall& l) { return SameLine(l, 46, 24, 46, 231); }));
    // The frame: y axis and x axis at width 2.
    const auto frame = dc.find(Op::LineTo, [](const DrawCall& l) { return l.state.pen.width == 2; });
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_TRUE(SameLine(frame[0], 40, 24, 40, 224));
    EXPECT_TRUE(SameLine(frame[1], 40, 224, 760, 224));
}

TEST(ChartProfileAxes, PaperOffsetsRunUpward)
{
    MetricGuard imperial(0);
    // A printed chart in 0.1 mm: 96..186 mm across, 67..115 mm down; 120 ft, step 20.
    CChart chart(kAxis, kText, 960, -670, 900, -480);
    chart.SetRanges(0, 90, 0, 140);
    chart.SetYStep(20);
    RecordingContext dc(MapMode::TenthMillimetres);
    chart.DrawProfileAxes(dc, 90, 0);

    auto y = [&](int v) { int py; chart.ToPixel(0, v, nullptr, &py); return py; };
    const DrawCall* d0 = dc.findText("0");
    const DrawCall* d40 = dc.findText("40");
    const DrawCall* d120 = dc.findText("120");
    ASSERT_TRUE(d0 && d40 && d120);
    EXPECT_EQ(d0->args, (std::vector<int>{960 - 24, y(0) + 8}));
    EXPECT_EQ(d40->args, (std::vector<int>{960 - 40, y(40) + 8}));
    EXPECT_EQ(d120->args, (std::vector<int>{960 - 56, y(120) + 8}));
    // Time labels 1.2 mm below the axis; ticks reach 0.7 and 0.4 mm below it.
    const int bottom = -670 - 480;
    const DrawCall* m2 = dc.findText(Min(2));
    ASSERT_NE(m2, nullptr);
    EXPECT_EQ(m2->args[1], bottom - 12);
    EXPECT_FALSE(dc.find(Op::LineTo, [&](const DrawCall& l) { return l.args[3] == bottom - 7; }).empty());
    EXPECT_FALSE(dc.find(Op::LineTo, [&](const DrawCall& l) { return l.args[3] == bottom - 4; }).empty());
    // No unit caption on paper.
    EXPECT_EQ(dc.findText("Foot"), nullptr);
}

TEST(ChartProfile, PointsBelowThePlotMoveToTheEdgeUnseenOnScreenAndPaper)
{
    // Depths 0..10 m: sample 2 at 14 m lies below the plot.
    const double depths[] = {-1.5, -6.0, -14.0, -8.0, -2.0};
    const std::uint8_t flags[5] = {};
    MetricGuard metric(1);
    for (int sign : {1, -1}) {
        CChart chart(kAxis, kText, 0, 0, 40, sign * 100);
        chart.SetRanges(0, 4, 0, 10);
        RecordingContext dc(sign > 0 ? MapMode::Pixels : MapMode::TenthMillimetres);
        chart.DrawDepthCurve(dc, kCurve, kWarn, 3, depths, flags, 5);
        const auto lines = dc.find(Op::LineTo);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(dc.find(Op::MoveTo).front().args, (std::vector<int>{0, sign * 15}));
        EXPECT_TRUE(SameLine(lines[0], 0, sign * 15, 10, sign * 60));
        EXPECT_EQ(lines[0].state.pen, Pen::solid(kCurve, 3));
        // Moved to the bottom edge with the null pen ...
        EXPECT_TRUE(SameLine(lines[1], 10, sign * 60, 20, sign * 100));
        EXPECT_EQ(lines[1].state.pen.style, platform::PenStyle::Null);
        // ... and continued visibly from there.
        EXPECT_TRUE(SameLine(lines[2], 20, sign * 100, 30, sign * 80));
        EXPECT_EQ(lines[2].state.pen, Pen::solid(kCurve, 3));
    }
    // The decoded-sample form draws on paper exactly as the depth-array form.
    std::vector<DiveSample> samples;
    for (double d : depths) samples.push_back(fixture::Sample(static_cast<float>(d)));
    CChart chart(kAxis, kText, 0, 0, 40, -100);
    chart.SetRanges(0, 4, 0, 10);
    RecordingContext a(MapMode::TenthMillimetres), b(MapMode::TenthMillimetres);
    chart.DrawProfile(a, kCurve, kWarn, 3, samples.data(), 5);
    chart.DrawDepthCurve(b, kCurve, kWarn, 3, depths, flags, 5);
    EXPECT_EQ(a.dump(), b.dump());
}

TEST(ChartProfile, AValueFarBeyondTheRangeLandsPastTheEdgeWithoutWrapping)
{
    // 2e12 device units do not fit an int: the point must still lie below the plot.
    MetricGuard metric(1);
    for (int sign : {1, -1}) {
        CChart chart(kAxis, kText, 0, 0, 40, sign * 200);
        chart.SetRanges(0, 4, 0, 100);
        int x = 0, y = 0;
        chart.ToPixel(1e12, 1e12, &x, &y);
        EXPECT_GT(x, 40);
        EXPECT_GT(sign * y, 200);
        const double depths[] = {-1.5, -1e12, -2.0};
        const std::uint8_t flags[3] = {};
        RecordingContext dc(sign > 0 ? MapMode::Pixels : MapMode::TenthMillimetres);
        chart.DrawDepthCurve(dc, kCurve, kWarn, 3, depths, flags, 3);
        const auto lines = dc.find(Op::LineTo);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(SameLine(lines[0], 0, sign * 3, 10, sign * 200));
        EXPECT_EQ(lines[0].state.pen.style, platform::PenStyle::Null);
    }
}

TEST(ChartProfile, PointsBeyondTheRightEdgeAndAboveTheSurface)
{
    const double depths[] = {-1.5, 2.0, -5.0, -5.0};  // sample 1 above the surface
    const std::uint8_t flags[4] = {};
    MetricGuard metric(1);
    CChart chart(kAxis, kText, 0, 0, 20, 100);  // x 0..2: sample 3 lies right of the plot
    chart.SetRanges(0, 2, 0, 10);
    RecordingContext dc;
    chart.DrawDepthCurve(dc, kCurve, kWarn, 2, depths, flags, 4);
    const auto lines = dc.find(Op::LineTo);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(SameLine(lines[0], 0, 15, 10, 0));  // above the surface drawn at 0
    EXPECT_TRUE(SameLine(lines[2], 20, 50, 20, 50));
    EXPECT_EQ(lines[2].state.pen.style, platform::PenStyle::Null);
}

TEST(ChartProfile, WarningsColourTheNextSegmentAndMarkTheirLane)
{
    MetricGuard metric(1);
    const auto samples = fixture::Dive();
    const int n = static_cast<int>(samples.size());
    CChart chart(kAxis, kText, 26, 24, 2 * n, 180);
    chart.SetRanges(0, n, 0, 36);
    RecordingContext dc;
    chart.DrawProfile(dc, kCurve, kWarn, 3, samples.data(), n);

    auto x = [&](int i) { int px; chart.ToPixel(i, 0, &px, nullptr); return px; };
    const auto warned = LinesIn(dc, kWarn);
    // Sample 5 (lane 0) and the starts of the other marked stretches colour the segment after.
    ASSERT_FALSE(warned.empty());
    EXPECT_EQ(warned[0].args[0], x(5));
    EXPECT_EQ(warned[0].args[2], x(6));
    for (const DrawCall& l : warned) EXPECT_EQ(l.args[2] - l.args[0], x(1) - x(0));
    EXPECT_EQ(LinesIn(dc, kCurve).size() + warned.size(), static_cast<std::size_t>(n - 1));

    RecordingContext lanes;
    chart.DrawWarningLanes(lanes, kWarn, 0x00C0FF, 3, samples.data(), n, 1);
    const auto lane0 = lanes.find(Op::LineTo, [&](const DrawCall& l) { return l.args[1] == chart.LaneY(0); });
    ASSERT_EQ(lane0.size(), 1u);
    EXPECT_TRUE(SameLine(lane0[0], x(4), chart.LaneY(0), x(5), chart.LaneY(0)));
    EXPECT_EQ(lane0[0].state.pen, Pen::solid(kWarn, 3));
    // Lane 3 (bit 4) over samples 19..25, lane 4 (bit 5) only with five lanes, in its colour.
    EXPECT_EQ(lanes.find(Op::LineTo, [&](const DrawCall& l) { return l.args[1] == chart.LaneY(3); }).size(), 6u);
    const auto lane4 = lanes.find(Op::LineTo, [&](const DrawCall& l) { return l.args[1] == chart.LaneY(4); });
    ASSERT_EQ(lane4.size(), 5u);
    EXPECT_EQ(lane4[0].state.pen.color, 0x00C0FFu);
    RecordingContext four;
    chart.DrawWarningLanes(four, kWarn, 0x00C0FF, 3, samples.data(), n, 0);
    EXPECT_TRUE(four.find(Op::LineTo, [&](const DrawCall& l) { return l.args[1] == chart.LaneY(4); }).empty());
}

TEST(ChartProfile, NeverReadsPastTheSamplesOfADive)
{
    // Exactly the 636 samples a dive holds; the sanitizers catch a read beyond them.
    std::vector<DiveSample> samples(DiveRecord::kMaxSamples, fixture::Sample(-10.0f, fixture::kLane0));
    CChart chart(kAxis, kText, 0, 0, 1000, 100);
    chart.SetRanges(0, 700, 0, 20);
    RecordingContext dc;
    chart.DrawProfile(dc, kCurve, kWarn, 1, samples.data(), 637);  // sample count + 1
    EXPECT_EQ(dc.find(Op::LineTo).size(), 635u);
    RecordingContext lanes;
    chart.DrawWarningLanes(lanes, kWarn, kWarn, 1, samples.data(), 5000, 1);
    EXPECT_EQ(lanes.find(Op::LineTo).size(), 635u);
    std::vector<double> depths(DiveRecord::kMaxSamples, -4.0);
    std::vector<std::uint8_t> flags(DiveRecord::kMaxSamples, 0);
    RecordingContext curve;
    chart.DrawDepthCurve(curve, kCurve, kWarn, 1, depths.data(), flags.data(), 637);
    EXPECT_EQ(curve.find(Op::LineTo).size(), 635u);
    // Nothing is drawn for counts of 0 and 1 beyond the start point.
    RecordingContext none;
    chart.DrawProfile(none, kCurve, kWarn, 1, samples.data(), 1);
    chart.DrawProfile(none, kCurve, kWarn, 1, samples.data(), 0);
    chart.DrawWarningLanes(none, kWarn, kWarn, 1, samples.data(), 1, 1);
    chart.DrawProfile(none, kCurve, kWarn, 1, samples.data(), -5);
    EXPECT_TRUE(none.find(Op::LineTo).empty());
}

TEST(ChartTable, AxesLabelMinutesUpwardAndDepthsAcross)
{
    CChart chart(kAxis, kText, 48, 24, 400, 200);
    chart.SetRanges(0, 4, 0, 200);
    chart.SetYStep(20);
    RecordingContext dc;
    chart.DrawTableAxes(dc, 5);
    auto at = [&](const std::string& text) {
        const DrawCall* c = dc.findText(text);
        return c ? c->args : std::vector<int>{};
    };
    // y(v) = 24 + v; the label is y max - v.
    EXPECT_EQ(at(Min(200)), (std::vector<int>{48 - 40, 24 - 8}));
    EXPECT_EQ(at(Min(20)), (std::vector<int>{48 - 32, 24 + 180 - 8}));
    EXPECT_EQ(at(Min(0)), (std::vector<int>{48 - 24, 24 + 200 - 8}));
    EXPECT_EQ(at("Minute(s)"), (std::vector<int>{2, 1}));
    // Columns stand for 12, 15, ... 24 m.
    EXPECT_EQ(at("12"), (std::vector<int>{48 - 8, 230}));
    EXPECT_EQ(at("24"), (std::vector<int>{48 + 400 - 8, 230}));
    EXPECT_EQ(at("27"), std::vector<int>{});
}

TEST(ChartTable, FirstPointIsClampedAndOutsidePointsAreSkipped)
{
    CChart chart(kAxis, kText, 0, 0, 40, 100);
    chart.SetRanges(0, 4, 0, 100);
    // 250 minutes lies above the top (drawn at the top), -20 below the bottom.
    const double values[] = {-20.0, 50.0, -30.0, 250.0, 80.0};
    RecordingContext dc;
    chart.DrawTableCurve(dc, kCurve, 2, values, 5);
    EXPECT_EQ(dc.find(Op::MoveTo).back().args, (std::vector<int>{0, 100}));
    const auto lines = dc.find(Op::LineTo);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(SameLine(lines[0], 0, 100, 10, 50));
    EXPECT_TRUE(SameLine(lines[1], 10, 50, 30, 0));  // sample 2 skipped without moving
    EXPECT_TRUE(SameLine(lines[2], 30, 0, 40, 20));
}

TEST(ChartLanes, LegendOnScreenAndOnPaper)
{
    CChart screen(kAxis, kText, 26, 4, 600, 40);
    RecordingContext dc;
    screen.DrawLaneLegend(dc, 1);
    // Down arrow at (12, lane 0 - 6): shaft from the top, head ending 10 below.
    const auto moves = dc.find(Op::MoveTo);
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [&](const DrawCall& m) {
        return m.args == std::vector<int>{12, screen.LaneY(0) - 6};
    }));
    const auto arrows = LinesIn(dc, kText);
    ASSERT_EQ(arrows.size(), 10u);
    EXPECT_EQ(arrows[2].args[3], screen.LaneY(0) - 6 + 10);  // the tip of the down arrow
    EXPECT_EQ(arrows[7].args[3], screen.LaneY(1) - 6);       // the tip of the up arrow
    EXPECT_EQ(TextsOf(dc), (std::vector<std::string>{"RBT", "AMV", "NTD"}));
    EXPECT_EQ(dc.findText("AMV")->args, (std::vector<int>{0, screen.LaneY(3) - 6}));
    EXPECT_EQ(LinesIn(dc, kAxis).size(), 2u + 5u);  // frame and five lane lines

    CChart paper(kAxis, kText, 960, -1190, 900, -120);
    RecordingContext pdc(MapMode::TenthMillimetres);
    paper.DrawLaneLegendPrint(pdc, 0);
    EXPECT_EQ(TextsOf(pdc), (std::vector<std::string>{"RBT", "AMV"}));
    const DrawCall* rbt = pdc.findText("RBT");
    EXPECT_EQ(rbt->args, (std::vector<int>{960 - 28, paper.LaneY(2) + 9}));
    EXPECT_EQ(rbt->state.align, platform::TextAlign::Center);
    EXPECT_EQ(rbt->state.font.pointTenths, 60);
    // Only the y axis of the frame, then four lane lines.
    const auto axis = pdc.find(Op::LineTo, [](const DrawCall& l) { return l.state.pen.width == 2; });
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_TRUE(SameLine(axis[0], 960, -1190, 960, -1310));
    // The up arrow at lane 0 points down the page: its tip lies below its start.
    const auto parrows = LinesIn(pdc, kText);
    ASSERT_EQ(parrows.size(), 10u);
    EXPECT_EQ(parrows[0].args[1], paper.LaneY(0) - 2 + 10);
    EXPECT_EQ(parrows[2].args[3], paper.LaneY(0) - 2);
    EXPECT_LT(parrows[2].args[3], parrows[0].args[1]);
}

TEST(ChartLanes, SegmentsOfNegativeLengthAreDrawnAsZero)
{
    CChart chart(kAxis, kText, 0, 0, 150, 50);
    chart.SetRanges(0, 15, 0, 60);
    RecordingContext dc;
    chart.DrawLaneSegment(dc, kWarn, 3, 8, 11, 3);
    chart.DrawLaneSegment(dc, kWarn, 3, 11, 8, 3);
    const auto lines = dc.find(Op::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(SameLine(lines[0], 80, chart.LaneY(3), 110, chart.LaneY(3)));
    EXPECT_TRUE(SameLine(lines[1], 110, chart.LaneY(3), 110, chart.LaneY(3)));
}

TEST(ChartState, EveryOperationRestoresWhatTheCallerSelected)
{
    const auto samples = fixture::Dive();
    const int n = static_cast<int>(samples.size());
    CChart chart(kAxis, kText, 26, 24, 300, 150);
    chart.SetRanges(0, n, 0, 36);
    chart.SetYStep(5);
    RecordingContext dc;
    dc.selectPen(Pen::solid(0x123456, 5));
    dc.setTextColor(0x654321);
    dc.setTextAlign(platform::TextAlign::Right);
    const platform::DrawState before = dc.state();
    chart.DrawProfileAxes(dc, n, 1);
    chart.DrawProfile(dc, kCurve, kWarn, 3, samples.data(), n);
    chart.DrawWarningLanes(dc, kWarn, kWarn, 3, samples.data(), n, 1);
    chart.DrawLaneLegend(dc, 1);
    chart.DrawLaneLegendPrint(dc, 1);
    chart.DrawLine(dc, 0x0000FF, 2, 76, 0, 86, 0);
    const double values[] = {10, 20};
    chart.DrawTableCurve(dc, kCurve, 2, values, 2);
    chart.DrawTableAxes(dc, 5);
    EXPECT_EQ(dc.state().pen, before.pen);
    EXPECT_EQ(dc.state().textColor, before.textColor);
    EXPECT_EQ(dc.state().align, before.align);
    EXPECT_EQ(dc.state().font, before.font);
}

TEST(ChartState, AZeroStepEndsTheGridLoops)
{
    CChart chart(kAxis, kText, 0, 0, 100, 100);
    chart.SetRanges(0, 10, 0, 50);
    chart.SetYStep(0);
    RecordingContext dc;
    chart.DrawProfileAxes(dc, 4, 1);
    chart.DrawFrame(dc, 1);
    chart.DrawTableAxes(dc, 1);
    EXPECT_LT(dc.calls().size(), 200u);
}
