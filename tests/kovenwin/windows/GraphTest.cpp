// The profile graph drawn on a recording context: its scales, its parts and colours, and
// the header line of the profile window.
#include "WindowsHarness.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/windows/GraphDlg.h"
#include "platform/gfx/RecordingContext.h"

using namespace platform;
using namespace graphcolors;
using Op = DrawCall::Op;

// The expected steps fit a rule of the finest step whose labels still have room. At a label width
// of 30, 16 minutes need 16 * 30 = 480 of the 500 pixels and keep step 1, while 17 need 510 and
// move on to step 2.
TEST(GraphScale, MinuteStepsAndDepthScales)
{
    struct Minute {
        int span, width, label, step;
    };
    // The last case is the fallback: even step 50 would need 60 labels of 30 pixels in a width of
    // 100, and 50 is returned all the same.
    for (const Minute& m : {Minute{41, 500, 30, 5}, Minute{41, 2000, 30, 1}, Minute{16, 500, 30, 1},
                            Minute{17, 500, 30, 2}, Minute{221, 500, 30, 20}, Minute{3000, 100, 30, 50}})
        EXPECT_EQ(ChooseMinuteStep(m.span, m.width, m.label), m.step) << m.span << " in " << m.width;
    struct Depth {
        int span, bottom, label, step, count;
    };
    // The last two cases both end at 50 x 200, for different reasons: a span of 30000 exceeds the
    // 10000 this scale covers, and a bottom of 10 has no room for a single label of 30.
    for (const Depth& d : {Depth{32, 300, 30, 5, 8}, Depth{5, 1000, 10, 1, 8}, Depth{1, 300, 30, 1, 2},
                           Depth{41, 150, 30, 10, 5}, Depth{30000, 300, 30, 50, 200}, Depth{10, 10, 30, 50, 200}})
        EXPECT_EQ(ChooseDepthScale(d.span, d.bottom, d.label), std::make_pair(d.step, d.count)) << d.span;
}

namespace {

// Drawing goes through globals: draw() dereferences CurrentDive, and the tests read the layout
// back from GraphState and DiveBuffer. A test therefore calls use() with a plan before it draws.
class GraphTest : public WindowsTest {
protected:
    // The graph of the current dive drawn whole into a 600 x 300 rectangle at (10, 35).
    bool draw(RecordingContext& dc, bool printing = false, Rect rect = Rect{10, 35, 610, 335})
    {
        GraphSetup(*CurrentDive, &dc, printing);
        if (printing)
            dc.selectFont(Font::points("Arial", 9));
        // The recording is emptied after the setup, so that the tests count only what DrawGraph
        // itself emits. The selected font outlasts this, since the paper test still measures rows
        // of 9 points.
        dc.clear();
        return DrawGraph(rect, true);
    }
    // The colours of the profile's segments, sample by sample.
    static std::vector<Color> profile(const RecordingContext& dc, int width)
    {
        std::vector<Color> out;
        // Pen width and raster op pick out the profile: the cursor is drawn in exclusive-or and
        // the oxygen curve is 2 wide. The matches come in drawing order, so index i is the segment
        // that ends at sample i.
        for (const DrawCall& c : dc.find(Op::LineTo, [&](const DrawCall& c) {
                 return c.state.pen.width == width && c.state.rasterOp == RasterOp::Copy;
             }))
            out.push_back(c.state.pen.color);
        return out;
    }
};

} // namespace

