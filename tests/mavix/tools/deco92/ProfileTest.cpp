// The profile and flags of a plan, the residual time of a repetitive dive, and the
// hand-over of a logged dive up to a sample into the profile clipboard.
#include "mavix/core/Logbook.h"
#include "mavix/draw/Chart.h"
#include "mavix/tools/Deco92.h"
#include "mavix/tools/ProfileClipboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Deco92Plan PlanOf(double depth, int bottomTime, int mountain = 0)
{
    Deco92Plan plan;
    plan.depth = depth;
    plan.bottomTime = bottomTime;
    plan.mountainTable = mountain;
    return plan;
}

// The depths (positive) the steps of a plan give: the descent at a third of 20 m a
// sample, the bottom up to sample 3T - 1, the ascent to each stop at a third of 10 m a
// sample, the stop's samples, one more at 3 m; or straight up at the descent's pace.
std::vector<double> Repeat(double depth, int count) { return std::vector<double>(count, depth); }
void Append(std::vector<double>& to, const std::vector<double>& more) { to.insert(to.end(), more.begin(), more.end()); }

void ExpectDepths(const Deco92Profile& profile, const std::vector<double>& expected)
{
    for (int i = 0; i < Deco92Profile::kSamples; ++i) {
        const double want = i < static_cast<int>(expected.size()) && i < profile.sampleCount ? -expected[i] : 0.0;
        ASSERT_NEAR(profile.depths[i], want, 1e-9) << "sample " << i;
        if (i < profile.sampleCount) {
            EXPECT_LE(profile.depths[i], 0.0) << "sample " << i;
        }
    }
}

std::vector<int> FlaggedSamples(const Deco92Profile& profile)
{
    std::vector<int> out;
    for (int i = 0; i < Deco92Profile::kSamples; ++i)
        if (profile.flags[i] & 1)
            out.push_back(i);
    return out;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

} // namespace

TEST(Deco92Profile, NoStopPlanGoesDownAtTheDescentStepAndStraightBackUp)
{
    // 30 m for 10 min: 10 D without stops, ascent 180 s = 3 min, 13 min, 39 samples.
    Deco92Plan plan = PlanOf(30, 10);
    ASSERT_TRUE(CDeco92Planner::Plan(plan));
    EXPECT_EQ(plan.totalTime, 13);
    EXPECT_EQ(plan.profile.sampleCount, 39);
    EXPECT_EQ(plan.profile.planDepth, 30);
    const double step = 20.0 / 3;  // n = 4.5 samples down, 4 of them drawn
    std::vector<double> expected = {0, step, 2 * step, 3 * step};
    Append(expected, Repeat(30, 30 - 4));
    for (int j = 0; j <= 4; ++j)
        expected.push_back(30 - j * step);
    ExpectDepths(plan.profile, expected);
    EXPECT_TRUE(FlaggedSamples(plan.profile).empty());
}

TEST(Deco92Profile, TwoStopPlanRisesToEachStopAndFlagsTheObligationUntilTheLastMinute)
{
    // 24 m for 45 min: 45 G with 2 min at 6 m and 13 at 3 m; ascent 900 + 144 s = 18 min.
    Deco92Plan plan = PlanOf(24, 45);
    ASSERT_TRUE(CDeco92Planner::Plan(plan));
    EXPECT_EQ(plan.totalTime, 63);
    const int n = 189;
    EXPECT_EQ(plan.profile.sampleCount, n);
    const double down = 20.0 / 3;
    const double up = 10.0 / 3;
    std::vector<double> expected = {0, down, 2 * down};          // 3.6 samples down
    Append(expected, Repeat(24, 135 - 3));                       // the bottom to 3T - 1
    for (int j = 0; j <= 5; ++j)                                 // 24 to 6 m: k = 5.4
        expected.push_back(24 - j * up);
    Append(expected, Repeat(6, 6));                              // 2 min at 6 m
    expected.push_back(6);                                       // 6 to 3 m: k = 0.9
    Append(expected, Repeat(3, 39));                             // 13 min at 3 m
    expected.push_back(3);                                       // one more at 3 m
    ASSERT_EQ(expected.size(), 188u);
    ExpectDepths(plan.profile, expected);

    // Set from the minute whose entry has a stop (21 min: 25 E), through the bottom and
    // the ascent while a stop is left; every third sample at a stop takes a minute off
    // it, so the 39th at 3 m is the last one flagged.
    EXPECT_EQ(FlaggedSamples(plan.profile), Range(62, 186));
    int first = 0;
    int last = 0;
    FindDecoSpan(first, last, plan.profile.flags, n);
    EXPECT_EQ(first, 62);
    EXPECT_EQ(last, n - 1);
}

