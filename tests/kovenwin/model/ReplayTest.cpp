// The model replay over dives stated as samples: tables built from values that show one
// behaviour each, and the tables the suite ships.

#include "ReplayFixture.h"

#include "platform/base/FileIo.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace replay;

namespace {

// Desktop and the replay index are globals, so both are put back before each test; the model
// itself is new for each one.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Desktop = TDesktopRec();
        ReplayIndex = -1;
    }
    TReplayModel m;
};

// Tables that tolerate everything and take up nothing.
Tables inert()
{
    Tables t;
    // A rate of 0 keeps the tensions where they start. With B at 1 the tolerated tension is the
    // ambient pressure plus A, here about 100 bar more than any tension reached.
    t.real = {0.0, 100.0, 1.0};
    t.fikt = {0.0, 100.0, 1.0};
    return t;
}

} // namespace

TEST_F(ReplayTest, InertTablesGiveNoCeilingNoLimitAndNoUptake)
{
    inert().load(m);
    Dive d(constant(3.0, 30));
    // The 30 samples at depth and the surface sample that constant adds make 31 steps.
    ASSERT_EQ(replayAll(m, d), 31);
    EXPECT_EQ(ReplayIndex, 31);  // one past the last sample: the replay is over
    for (int i = 0; i <= 30; ++i) {
        EXPECT_EQ(d.at(i).CeilingLevel, 0) << i;
        EXPECT_EQ(d.at(i).NoStopMinutes, 99) << i;
        EXPECT_EQ(d.at(i).UptakeMask, 0) << i;
    }
    // Compartments count from 1 in the model; 0.75 is the start tension the Dive fixture fills in.
    for (int e = 1; e <= 8; ++e)
        EXPECT_EQ(m.Tension[std::size_t(e)], 0.75);
    EXPECT_EQ(m.DecoDive, 0);
    // The limitless 99 comes without 0x80, since the dive needed no decompression.
    EXPECT_EQ(ReplaySummary(d.rec, *d.buffer, m.DecoDive), 99);
    EXPECT_TRUE(d.rec.DiveType & 0x04);
    EXPECT_EQ(AdvanceReplay(m), TReplayAdvance::Nothing);
}

TEST_F(ReplayTest, TablesThatNeverClearGoOneLevelDeeperPerSampleAndEnd)
{
    Tables t;
    t.fikt = {0.1, -10.0, 1.0};  // every tolerated tension below zero
    t.load(m);
    Dive d(constant(2.0, 14));
    ASSERT_EQ(replayAll(m, d), 15);
    for (int i = 0; i <= 14; ++i) {
        SCOPED_TRACE(i);
        // Sample 0 already asks for level 1 and sample 9 for level 10, the last one; samples 10 to
        // 14 stay there.
        EXPECT_EQ(d.at(i).CeilingLevel, std::min(i + 1, 10));
        EXPECT_EQ(d.at(i).NoStopMinutes, i == 0 ? 99 : d.at(i).NoStopMinutes);
        EXPECT_EQ(d.at(i).FirstStopMinutes, 99);  // the stop loop's bound, or beyond the table
        EXPECT_EQ(d.at(i).TotalAscentMinutes, 99);
    }
    EXPECT_EQ(m.LevelIndex, 10);
    EXPECT_EQ(m.DecoDive, 1);
    EXPECT_EQ(ReplaySummary(d.rec, *d.buffer, m.DecoDive), 0x80 + 99);
}

TEST_F(ReplayTest, TwoFlaggedSamplesInARowCarryTensionsAndMaskOver)
{
    Tables().load(m);
    std::vector<S> v = constant(2.5, 6);
    // Samples 3 and 4 carry the flag, with unflagged neighbours on both sides, so the first
    // flagged sample and the second can be told apart.
    v[3].flags = v[4].flags = 0x08;
    Dive d(v);
    ReplayIndex = -1;
    ASSERT_TRUE(m.ResetModel(*d.buffer, &d.rec, nullptr));
    std::vector<std::array<Real48, 9>> tensions;
    // The model overwrites its tensions at each step, so a copy is kept; entry i is the state
    // after sample i.
    while (AdvanceReplay(m) == TReplayAdvance::Stepped)
        tensions.push_back(m.Tension);
    EXPECT_NE(tensions[3], tensions[2]);  // sample 3 alone is flagged: it takes up gas
    EXPECT_EQ(tensions[4], tensions[3]);  // 3 and 4 both flagged: nothing changes
    EXPECT_NE(tensions[5], tensions[4]);
    // The mask must not be 0 here, or the equality below would also hold for a mask that was
    // merely cleared.
    EXPECT_NE(d.at(3).UptakeMask, 0);
    EXPECT_EQ(d.at(4).UptakeMask, d.at(3).UptakeMask);
}