TEST_F(GraphTest, LaysOutTheFrameScalesAndRowsOfAnAirDive)
{
    use(kvprofile::decoPlan());
    RecordingContext dc;
    ASSERT_TRUE(draw(dc));
    const TGraphState& g = GraphState;
    // 35.9 m (the depth word's 230 / 64 bar): depths up to 36.
    EXPECT_EQ(g.DepthSpan, 36);
    // There are three samples to a minute, and the integer division plus one leaves room for a
    // minute that has only begun: a last sample of 85 gives 28 + 1 = 29.
    EXPECT_EQ(g.MinuteSpan, DiveBuffer->LastSample / 3 + 1);
    EXPECT_EQ(g.RowHeight, 11);  // 8 points at 96 dots an inch
    EXPECT_EQ(g.LeftMargin, dc.textExtent("360 m").cx);
    EXPECT_EQ(g.GraphWidth, 600 - g.LeftMargin);  // no oxygen column
    // The 55 is five rows of 11 pixels below the depth area, so 300 - 16 - 55 leaves 229 for the
    // depths, and GraphBottom comes to 284.
    EXPECT_EQ(g.DepthHeight, 300 - 16 - 55);  // 1.5 rows of 11: 16.5 rounds to 16
    EXPECT_EQ(g.GraphBottom, g.DepthHeight + 55);
    EXPECT_EQ(g.LabelWidth, dc.textExtent("0000'").cx);
    EXPECT_DOUBLE_EQ(g.XScale, double(g.GraphWidth) / g.MinuteIntervals / g.MinuteStep);
    EXPECT_EQ(g.MinuteIntervals * g.MinuteStep >= g.MinuteSpan, true);
    // The comparison is strict: the scale must reach beyond the span, so the deepest point never
    // lies on the lower end of the depth area.
    EXPECT_LT(g.DepthSpan, g.DepthIntervals * g.DepthStep);

    const auto frames = dc.find(Op::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].args, (std::vector<int>{10 + g.LeftMargin, 35, 10 + g.LeftMargin + g.GraphWidth + 1, 35 + g.GraphBottom}));
    EXPECT_EQ(frames[0].state.pen.color, kCyan);
    EXPECT_EQ(frames[0].state.brush.color, GraphFaceColor);
    // Four dotted magenta row lines, the depth labels with their unit, the minutes.
    EXPECT_EQ(dc.find(Op::LineTo, [](const DrawCall& c) { return c.state.pen.style == PenStyle::Dot; }).size(), 4u);
    EXPECT_TRUE(dc.findText(" m"));
    EXPECT_TRUE(dc.findText(std::to_string(g.MinuteStep) + "'"));
    const DrawCall* rbt = dc.findText("RBT");
    ASSERT_TRUE(rbt);
    EXPECT_EQ(rbt->state.font.pointTenths, 80);
    EXPECT_FALSE(dc.findText(" ppO2=1.3bar"));
    EXPECT_TRUE(dc.find(Op::TextOut, [](const DrawCall& c) { return c.text.find('%') != std::string::npos; }).empty());
    // The cursor: one line at sample 0, in exclusive-or.
    const auto cursor = dc.find(Op::LineTo, [](const DrawCall& c) { return c.state.rasterOp == RasterOp::Xor; });
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].args, (std::vector<int>{10 + g.LeftMargin, 35, 10 + g.LeftMargin, 35 + g.GraphBottom}));
}

TEST_F(GraphTest, SegmentsAreGreyUntilReplayedWhiteAfterAndBlackOnPaper)
{
    kvprofile::Plan plan = kvprofile::decoPlan();
    use(plan);
    const int samples = DiveBuffer->LastSample + 1;
    const int width = 11 / 5 + 1;
    RecordingContext dc;
    // With -1 no sample counts as replayed, which leaves only the lead-in segment white.
    ReplayIndex = -1;
    draw(dc);
    std::vector<Color> colours = profile(dc, width);
    ASSERT_EQ(int(colours.size()), samples);
    EXPECT_EQ(colours[0], kWhite);  // from the frame's corner to sample 0
    EXPECT_TRUE(std::all_of(colours.begin() + 1, colours.end(), [](Color c) { return c == kGrey; }));

    ReplayIndex = 10;
    draw(dc);
    colours = profile(dc, width);
    // ReplayIndex is inclusive: 10 turns samples 0 to 10 white, which makes 11 segments.
    EXPECT_TRUE(std::all_of(colours.begin(), colours.begin() + 11, [](Color c) { return c == kWhite; }));
    EXPECT_TRUE(std::all_of(colours.begin() + 11, colours.end(), [](Color c) { return c == kGrey; }));

    // ReplayIndex is still 10 here, so the all-black result also shows that printing overrides the
    // replayed and unreplayed colours.
    RecordingContext paper(MapMode::Pixels, 300);
    draw(paper, true);
    EXPECT_EQ(GraphState.RowHeight, paper.logicalPointHeight(90));  // 9 points on paper
    colours = profile(paper, GraphState.RowHeight / 5 + 1);
    ASSERT_EQ(int(colours.size()), samples);
    EXPECT_TRUE(std::all_of(colours.begin(), colours.end(), [](Color c) { return c == kBlack; }));
    EXPECT_EQ(paper.find(Op::Rectangle)[0].state.brush.color, kWhite);
}

