// The dive gauges: the angle geometry at the scale's landmarks, the needles of the panel
// in both windows and both unit systems (full-scale limits included), the background
// discs, and the estimate of the tank pressure left over small dives built from fields.
#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/Logbook.h"
#include "mavix/tools/Gauges.h"
#include "platform/gfx/RecordingContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::DrawCall;
using platform::Point;
using platform::RecordingContext;

namespace {

// Centre and needle length of a dial in the square (x, 5, 80).
constexpr int kCentreY = 44;
int CentreX(int left) { return left + 39; }

struct Needle {
    Point tip;
    platform::Color color;
};

// The needles of the dial at `left`: lines from its centre.
std::vector<Needle> NeedlesOf(const RecordingContext& dc, int left)
{
    std::vector<Needle> out;
    for (const DrawCall& c : dc.find(DrawCall::Op::LineTo))
        if (c.args[0] == CentreX(left) && c.args[1] == kCentreY)
            out.push_back({Point{c.args[2], c.args[3]}, c.state.pen.color});
    return out;
}

// The tip a needle has at a value on a dial at `left`.
Point TipAt(double value, double full, int left)
{
    return PolarPoint(DialAngle(value, full), 38, CentreX(left), kCentreY);
}

class GaugesTest : public ::testing::Test {
protected:
    void SetUp() override { theSettings = CAppSettings(); }
};

} // namespace