TEST_F(ReplayTest, SampleZeroTakesHalfItsDepthAndShallowSamplesAreNotLimited)
{
    Tables t;
    t.real = {0.02, 0.1, 1.0};
    t.fikt = {0.5, 0.1, 1.0};  // tolerated 1.02 bar: anything deeper than the surface runs out
    t.load(m);
    std::vector<S> v = constant(0.625, 9);
    // A second surface sample, so that the last step averages two depths of zero.
    v.push_back(S{});
    Dive shallow(v);
    ReplayIndex = -1;
    ASSERT_TRUE(m.ResetModel(*shallow.buffer, &shallow.rec, nullptr));
    AdvanceReplay(m);
    EXPECT_EQ(m.DepthPressure, 0.3125);  // 0.625 / 2, nothing taken off
    AdvanceReplay(m);
    // From sample 1 on the depth is the mean of the sample and the one before, less 0.055: here
    // 0.625 and 0.625 give 0.57.
    EXPECT_EQ(m.DepthPressure, Real48(0.625 - 0.055));
    while (AdvanceReplay(m) == TReplayAdvance::Stepped) {
    }
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(shallow.at(i).NoStopMinutes, 99) << i;
        EXPECT_EQ(shallow.at(i).CeilingLevel, 0) << i;
    }
    // Two samples at the surface: the mean less 0.055 is below 0, and taken as 0.
    EXPECT_EQ(m.DepthPressure, 0.0);
    // The same tables do limit 0.875 bar, so the depth below which no limit applies lies between
    // 0.625 and 0.875.
    Dive deeper(constant(0.875, 9));
    replayAll(m, deeper);
    EXPECT_LT(deeper.at(4).NoStopMinutes, 99);
}

TEST_F(ReplayTest, OxygenDoseStaysWithinZeroAnd125AndRoundsHalvesToEven)
{
    Tables t = inert();
    // Entry 64 adds, entry 116 adds a lot and all others take off 1, so the dose shows which entry
    // was read.
    t.tox = [](int i) { return i == 64 ? 2.5 : i == 116 ? 40.0 : -1.0; };
    t.load(m);
    // Oxygen pressure 1.0 bar (entry 64) for the first samples, 5.0 bar (320: its low
    // eight bits are 64 again) after them, 2.0 bar (128, at most 116) at the end.
    std::vector<S> v = constant(2.0, 14, S{0, 0, 0, 1, 0, 0.3, 1.0});
    // 5.0 * 64 = 320 and 320 - 256 = 64, so this sample still adds 2.5 and the row of doses goes
    // on evenly.
    v[8].o2Pressure = 5.0;
    for (int i = 9; i < 14; ++i)
        v[std::size_t(i)].o2Pressure = 2.0;
    // The type decides whether a dose is kept: 0xF4 and 0xA4 do so here, the fixture's default
    // 0x44 does not.
    Dive d(v, 1, 1500, 0xF4);
    d.buffer->StartOxDose = 0;
    replayAll(m, d);
    // Doses 2.5, 5, 7.5, 10, 12.5, 15, 17.5, 20, 22.5: Round(dose / 5) halves to even.
    const int want[] = {0, 5, 10, 10, 10, 15, 20, 20, 20};
    // Sample 4 has dose 12.5: 12.5 / 5 = 2.5 rounds to 2 and shows 10. Sample 6 has 17.5: 3.5
    // rounds to 4 and shows 20.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(d.at(i).OxDosePercent, want[i]) << i;
    EXPECT_EQ(d.at(13).OxDosePercent, 125);  // 222.5 capped
    // The surface sample reads entry 0: the dose goes down, never below 0.
    Dive down(constant(2.0, 3, S{0, 0, 0, 1, 0, 0.3, 0.0}), 1, 1500, 0xA4);
    replayAll(m, down);
    EXPECT_EQ(m.OxDose, 0.0);
    EXPECT_EQ(down.at(3).OxDosePercent, 0);
    // Other computers leave the dose alone.
    Dive air(constant(2.0, 3, S{0, 0, 0, 1, 0, 0.3, 1.0}));
    replayAll(m, air);
    EXPECT_EQ(air.at(2).OxDosePercent, 0);
}