TEST_F(GraphTest, WarningSamplesAreMagentaWithTheirFlagBars)
{
    kvprofile::Plan plan = kvprofile::decoPlan();
    // The flags must be set before use(), which takes the plan and fills the samples from it.
    plan.flags = 0x08;  // every sample below 3 m: the ascent warning, row 0
    use(plan);
    RecordingContext dc;
    draw(dc);
    const std::vector<Color> colours = profile(dc, 3);
    // The mask 0x1E covers bits 1 to 4, the warning bits of a depth word. A sample with several of
    // them set still counts once, as it has one segment.
    EXPECT_EQ(std::count(colours.begin(), colours.end(), kMagenta),
              std::count_if(DiveBuffer->Samples.begin(), DiveBuffer->Samples.begin() + DiveBuffer->LastSample + 1,
                            [](const TSample& s) { return s.DepthWord & 0x1E; }));
    const auto bars = dc.find(Op::FillRect, [](const DrawCall& c) { return c.color == kMagenta; });
    ASSERT_FALSE(bars.empty());
    const int h = 11 / 3 + 1;
    for (const DrawCall& b : bars) {
        // RowY is relative to the top of the rectangle, hence the 35. With h = 11 / 3 + 1 = 4, a
        // bar starts 2 pixels above its row line, and no magenta bar may appear in another row.
        EXPECT_EQ(b.args[1], 35 + GraphState.RowY[0] - h / 2);
        EXPECT_EQ(b.args[3] - b.args[1], h);
    }
}

TEST_F(GraphTest, NitroxShowsItsOperatingDepthAndScrItsOxygen)
{
    // 32 % at a limit of 1.30 bar: the operating depth lies at about 30 m.
    use(kvprofile::Plan{{{0, 0}, {2, 3.4}, {20, 3.4}, {24, 0.5}, {27, 0.5}, {28, 0}}, kvprofile::Gas::Nitrox32});
    RecordingContext dc;
    draw(dc);
    const DrawCall* label = dc.findText(" ppO2=1.3bar");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->state.textColor, kGreen);
    EXPECT_EQ(label->state.align, TextAlign::Right);
    const auto mod = dc.find(Op::LineTo, [](const DrawCall& c) { return c.state.pen.color == kGreen; });
    ASSERT_EQ(mod.size(), 1u);
    // GraphY takes metres while ModPressure is in bar, so the factor of 10 converts between them.
    EXPECT_EQ(mod[0].args[1], GraphY(DiveBuffer->ModPressure * 10));

    // Within half a bar below the operating depth the scale stretches to it, so that the
    // line fits.
    use(kvprofile::Plan{{{0, 0}, {2, 2.9}, {20, 2.9}, {24, 0}}, kvprofile::Gas::Nitrox32});
    // The limit is saved and both conditions are checked before drawing, because DrawGraph raises
    // MaxDepthPressure in the shared buffer and the difference is zero afterwards.
    const double mod32 = DiveBuffer->ModPressure;
    ASSERT_GT(mod32 - DiveBuffer->MaxDepthPressure, 0);
    ASSERT_LT(mod32 - DiveBuffer->MaxDepthPressure, 0.5);
    draw(dc);
    EXPECT_EQ(DiveBuffer->MaxDepthPressure, mod32);
    // The span is computed from the raised depth: a limit of 3.06 bar, for example, gives 30 + 1 =
    // 31 metres.
    EXPECT_EQ(GraphState.DepthSpan, TruncLong(mod32 * 10) + 1);
    EXPECT_TRUE(dc.findText(" ppO2=1.3bar"));

    use(kvprofile::Plan{{{0, 0}, {2, 2.0}, {30, 2.0}, {32, 0}}, kvprofile::Gas::Scr});
    draw(dc);
    EXPECT_EQ(GraphState.GraphWidth, 600 - GraphState.LeftMargin - dc.textExtent(" M00.0 %").cx);
    EXPECT_TRUE(dc.findText("100.0 %"));
    EXPECT_TRUE(dc.findText(" 0.0 %"));
    EXPECT_TRUE(dc.findText("pO2"));
    const auto oxygen = dc.find(Op::LineTo, [](const DrawCall& c) { return c.state.pen.color == kBlue; });
    // The oxygen curve has one line fewer than the profile, since it joins neighbouring samples
    // only and has no lead-in from the frame's corner.
    EXPECT_EQ(int(oxygen.size()), DiveBuffer->LastSample);
    EXPECT_EQ(oxygen[0].state.pen.width, 2);
}

