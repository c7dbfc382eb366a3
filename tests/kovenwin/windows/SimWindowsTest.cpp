// The three windows of the replayed computer and the dial's needle, on samples stated
// field by field.
#include "WindowsHarness.h"

#include "kovenwin/windows/Needle.h"
#include "kovenwin/windows/SimWindows.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/ui/FormDriver.h"
#include "platform/ui/Gauge.h"

#include <cmath>

using platform::rgb;

// The end point lies at the rotation plus value/max of a full turn. With y growing downwards, that
// runs clockwise on the screen. In the 44 x 44 needle, centre and radius are 22: TRot::A90 with 15
// of 60 gives 90 + 90 = 180 degrees, the point (0, 22). The last case, 1 of 8, turns 45 degrees:
// 22 x cos 45° = 15.56, rounded to 16, so (38, 38). A maximum of 0 leaves the needle at its
// rotation whatever the value, so nothing is divided by it.
TEST(Needle, EndPointsFollowRotationValueAndMaximum)
{
    TNeedle n;
    n.resize(44, 44);
    struct Case {
        TRot rotation;
        int max, value;
        QPoint end;
    };
    const Case cases[] = {
        {TRot::A0, 100, 0, {44, 22}},   {TRot::A90, 60, 0, {22, 44}},  {TRot::A90, 60, 15, {0, 22}},
        {TRot::A90, 60, 30, {22, 0}},   {TRot::A90, 60, 45, {44, 22}}, {TRot::A90, 60, 60, {22, 44}},
        {TRot::A180, 100, 0, {0, 22}},  {TRot::A270, 100, 0, {22, 0}}, {TRot::A90, 0, 30, {22, 44}},
        {TRot::A0, 8, 1, {22 + int(std::lround(22 * std::cos(M_PI / 4))), 22 + int(std::lround(22 * std::sin(M_PI / 4)))}},
    };
    for (const Case& c : cases) {
        n.SetRotation(c.rotation);
        n.SetMax(c.max);
        n.SetValue(c.value);
        EXPECT_EQ(n.EndPoint(), c.end) << int(c.rotation) << " " << c.value << "/" << c.max;
    }
    n.SetColor(8421440);
    n.SetRotation(TRot::A90);
    n.SetMax(60);
    n.SetValue(0);
    platform::RecordingContext dc;
    n.Paint(dc);
    const auto disc = dc.find(platform::DrawCall::Op::Ellipse);
    ASSERT_EQ(disc.size(), 1u);
    // The disc is centred on (22, 22): two pixels before the centre and three after it, so that 25
    // is the edge just past a disc of 5 pixels.
    EXPECT_EQ(disc[0].args, (std::vector<int>{20, 20, 25, 25}));
    EXPECT_EQ(disc[0].state.brush.color, 8421440u);
    const auto line = dc.find(platform::DrawCall::Op::LineTo);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].args, (std::vector<int>{22, 22, 22, 44}));
    EXPECT_EQ(line[0].state.pen, platform::Pen::solid(8421440, 2));
}

namespace {

class SimTest : public WindowsTest {
protected:
    void SetUp() override
    {
        // The base goes first: it resets Desktop and loads the language, and the window
        // constructors take their places and captions from these.
        WindowsTest::SetUp();
        tissues = std::make_unique<TTissData>();
        factors = std::make_unique<TFaktData>();
        computer = std::make_unique<TDiveComp>();
    }
    void TearDown() override
    {
        // The windows go in the reverse order of their making, and before the base class drops the
        // DiveBuffer they draw from.
        computer.reset();
        factors.reset();
        tissues.reset();
        WindowsTest::TearDown();
    }
    // This is the sample in the shared DiveBuffer itself, so a change made through the reference
    // is what the windows read at their next update. The index is not checked here and must not be
    // negative.
    TSample& at(int i) { return DiveBuffer->Samples[std::size_t(i)]; }
    platform::VerticalGauge& gauge(platform::Form& f, const char* name)
    {
        // The result is dereferenced without a check, so the name has to be that of a vertical
        // gauge in the form.
        return *f.controlAs<platform::VerticalGauge>(name);
    }
    std::unique_ptr<TTissData> tissues;
    std::unique_ptr<TFaktData> factors;
    std::unique_ptr<TDiveComp> computer;
};

} // namespace

TEST_F(SimTest, WindowsStandAtTheirRecordsOnTopWithoutBorderIcons)
{
    // The record has to be filled before the constructor runs, since the window reads its place
    // and state there. The three windows of SetUp were built from the default records and do not
    // notice it. The two zeros do not shrink the window, which keeps its own 146 x 83.
    Desktop.Windows[TDesktopRec::kTissDataWindow] = {120, 140, 0, 0, 1};
    TTissData placed;
    EXPECT_EQ(placed.bounds().topLeft(), QPoint(120, 140));
    EXPECT_EQ(placed.SimState(), 1);
    EXPECT_EQ(placed.window()->size(), QSize(146, 83));
    const Qt::WindowFlags flags = placed.window()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    // Minimised, it is hidden and keeps its state for the record; a shown one saves its place.
    placed.ShowUnlessMinimised();
    EXPECT_FALSE(placed.isShown());
    placed.SetSimState(0);
    EXPECT_TRUE(placed.isShown());
    placed.SetSimState(1);
    EXPECT_FALSE(placed.isShown());
    placed.SavePlacement();
    EXPECT_EQ(Desktop.Windows[TDesktopRec::kTissDataWindow].State, 1);
    EXPECT_EQ(tissues->caption(), "Tissue data");
    EXPECT_EQ(factors->caption(), "Physiol. data");
    EXPECT_EQ(computer->caption(), "Dive computer");
}