TEST_F(ReplayTest, LoadingCapsAtTwoPointFiftyFiveAndAZeroBLoadsNothing)
{
    struct Case {
        const char* what;
        Params real;
        int loading;
    };
    // The surface pressure of altitude class 1. Taking it off in A leaves a round tolerated
    // tension: 0.25 in the first case, and 0.75 / 0.25 = 3.0 would be 300, capped at 255. In the
    // last case 0.75 / 1.5 = 0.5 gives 50.
    const double ambient = 0.921875;
    const Case cases[] = {
        {"ratio 3.0", {0, 0.25 - ambient, 1.0}, 255},
        {"tolerated below zero", {0, -5.0, 1.0}, 255},
        {"B of zero", {0, 1.0, 0.0}, 0},
        {"ratio 0.5", {0, 1.5 - ambient, 1.0}, 50},
    };
    for (const Case& c : cases) {
        Tables t = inert();
        t.real = c.real;
        t.load(m);
        // Two surface samples and a rate of 0 hold the tension at 0.75, so only A and B decide the
        // loading.
        Dive d(std::vector<S>{S{}, S{}});
        replayAll(m, d);
        EXPECT_EQ(d.at(1).Loading[0], c.loading) << c.what;
        EXPECT_EQ(d.at(1).Loading[7], c.loading) << c.what;
    }
    // A prognosis B of zero tolerates everything.
    Tables t = inert();
    // Only the prognosis table changes. The matrix goes by compartment 1 to 8 and level 0 to 10,
    // and the checks below look at two opposite corners.
    t.fikt.b = 0;
    t.load(m);
    Dive d(constant(3.0, 4));
    replayAll(m, d);
    EXPECT_EQ(m.ToleratedMatrix[1][0], Real48::largest());
    EXPECT_EQ(m.ToleratedMatrix[8][10], Real48::largest());
    EXPECT_EQ(d.at(3).CeilingLevel, 0);
    EXPECT_EQ(d.at(3).NoStopMinutes, 99);
}

TEST_F(ReplayTest, DeepSamplesAndOddAltitudeClassesStayWithinTheTables)
{
    Tables t;
    // The last entry gets a value that does not fit the rule, so a read held at the end of the
    // table can be recognised.
    t.ascMinutes = [](int i) { return i == 127 ? 77.0 : i / 10.0; };
    t.load(m);
    Dive deep(constant(13.0, 4));
    ASSERT_EQ(replayAll(m, deep), 5);
    EXPECT_EQ(m.AscentMinutes(13.0), 77.0);  // entry 130 bounded to 127
    EXPECT_EQ(m.AscentMinutes(-1.0), 0.0);

    // Neither class exists, so both must behave as class 1, with its pressure, labels and
    // half-life.
    for (int altitude : {0, 5}) {
        Dive d(constant(2.0, 4), altitude);
        ASSERT_EQ(replayAll(m, d), 5) << altitude;
        EXPECT_EQ(m.SurfacePressure, 0.921875) << altitude;
        EXPECT_EQ(m.LevelLabels, SeaLevelSet.MetricLabels);
        EXPECT_EQ(m.BubbleHalfLife, Real48(29.266));
    }
}