TEST_F(GraphTest, TooSmallARectangleDrawsNothingAndIgnoresTheMouse)
{
    use(kvprofile::decoPlan());
    RecordingContext dc;
    EXPECT_FALSE(draw(dc, false, Rect{10, 35, 30, 335}));   // no width left for the graph
    EXPECT_TRUE(dc.calls().empty());
    EXPECT_EQ(SampleAtX(100), -1);
    // A height of 65 is less than the 16 + 55 pixels taken by the header and the rows, so the
    // depth area would be negative.
    EXPECT_FALSE(draw(dc, false, Rect{10, 35, 610, 100}));  // no depth height left
    EXPECT_TRUE(dc.calls().empty());
    ASSERT_TRUE(draw(dc));
    // Minute 10 maps back to sample 30. The lookup works again only because the draw just before
    // succeeded; after a refused one it gave -1.
    EXPECT_EQ(SampleAtX(GraphX(10.0)), 30);
    EXPECT_EQ(SampleAtX(10 + GraphState.LeftMargin), 0);
}

TEST_F(GraphTest, TheCursorStaysWithinTheSamplesAndTheReplayDrawsItsSegment)
{
    use(kvprofile::decoPlan());
    RecordingContext dc;
    draw(dc);
    const int last = DiveBuffer->LastSample;
    // Positions out of range are ignored rather than clamped: last + 1 leaves the cursor at 0 and
    // does not move it to the last sample.
    for (int s : {-1, last + 1}) {
        SetCursor(s);
        EXPECT_EQ(GraphState.Cursor, 0) << s;
    }
    dc.clear();
    // SetCursor takes no context and draws on GraphState.Canvas, so the canvas has to point at the
    // recording before the call.
    GraphState.Canvas = &dc;
    SetCursor(last);
    EXPECT_EQ(GraphState.Cursor, last);
    const auto lines = dc.find(Op::LineTo);
    ASSERT_EQ(lines.size(), 2u);  // the old line erased, the new one drawn
    // Drawing the same line twice in exclusive-or restores the pixels, so the old position must be
    // redrawn before the new line appears.
    EXPECT_EQ(lines[0].args[0], GraphX(0));
    EXPECT_EQ(lines[1].args[0], GraphX(last / 3.0));
    EXPECT_EQ(lines[1].state.rasterOp, RasterOp::Xor);

    dc.clear();
    // Bit 0x04 lies within the warning mask. Segment 5 runs from sample 4 to sample 5 and turns
    // magenta through the flag at its start; segment 6 starts at the unflagged sample 5 and stays
    // white.
    DiveBuffer->Samples[4].DepthWord |= 0x04;
    DrawReplayedSegment(dc, 5);
    DrawReplayedSegment(dc, 6);
    DrawReplayedSegment(dc, 0);  // nothing before the first sample
    const auto segments = dc.find(Op::LineTo);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].state.pen, Pen::solid(kMagenta, 3));
    EXPECT_EQ(segments[1].state.pen, Pen::solid(kWhite, 3));
    EXPECT_EQ(segments[1].args, (std::vector<int>{GraphX(5 / 3.0), GraphY(DiveBuffer->Samples[5].DepthPressure() * 10),
                                                  GraphX(2.0), GraphY(DiveBuffer->Samples[6].DepthPressure() * 10)}));
}