TEST_F(SimTest, TissueBarsShowLoadingInTheColourOfUptake)
{
    use(kvprofile::decoPlan());
    TSample& s = at(7);
    // Progress stops at 100, so 101 and 255 both fill the bar, and their colour tells them from an
    // exact 100. The mask sets bits 0, 2 and 7: those bars are red, even the one with loading 0.
    // With a clear bit a bar is green up to 100 and magenta above it.
    s.Loading = {0, 40, 100, 101, 255, 60, 99, 100};
    s.UptakeMask = 0b10000101;
    tissues->UpdateBars(7);
    const int progress[] = {0, 40, 100, 100, 100, 60, 99, 100};
    const platform::Color colour[] = {rgb(255, 0, 0), rgb(0, 128, 0), rgb(255, 0, 0), rgb(255, 0, 255),
                                      rgb(255, 0, 255), rgb(0, 128, 0), rgb(0, 128, 0), rgb(255, 0, 0)};
    for (int e = 0; e < 8; ++e) {
        platform::VerticalGauge& g = gauge(*tissues, ("T" + std::to_string(e)).c_str());
        EXPECT_EQ(g.progress(), progress[e]) << e;
        EXPECT_EQ(g.foreColor(), colour[e]) << e;
    }
}

TEST_F(SimTest, FactorsAverageFiveSamplesWithTheCursorsTwiceAndTheDialShowsConsumption)
{
    TDiveRec& d = use(kvprofile::decoPlan());
    // The plan's own classes would enter the averages. With all of them cleared, the three samples
    // set below are the only ones that count, and the end of the dive gives exactly 0.
    for (int i = 0; i <= DiveBuffer->LastSample; ++i)
        at(i).ClassWord = 0;
    // Classes of samples 0, 1, 2: micro-bubbles 1, 2, 3; workload 4, 2, 0; cold 7, 0, 1.
    at(0).ClassWord = 1 << 6 | 4 << 3 | 7;
    // The word packs three classes: cold in bits 0 to 2, workload in bits 3 to 5, micro-bubbles
    // from bit 6 up. Here 2, 2 and 0 make 128 + 16 + 0 = 144.
    at(1).ClassWord = 2 << 6 | 2 << 3 | 0;
    at(2).ClassWord = 3 << 6 | 0 << 3 | 1;
    ConsumptionSlope = 1.5;
    // At the first sample the two places before it do not exist and are left out of the divisor
    // too. The bars show the average as a share of 8: 7/4 = 1.75, and 1.75 / 8 = 21.875 %.
    factors->UpdateFactors(0);
    // Samples 0, 0, 1, 2 over four: bubbles 7/4, workload 10/4, cold 15/4.
    EXPECT_EQ(gauge(*factors, "BubbleBar").progress(), 22);  // 21.875
    EXPECT_EQ(gauge(*factors, "WorkBar").progress(), 31);    // 31.25
    EXPECT_EQ(gauge(*factors, "TempBar").progress(), 47);    // 46.875
    EXPECT_EQ(gauge(*factors, "BubbleBar").foreColor(), rgb(128, 0, 0));
    EXPECT_EQ(gauge(*factors, "TempBar").foreColor(), rgb(0, 0, 255));
    TNeedle& needle = *factors->controlAs<TNeedle>("AirCons");
    EXPECT_EQ(needle.Value(), 12);  // 1.5 x 2.5 + 8 = 11.75
    EXPECT_EQ(needle.Max(), 60);
    EXPECT_EQ(needle.Rotation(), TRot::A90);
    EXPECT_TRUE(factors->isVisible("AirConsImg1"));
    EXPECT_FALSE(factors->isVisible("AirConsImg0"));

    Desktop.Units = 1;
    factors->UpdateFactors(DiveBuffer->LastSample + 5);  // beyond the last sample: its samples, no value
    EXPECT_TRUE(factors->isVisible("AirConsImg2"));
    EXPECT_FALSE(factors->isVisible("AirConsImg1"));
    // With a workload of 0 the formula alone would give 1.5 x 0 + 8 = 8. The 0 therefore shows
    // that the reading is withheld past the last sample.
    EXPECT_EQ(needle.Value(), 0);
    EXPECT_EQ(gauge(*factors, "WorkBar").progress(), 0);

    d.DiveType |= 0x200;  // SCR: the dive's own consumption
    DiveBuffer->Consumption = 17.5;
    factors->UpdateFactors(1);
    // The workload formula would give about 10 here; the dive's own 17.5 replaces it, and its half
    // is rounded up.
    EXPECT_EQ(needle.Value(), 18);

    d.AirUsed = 0;  // no consumption data: the neutral dial at 0
    factors->UpdateFactors(1);
    EXPECT_TRUE(factors->isVisible("AirConsImg0"));
    EXPECT_FALSE(factors->isVisible("AirConsImg2"));
    // Consumption is still 17.5 and the SCR bit still set, so the missing air data takes
    // precedence over both.
    EXPECT_EQ(needle.Value(), 0);
}