TEST_F(ReplayTest, LevelSetsFollowTheAltitudeClassAndTheUnits)
{
    Tables().load(m);
    struct Case {
        int altitude;
        std::uint8_t units;
        std::array<std::uint8_t, 11> labels;
        double lastPressure;
    };
    // The order matters: units 2 is neither metric nor imperial and leaves the labels as they
    // were, so the fourth case expects those of the third.
    const Case cases[] = {
        {1, 0, {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30}, 3.3},
        {1, 1, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99}, 3.3},
        {3, 0, {0, 2, 4, 6, 9, 12, 15, 18, 21, 24, 27}, 3.3},
        {3, 2, {0, 2, 4, 6, 9, 12, 15, 18, 21, 24, 27}, 3.3},  // kept from before
        {2, 1, {0, 7, 13, 20, 30, 40, 50, 60, 70, 80, 90}, 3.3},
    };
    for (const Case& c : cases) {
        // Must be set before the reset, which is where the labels are chosen.
        Desktop.Units = c.units;
        Dive d(constant(1.0, 2), c.altitude);
        ASSERT_TRUE(m.ResetModel(*d.buffer, &d.rec, nullptr));
        EXPECT_EQ(m.LevelLabels, c.labels) << c.altitude << " " << int(c.units);
        EXPECT_EQ(m.LevelPressure[11], Real48(c.lastPressure));
        EXPECT_EQ(m.SurfacePressure, SurfaceByAltitude[std::size_t(c.altitude)].SurfacePressure);
        // The half-life grows and shrinks with the surface nitrogen pressure; for class 1 the
        // quotient is 1 and 29.266 stays.
        EXPECT_EQ(m.BubbleHalfLife, Real48(SurfaceByAltitude[std::size_t(c.altitude)].SurfaceN2 / 0.68359375 * Real48(29.266)));
    }
}

TEST_F(ReplayTest, TheStartStateComesFromTheBufferAndTheDive)
{
    Tables().load(m);
    Dive d(constant(1.0, 2), 1, 1500);
    d.buffer->AirTemp = 18.0;
    d.buffer->StartBubbles = 0.125;
    d.buffer->StartOxDose = 12.5;
    // The buffer counts compartments from 0, the model from 1, so this one arrives in Tension[8].
    d.buffer->StartTension[7] = 0.875;
    // A leftover from an earlier replay, which the reset must replace with 99.
    d.buffer->Samples[0].NoStopMinutes = 3;
    ASSERT_TRUE(m.ResetModel(*d.buffer, &d.rec, nullptr));
    EXPECT_EQ(m.SkinTemp, 33.0);
    // Both targets equal the mean of the temperature and 36: (18 + 36) / 2 = 27 for air, (15 + 36)
    // / 2 = 25.5 for water, with MinTemp in hundredths of a degree.
    EXPECT_EQ(m.SkinTargetAir, 27.0);
    EXPECT_EQ(m.SkinTargetWater, 25.5);
    EXPECT_EQ(m.MicroBubbles, 0.125);
    EXPECT_EQ(m.OxDose, 12.5);
    EXPECT_EQ(m.Tension[8], 0.875);
    EXPECT_EQ(m.WeightedTension, 0.68359375 + 1 / 32.0);
    EXPECT_EQ(m.EffectiveN2, m.WeightedTension);
    EXPECT_EQ(m.LevelIndex, 0);
    EXPECT_EQ(d.at(0).NoStopMinutes, 99);
    EXPECT_EQ(m.DecoDive, 0);

    // No lowest water temperature: the water target is the start skin temperature.
    Dive empty(constant(1.0, 2), 1, TDiveRec::kEmpty);
    ASSERT_TRUE(m.ResetModel(*empty.buffer, &empty.rec, nullptr));
    EXPECT_EQ(m.SkinTargetWater, 33.0);
}

TEST_F(ReplayTest, EveryRealOfTheModelSurvivesSixBytesAfterAReplay)
{
    loadShipped(m);
    // A deep part and a shallow part with different class words, so that the replay passes through
    // varied states before the values are checked.
    std::vector<S> v = constant(3.2, 90, S{0, 0, 2, 3, 1});
    for (int i = 0; i < 30; ++i)
        v.insert(v.end() - 1, S{0.3, 0, 1, 1, 4});
    Dive d(v);
    replayAll(m, d);
    const std::vector<const Real48*> reals = m.Reals();
    // Guards the loop below, which would pass without checking anything if the list were empty.
    EXPECT_GT(reals.size(), 600u);
    // A value kept with more precision than six bytes would come back changed from the round trip.
    for (const Real48* r : reals)
        ASSERT_EQ(Real48::fromBytes(r->bytes()).value(), r->value());
}