TEST_F(GaugesTest, AnglesAndEndPointsAtTheScaleLandmarks)
{
    struct Case {
        double value, full, angle;
        Point tip;  // on the consumption dial, centre (44, 44), radius 38
    };
    // The degree factor of pi taken as 3.1415926535 and the truncation give these tips:
    // straight down is (43, 82) and straight left (6, 43), one pixel off the exact ones.
    const Case cases[] = {
        {0, 60, 180, {43, 82}},  {15, 60, 90, {6, 43}},  {30, 60, 0, {44, 6}},
        {45, 60, 270, {82, 44}}, {60, 60, 180, {43, 82}}, {10, 60, 120, {11, 62}},
        {20, 60, 60, {11, 24}},  {40, 60, 300, {76, 25}}, {50, 60, 240, {76, 63}},
        {20, 80, 90, {6, 43}},   {40, 80, 0, {44, 6}},    {60, 80, 270, {82, 44}},
        {75, 300, 90, {6, 43}},  {225, 300, 270, {82, 44}}, {150, 300, 0, {44, 6}},
        {60, 240, 90, {6, 43}},  {1, 2, 0, {44, 6}},      {2100, 4200, 0, {44, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.full);
        EXPECT_DOUBLE_EQ(DialAngle(c.value, c.full), c.angle);
        EXPECT_EQ(PolarPoint(c.angle, 38, 44, 44), c.tip);
    }
    // 360 degrees is drawn as 0.
    RecordingContext dc;
    DrawNeedle(dc, 360, 5, 5, 80, 0);
    DrawNeedle(dc, 0, 5, 5, 80, 0);
    auto needles = NeedlesOf(dc, 5);
    ASSERT_EQ(needles.size(), 2u);
    EXPECT_EQ(needles[0].tip, (Point{44, 6}));
    EXPECT_EQ(needles[1].tip, (Point{44, 6}));
}

TEST_F(GaugesTest, PanelNeedlesInBothUnitsWithFullScaleLimits)
{
    struct Case {
        const char* what;
        int metric;
        GaugeValues values;
        Point consumption, depth, pressure, mark;  // {0, 0}: no such needle
    };
    const Point none{0, 0};
    auto v = [](double consumption, double level, double depth, double pressure, double mark) {
        GaugeValues g;
        g.consumption = consumption;
        g.level = level;
        g.depth = depth;
        g.remainingPressure = pressure;
        g.maxMark = mark;
        return g;
    };
    // Level 6 weights by (6/3 * 0.1 + 0.8) = 1.0.
    const Case cases[] = {
        {"metric", 1, v(30, 6, -20, 150, 4000), TipAt(30, 60, 5), TipAt(20, 80, 90),
         TipAt(150, 300, 175), TipAt(40, 80, 90)},
        {"weighted consumption: 25 l/min at level 12 is 30", 1, v(25, 12, -20, 150, 4000),
         TipAt(30, 60, 5), TipAt(20, 80, 90), TipAt(150, 300, 175), TipAt(40, 80, 90)},
        {"past full scale: 95 m, 330 bar, a mark at 95 m, 90 l/min", 1, v(90, 6, -95, 330, 9500),
         TipAt(60, 60, 5), TipAt(80, 80, 90), TipAt(300, 300, 175), TipAt(80, 80, 90)},
        {"no tank volume, no mark, consumption 0", 1, v(0, 6, -20, -1, 32767), none,
         TipAt(20, 80, 90), none, none},
        {"level 0 weights the consumption to nothing", 1, v(30, 0, -20, 150, 32767),
         TipAt(0, 60, 5), TipAt(20, 80, 90), TipAt(150, 300, 175), none},
        {"imperial", 0, v(28.3158, 6, -30.48, 100, 3048), TipAt(1, 2, 5), TipAt(100, 240, 90),
         TipAt(1450, 4200, 175), TipAt(100, 240, 90)},
        {"imperial past full scale", 0, v(90, 6, -95, 330, 9500), TipAt(2, 2, 5),
         TipAt(240, 240, 90), TipAt(4200, 4200, 175), TipAt(240, 240, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theSettings.m_metric = c.metric;
        RecordingContext dc;
        DrawGaugePanel(dc, c.values, GaugeVariant::ProfileWindow);
        auto expect = [&](int left, Point tip, platform::Color color) {
            std::vector<Point> tips;
            for (const Needle& n : NeedlesOf(dc, left))
                if (n.color == color)
                    tips.push_back(n.tip);
            if (tip == none)
                EXPECT_TRUE(tips.empty()) << "dial at " << left;
            else
                EXPECT_EQ(tips, std::vector<Point>{tip}) << "dial at " << left;
        };
        expect(5, c.consumption, 0);
        expect(90, c.depth, 0);
        expect(175, c.pressure, 0);
        expect(90, c.mark, 0x0000FF);
    }
}

TEST_F(GaugesTest, TheTwoWindowsDifferInProfileFlagMarkUnitAndDiscs)
{
    GaugeValues g;
    g.hasProfile = false;
    g.consumption = 30;
    g.level = 6;
    g.depth = -20;
    g.remainingPressure = 150;
    g.maxMark = 40;
    auto draw = [&](GaugeVariant variant, int metric, int discSetting) {
        theSettings.m_metric = metric;
        theSettings.m_clockBackground = discSetting;
        auto dc = std::make_unique<RecordingContext>();
        DrawGaugePanel(*dc, g, variant);
        return dc;
    };
    // Profile window without a raw profile: faces only, no mark either.
    auto profile = draw(GaugeVariant::ProfileWindow, 1, 1);
    EXPECT_TRUE(NeedlesOf(*profile, 5).empty());
    EXPECT_TRUE(NeedlesOf(*profile, 90).empty());
    EXPECT_TRUE(NeedlesOf(*profile, 175).empty());
    // The manual dive dialog has no such flag, and its mark is in metres.
    auto manual = draw(GaugeVariant::ManualDive, 1, 1);
    EXPECT_EQ(NeedlesOf(*manual, 5).size(), 1u);
    ASSERT_EQ(NeedlesOf(*manual, 90).size(), 2u);
    EXPECT_EQ(NeedlesOf(*manual, 90)[1].tip, TipAt(40, 80, 90));
    EXPECT_EQ(NeedlesOf(*manual, 175).size(), 1u);
    g.hasProfile = true;
    EXPECT_EQ(NeedlesOf(*draw(GaugeVariant::ProfileWindow, 1, 1), 90)[1].tip, TipAt(0.4, 80, 90));

    // Discs: as set in the profile window in metric units, always otherwise.
    struct Discs {
        GaugeVariant variant;
        int metric, setting;
        size_t discs;
    };
    const Discs discs[] = {
        {GaugeVariant::ProfileWindow, 1, 1, 3}, {GaugeVariant::ProfileWindow, 1, 0, 0},
        {GaugeVariant::ProfileWindow, 0, 0, 3}, {GaugeVariant::ManualDive, 1, 0, 3},
    };
    for (const Discs& d : discs) {
        auto dc = draw(d.variant, d.metric, d.setting);
        auto ellipses = dc->find(DrawCall::Op::Ellipse);
        EXPECT_EQ(ellipses.size(), d.discs) << d.metric << " " << d.setting;
        if (d.discs == 3) {
            EXPECT_EQ(ellipses[0].args, (std::vector<int>{5, 5, 85, 85}));
            EXPECT_EQ(ellipses[2].args, (std::vector<int>{175, 5, 255, 85}));
            EXPECT_EQ(ellipses[2].state.pen.width, 2);
            EXPECT_EQ(ellipses[1].state.pen.width, 1);
            EXPECT_EQ(ellipses[1].state.brush.color, 0xC0FFFFu);
        }
    }
}

TEST_F(GaugesTest, FacesAreLabelledInTheUnitsOfTheSettings)
{
    auto labels = [](int metric) {
        theSettings.m_metric = metric;
        RecordingContext dc;
        DrawConsumptionDialFace(dc, 5, 5, 80);
        DrawDepthDialFace(dc, 90, 5, 80);
        DrawPressureDialFace(dc, 175, 5, 80);
        std::vector<std::string> out;
        for (const DrawCall& c : dc.texts()) {
            out.push_back(c.text);
            EXPECT_EQ(c.state.font.face, "MS Sans Serif");
            EXPECT_EQ(c.state.font.height, 6);
            EXPECT_EQ(c.state.font.width, 6);
            EXPECT_EQ(c.state.font.weight, 500);
            EXPECT_EQ(c.state.bkColor, 0xC0FFFFu);
        }
        return out;
    };
    EXPECT_EQ(labels(1), (std::vector<std::string>{"10", "20", "30", "40", "50", "10", "20", "30",
                                                   "40", "50", "60", "70", "50", "100", "150",
                                                   "200", "250"}));
    EXPECT_EQ(labels(0),
              (std::vector<std::string>{"0,33", "0,66", "1,00", "1.33", "1,66", "30", "60", "90",
                                        "120", "150", "180", "210", "700", "1400", "2100", "2800",
                                        "3500"}));
    // The pressure dial's reserve arc over the lowest sixth, 4 wide, on the square inset by 3.
    RecordingContext dc;
    DrawPressureDialFace(dc, 175, 5, 80);
    auto arcs = dc.find(DrawCall::Op::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].args, (std::vector<int>{178, 8, 252, 82, 183, 66, 212, 85}));
    EXPECT_EQ(arcs[0].state.pen.width, 4);
    EXPECT_EQ(arcs[0].state.pen.color, 0x0000FFu);
}

namespace {

// A dive of `samples` samples at a constant depth and work level, 12 l tank, 20 l/min.
DiveRecord SmallDive(int samples, float depth = 10.0f, int level = 3)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.computerType = 68;  // a dive computer's download
    rec.rawLength = 40;
    rec.tankVolume = 1200;
    rec.airConsumption = 20.0f;
    rec.sampleCount = static_cast<std::int16_t>(samples);
    for (int i = 0; i < samples; ++i) {
        rec.samples[i].depth = -depth;
        rec.samples[i].workLevel = static_cast<std::uint8_t>(level);
    }
    return rec;
}

} // namespace

TEST_F(GaugesTest, RemainingPressureOverSmallDives)
{
    // At 10 m (factor 2) and level 3 (weight 0.9) a sample breathes 20 * 0.9 * 2 / 3 = 12 l
    // of the 2400 l of a 12 l tank at 200 bar: ten samples leave 190 bar.
    struct Case {
        const char* what;
        DiveRecord rec;
        int n;
        double profileWindow, manualDive;
    };
    auto with = [](DiveRecord rec, auto change) {
        change(rec);
        return rec;
    };
    const DiveRecord base = SmallDive(10);
    const Case cases[] = {
        {"start pressure not set", base, 9, 190, 190},
        {"start pressure 0", with(base, [](DiveRecord& r) { r.tankStartPressure = 0; }), 9, 190, 190},
        {"200.5 bar starts from 200",
         with(base, [](DiveRecord& r) { r.tankStartPressure = 20050; }), 9, 190, 190},
        {"230 bar", with(base, [](DiveRecord& r) { r.tankStartPressure = 23000; }), 9,
         230.0 * 2640 / 2760, 190},
        {"SCR breathes at surface rate",
         with(base, [](DiveRecord& r) { CDiveFields::SetScrIn(1, &r.diveTypeBits); }), 9, 195, 190},
        {"entered by hand: level 5", with(base, [](DiveRecord& r) { r.computerType = 0; }), 9,
         200 * (2400 - 10 * 20 * (5.0 / 3 * 0.1 + 0.8) * 2 / 3) / 2400, 190},
        {"imported: level 5", with(base, [](DiveRecord& r) { r.computerType = 179; }), 9,
         200 * (2400 - 10 * 20 * (5.0 / 3 * 0.1 + 0.8) * 2 / 3) / 2400, 190},
        {"level 0 breathes nothing", SmallDive(10, 10.0f, 0), 9, 200, 200},
        {"mean consumption 0", with(base, [](DiveRecord& r) { r.airConsumption = 0; }), 9, 200, 200},
        {"an empty tank stays empty",
         with(SmallDive(30), [](DiveRecord& r) { r.tankVolume = 100; }), 29, 0, 0},
        {"no tank volume", with(base, [](DiveRecord& r) { r.tankVolume = 32767; }), 9, -1, -1},
        {"tank volume 0", with(base, [](DiveRecord& r) { r.tankVolume = 0; }), 9, -1, -1},
        {"start pressure below one bar",
         with(base, [](DiveRecord& r) { r.tankStartPressure = 50; }), 9, 0, 190},
        {"samples past the dive are cleared ones", base, 40, 190, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(RemainingPressure(c.rec, c.n, GaugeVariant::ProfileWindow), c.profileWindow, 1e-9);
        EXPECT_NEAR(RemainingPressure(c.rec, c.n, GaugeVariant::ManualDive), c.manualDive, 1e-9);
    }
}

TEST_F(GaugesTest, RemainingPressureReadsNothingPastTheRecordsSamples)
{
    // A full dive: the index can reach 637 at the plot's right edge.
    DiveRecord rec = SmallDive(636, 1.0f, 3);  // 20 * 0.9 * 1.1 / 3 = 6.6 l a sample
    rec.tankVolume = 5000;                      // 10000 l
    const double full = RemainingPressure(rec, 635, GaugeVariant::ProfileWindow);
    EXPECT_NEAR(full, 200 * (10000 - 636 * 6.6) / 10000, 1e-6);
    EXPECT_DOUBLE_EQ(RemainingPressure(rec, 637, GaugeVariant::ProfileWindow), full);
    // A hand-entered dive breathes at level 5 on the empty samples too.
    rec.computerType = 0;
    EXPECT_LT(RemainingPressure(rec, 637, GaugeVariant::ProfileWindow),
              RemainingPressure(rec, 635, GaugeVariant::ProfileWindow));
}

TEST_F(GaugesTest, EffectiveWorkLevelOfTheCurrentDive)
{
    theLogbook.Reset();
    theLogbook.m_dives = {SmallDive(3), SmallDive(3)};
    theLogbook.m_dives[1].computerType = 0;
    theLogbook.m_diveCount = 2;
    theLogbook.m_currentDive = 1;
    EXPECT_EQ(EffectiveWorkLevel(12), 12);
    theLogbook.m_currentDive = 2;
    EXPECT_EQ(EffectiveWorkLevel(12), 5);
    theLogbook.Reset();
}