TEST_F(SimTest, TheComputersDisplayBeforeAndAfterTheReplayInBothLayouts)
{
    TDiveRec& d = use(kvprofile::decoPlan());
    d.MaxDepth = 3590;
    TSample& s = at(30);
    // The depth sits above the low six bits, in steps of 1/64 bar: 230 / 64 = 3.59375.
    s.DepthWord = static_cast<std::uint16_t>(230 << 6);  // 3.59375 bar
    platform::FormDriver drive(*computer);

    // The model's results for a sample exist only once the replay has reached it. At 29 the fields
    // for sample 30 must stay empty rather than show values not yet computed.
    ReplayIndex = 29;  // not there yet: time, depth and maximum only
    computer->PaintDisplay(30);
    EXPECT_TRUE(computer->isVisible("DiveComputer"));
    // Sample 30 is minute 10, three samples to the minute.
    EXPECT_EQ(drive.text("Time"), " 10:");
    EXPECT_EQ(drive.text("Depth"), "35.9");
    EXPECT_EQ(drive.text("Max"), "35.9");
    for (const char* name : {"NostopImg", "DecoStopImg", "AscImg", "mImg", "ftImg", "O2Label", "CNSImg", "Line"})
        EXPECT_FALSE(computer->isVisible(name)) << name;
    for (const char* name : {"Asc", "Level", "Deco"})
        EXPECT_EQ(drive.text(name), "") << name;
    EXPECT_EQ(computer->control("Depth")->y(), 8);

    ReplayIndex = 30;
    // A ceiling level above 0 selects the decompression display. The level is an index into
    // LevelLabels, where entry 2 reads "6", and the Deco field holds the minutes of the first
    // stop.
    s.CeilingLevel = 2;
    s.TotalAscentMinutes = 17;
    s.FirstStopMinutes = 4;
    Model.LevelLabels = SeaLevelSet.MetricLabels;
    computer->PaintDisplay(30);
    EXPECT_TRUE(computer->isVisible("DecoStopImg"));
    EXPECT_TRUE(computer->isVisible("AscImg"));
    EXPECT_TRUE(computer->isVisible("mImg"));
    EXPECT_FALSE(computer->isVisible("NostopImg"));
    EXPECT_EQ(drive.text("Asc"), "17:");
    EXPECT_EQ(drive.text("Level"), "6");
    EXPECT_EQ(drive.text("Deco"), "4:");
    EXPECT_EQ(drive.text("oTox"), "");

    // Level 0 selects the no-stop display. The same Deco field now holds the no-stop minutes, and
    // Asc is emptied although TotalAscentMinutes is still 17.
    s.CeilingLevel = 0;
    s.NoStopMinutes = 23;
    Desktop.Units = 1;
    d.MaxDepth = TDiveRec::kEmpty;
    computer->PaintDisplay(30);
    EXPECT_TRUE(computer->isVisible("NostopImg"));
    EXPECT_FALSE(computer->isVisible("DecoStopImg"));
    // The unit picture belongs to the stop level, so without a stop it stays hidden even with
    // Units at 1.
    EXPECT_FALSE(computer->isVisible("ftImg"));
    EXPECT_EQ(drive.text("Deco"), "23:");
    EXPECT_EQ(drive.text("Asc"), "");
    EXPECT_EQ(drive.text("Depth"), "119");  // feet without decimals
    EXPECT_EQ(drive.text("Max"), "-");

    // A computer with oxygen: its line under the others.
    d.ComputerType = 0xF4;
    s.OxDosePercent = 35;
    s.OxygenFraction = 0.32;
    s.OxygenPressure = 1.445;
    computer->PaintDisplay(30);
    // The layout is chosen at each paint from the dive's ComputerType: the same window moves Depth
    // from 8 up to 4 to make room for the line at 64.
    EXPECT_EQ(computer->control("Depth")->y(), 4);
    EXPECT_EQ(computer->control("Deco")->y(), 42);
    EXPECT_EQ(computer->control("O2Label")->y(), 64);
    for (const char* name : {"O2", "O2Label", "pO2Label", "Line", "CNSImg"})
        EXPECT_TRUE(computer->isVisible(name)) << name;
    EXPECT_EQ(drive.text("oTox"), "35%");
    EXPECT_EQ(drive.text("O2Label"), " 32%");
    EXPECT_EQ(drive.text("pO2Label"), "1.45bar");  // a half goes up
}