TEST_F(GraphTest, TheHeaderNamesGasTemperatureConsumptionAndTheReplaysResult)
{
    struct Case {
        const char* what;
        kvprofile::Gas gas;
        std::uint8_t units;
        std::function<void(TDiveRec&)> change;
        std::string want;
    };
    auto consumption = [] {
        // The lambda reads DiveBuffer when it is called, so it must run after use(). The limit
        // shown is never below the consumption itself, as the larger of the two is taken.
        return "  -  Air consumption " + StrReal(DiveBuffer->Consumption, 4, 1) + " l/min (max " +
               StrReal(std::max(ConsumptionSlope * DiveBuffer->MaxWorkClass + 8.0, DiveBuffer->Consumption), 3, 1) + ")";
    };
    // The degree sign stands in a literal of its own because a hex escape takes every hex digit
    // that follows, and the C or F would become part of it.
    const Case cases[] = {
        {"air", kvprofile::Gas::Air, 0, {}, "Gas Air  -  Min. temp. 14 \xB0" "C"},
        {"nitrox in imperial units", kvprofile::Gas::Nitrox32, 1, [](TDiveRec& d) { d.AirUsed = 0; },
         "Gas Nitrox 68/32  -  Min. temp. 57 \xB0" "F"},
        {"no tank volume", kvprofile::Gas::Air, 0, [](TDiveRec& d) { d.TankVolume = TDiveRec::kEmpty; },
         "Gas Air  -  Min. temp. 14 \xB0" "C"},
        {"no-stop result", kvprofile::Gas::Nitrox32, 0,
         [](TDiveRec& d) {
             d.AirUsed = TDiveRec::kEmpty;
             d.Replayed = 1;
             d.ReplaySummary = 12;
         },
         "Gas Nitrox 32/68  -  Min. temp. 14 \xB0" "C  -  No-stop 12'"},
        {"ascent result", kvprofile::Gas::Air, 0,
         [](TDiveRec& d) {
             d.AirUsed = 0;
             d.Replayed = 1;
             // Bit 7 of the summary selects the wording and the rest holds the minutes: 12 reads
             // as a no-stop time of 12', 0x80 + 28 as an ascent of 28'.
             d.ReplaySummary = 0x80 + 28;
         },
         "Gas Air  -  Min. temp. 14 \xB0" "C  -  Ascent 28'"},
    };
    for (const Case& c : cases) {
        Desktop.Units = c.units;
        kvprofile::Plan plan = kvprofile::decoPlan();
        plan.gas = c.gas;
        TDiveRec& d = use(plan);
        // Zero air used drops the consumption part from the header, so these cases compare only
        // gas, temperature and replay result.
        d.AirUsed = 0;
        // Cases without a change hold an empty std::function, and calling one would throw.
        if (c.change)
            c.change(d);
        EXPECT_EQ(TGraphDlg::DrawHeader(d), c.want) << c.what;
    }
    Desktop.Units = 0;
    TDiveRec& d = use(kvprofile::decoPlan());
    EXPECT_EQ(TGraphDlg::DrawHeader(d), "Gas Air  -  Min. temp. 14 \xB0" "C" + consumption());
    d.DiveType |= 0x200;  // SCR: gas consumption without a limit
    EXPECT_EQ(TGraphDlg::DrawHeader(d).find("(max"), std::string::npos);
    Desktop.Units = 1;
    d.DiveType &= ~0x200u;
    // Litres are divided by 28.3 to give cubic feet, so 20 l/min would show as 0.71 cft/min. The
    // SCR bit is cleared first, or the header would carry no limit.
    EXPECT_NE(TGraphDlg::DrawHeader(d).find(StrReal(DiveBuffer->Consumption / 28.3, 3, 2) + " cft/min (max "),
              std::string::npos);
}