TEST_F(ReplayTest, ShippedTablesLimitDeeperDivesSoonerAndClearTheirStops)
{
    loadShipped(m);
    // An hour at 10 m: no ceiling at all.
    Dive ten(constant(1.0, 180));
    replayAll(m, ten);
    for (int i = 0; i <= 180; ++i)
        ASSERT_EQ(ten.at(i).CeilingLevel, 0) << i;
    EXPECT_EQ(m.DecoDive, 0);

    // Above the highest no-stop time of 99, so the first depth passes the comparison too.
    int previousFirst = 100;
    struct Case {
        double depth;
        int samples;
    };
    for (const auto [depth, samples] : {Case{2.0, 180}, Case{3.0, 120}, Case{4.0, 60}}) {
        SCOPED_TRACE(depth);
        // The hour of 180 samples above makes a sample 20 seconds, so the 150 samples inserted
        // before the surface one are 50 minutes at the stop.
        std::vector<S> v = constant(depth, samples);
        for (int i = 0; i < 150; ++i)
            v.insert(v.end() - 1, S{0.3});
        Dive d(v);
        replayAll(m, d);
        // At the depth the no-stop time never rises until it has run out; then the
        // ceiling comes.
        int ranOut = -1;
        // Starts at 2 so that sample 0, which counts only half its depth, is never the one
        // compared with.
        for (int i = 2; i < samples && ranOut < 0; ++i) {
            if (d.at(i).CeilingLevel != 0)
                ranOut = i;
            else
                EXPECT_LE(d.at(i).NoStopMinutes, d.at(i - 1).NoStopMinutes) << i;
        }
        // Without a ceiling ranOut would still be -1 and the next line would read before the first
        // sample.
        ASSERT_GT(ranOut, 0);
        EXPECT_LE(d.at(ranOut - 1).NoStopMinutes, 1);
        EXPECT_LT(d.at(2).NoStopMinutes, previousFirst);  // deeper: sooner
        previousFirst = d.at(2).NoStopMinutes;
        // At the 3 m stop the ceiling clears in the end.
        EXPECT_EQ(d.at(d.buffer->LastSample - 1).CeilingLevel, 0);
        EXPECT_EQ(m.DecoDive, 1);
        EXPECT_GT(ReplaySummary(d.rec, *d.buffer, m.DecoDive), 0x80);
    }
}

TEST_F(ReplayTest, ARefusedTableLeavesTheReplayWhereItIs)
{
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    for (const TTableFile* f : kTableFiles) {
        // One table is held back, so that the reset is the first to miss it.
        if (f != &kDoToxFile) {
            ASSERT_TRUE(platform::writeFileAtomic(dir + "/" + f->ShippedName, KvTableBytes(*f)));
        }
    }
    std::vector<TTableProblem> problems;
    // These two calls read their own tables at once and do not notice the missing one.
    ASSERT_TRUE(m.OpenRealTables(dir, &problems));
    ASSERT_TRUE(m.ReadEpsTable(dir, &problems));
    EXPECT_TRUE(problems.empty());
    // The reset looks in this folder for the tables it still needs.
    m.TableFolder = dir;
    Dive d(constant(2.0, 4));
    ReplayIndex = -1;
    EXPECT_FALSE(m.ResetModel(*d.buffer, &d.rec, &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].File, "KvDoTox.TAB");
    EXPECT_FALSE(m.Ready());
    // After a refused reset the model is not ready, so a step changes nothing and the index keeps
    // its -1.
    EXPECT_EQ(AdvanceReplay(m), TReplayAdvance::Nothing);
    EXPECT_EQ(ReplayIndex, -1);

    // Once the file is there, the next reset reads it.
    ASSERT_TRUE(platform::writeFileAtomic(dir + "/kvdotox.tab", KvTableBytes(kDoToxFile)));
    problems.clear();
    EXPECT_TRUE(m.ResetModel(*d.buffer, &d.rec, &problems));
    EXPECT_EQ(AdvanceReplay(m), TReplayAdvance::Stepped);

    // Without the real tables nothing can be reset.
    m.CloseRealTables();
    // This refusal adds no problem to the list, so a caller has to look at the result and not only
    // at the list.
    EXPECT_FALSE(m.ResetModel(*d.buffer, &d.rec, &problems));
    EXPECT_TRUE(problems.empty());
}