TEST(Deco92Profile, OneMinuteAtSixtyMetresBuildsMoreThanItsSamplesAndKeepsOnlyThose)
{
    Deco92Plan plan = PlanOf(60, 1);
    ASSERT_TRUE(CDeco92Planner::Plan(plan));
    EXPECT_EQ(plan.resultGroup, "E");
    EXPECT_EQ(plan.ascentTime, 10);  // 240 + 360 s
    const int n = 33;
    ASSERT_EQ(plan.profile.sampleCount, n);
    // Nine samples down to 53.3 m, then 60 m where the ascent starts.
    EXPECT_NEAR(plan.profile.depths[8], -8 * 20.0 / 3, 1e-9);
    EXPECT_NEAR(plan.profile.depths[9], -60, 1e-9);
    // The 40 samples built end at 3 m; those from N on are the surface.
    EXPECT_NEAR(plan.profile.depths[n - 1], -3, 1e-9);
    for (int i = n; i < Deco92Profile::kSamples; ++i) {
        ASSERT_EQ(plan.profile.depths[i], 0.0) << i;
        ASSERT_EQ(plan.profile.flags[i], 0) << i;
    }
    // Flagged from 46.7 m on, where the entry of the second minute at 48 m has a stop
    // (40 m at the same minute, in the 42 m row, has none).
    EXPECT_EQ(FlaggedSamples(plan.profile), Range(7, n - 1));
}

TEST(Deco92Profile, ResidualTimeFollowsTheGroupIntervalAndDepth)
{
    struct Case {
        char group;
        int interval;
        int depth;
        int residual;  // -1: left as it was
    };
    const Case cases[] = {
        {'B', 1, 30, 7},   {'B', 30, 30, 7},  {'B', 31, 30, 5},  {'B', 90, 30, 5},
        {'B', 91, 30, -1}, {'G', 20, 13, 80}, {'G', 300, 63, 2}, {'G', 301, 63, -1},
        {'F', 15, 8, -1},  {'F', 15, 64, -1}, {'F', 15, 9, 163}, {'F', 16, 62, 7},
        {'g', 20, 30, -1}, {'A', 20, 30, -1}, {'H', 20, 30, -1},
    };
    for (const Case& c : cases) {
        Deco92RepetitiveData data{c.interval, c.group, -1};
        CDeco92Planner::ResidualNitrogenTime(c.depth, data);
        EXPECT_EQ(data.residualTime, c.residual) << c.group << " " << c.interval << " min " << c.depth << " m";
    }
}

TEST(Deco92Profile, HandOverPlansTheDiveUpToTheCursorIntoTheClipboardOnly)
{
    theProfileClipboard = CProfileClipboard();
    theDeco92Plan = Deco92Plan();
    theDeco92Plan.ApplyDefaults(18.0);
    const Deco92Plan before = theDeco92Plan;
    DiveRecord dive;
    CLogbook::InitDive(dive);
    dive.maxDepth = 1210;  // 12.1 m rounds up to 13: the 15 m row
    dive.altitudeClass = 1;

    EXPECT_FALSE(PlanDiveUpToCursor(dive, 3));  // the first minute: nothing
    EXPECT_EQ(theProfileClipboard.GetPointCount(), 0);
    ASSERT_TRUE(PlanDiveUpToCursor(dive, 4));
    Deco92Plan expected = PlanOf(13, 1);
    ASSERT_TRUE(CDeco92Planner::Plan(expected));
    EXPECT_EQ(theProfileClipboard.GetPointCount(), expected.profile.sampleCount + 1);
    EXPECT_EQ(theProfileClipboard.shown, 1);
    for (int i = 0; i < Deco92Profile::kSamples; ++i)
        ASSERT_EQ(theProfileClipboard.depths[i], expected.profile.depths[i]) << i;

    // The mountain table above altitude class 1: 61 to 63 m cannot be planned there.
    dive.maxDepth = 6100;
    dive.altitudeClass = 2;
    theProfileClipboard = CProfileClipboard();
    EXPECT_FALSE(PlanDiveUpToCursor(dive, 12));
    dive.altitudeClass = 1;
    EXPECT_TRUE(PlanDiveUpToCursor(dive, 12));
    // No depth, an empty field, or deeper than the tables: nothing.
    for (int hundredths : {0, -150, 32767, 6301}) {
        theProfileClipboard = CProfileClipboard();
        dive.maxDepth = static_cast<std::int16_t>(hundredths);
        EXPECT_FALSE(PlanDiveUpToCursor(dive, 12)) << hundredths;
        EXPECT_EQ(theProfileClipboard.GetPointCount(), 0) << hundredths;
        EXPECT_EQ(theProfileClipboard.shown, 0) << hundredths;
    }
    // The planner's own plan is left as it was.
    EXPECT_EQ(theDeco92Plan.depth, before.depth);
    EXPECT_EQ(theDeco92Plan.bottomTime, before.bottomTime);
    EXPECT_EQ(theDeco92Plan.airUse, 18.0);
    EXPECT_EQ(theDeco92Plan.profile.sampleCount, 0);
    theProfileClipboard = CProfileClipboard();
}
