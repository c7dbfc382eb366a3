// The counting engine of the statistics: buckets by key, zero samples, unset minima, the
// two kinds of total row, the summaries, the axes and the texts the rows show.
#include "StatFixture.h"

#include "mavix/stats/StatAccumulator.h"

using namespace stattest;

namespace {

// Hand-made samples go through the accumulator in the order its users need: Resize provides the
// buckets, Add fills them by key, ComputeBucketMean or ComputeAverages works out the total row,
// and GetBucket and GetTotal copy rows into the caller's struct. Summaries take a separate path
// through static functions on a StatSummary: reset, take values, finish, format. Samples made here
// are marked as included, so they count in the total unless a test clears that mark. Units and
// percentages also depend on theSettings and theLogbook.
StatBucket Sample(float v0, float v1, float v2, float v3)
{
    StatBucket s;
    s.value[0] = v0;
    s.value[1] = v1;
    s.value[2] = v2;
    s.value[3] = v3;
    s.include = 1;
    return s;
}

class AccumulatorTest : public StatTest {};

} // namespace

TEST_F(AccumulatorTest, BucketsTakeSamplesByKey)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, StatBucket>> adds;
        int key;
        float value0, min0, max0, min1;
        // adds counts all samples of the key, count[k] only those with a figure other than zero in
        // column k. In the first case column 1 receives 4, 0 and 0, so adds is 3 but count[1] is
        // 1.
        int adds0, count1;
    } cases[] = {
        {"zeros are summed but never lower a minimum",
         {{1, Sample(4, 4, 0, 0)}, {1, Sample(0, 0, 0, 0)}, {1, Sample(6, 0, 6, 0)}},
         1, 10, 4, 6, 4, 3, 1},
        {"a bucket of zeros reads minimum and maximum 0",
         {{2, Sample(0, 0, 0, 0)}, {2, Sample(0, 0, 0, 0)}}, 2, 0, 0, 0, 0, 2, 0},
        {"a key of 0 or less is ignored",
         {{0, Sample(5, 5, 5, 5)}, {-3, Sample(5, 5, 5, 5)}}, 0, 0, 0, 0, 0, 0, 0},
        {"a key without a free bucket is dropped",
         {{7, Sample(1, 1, 0, 0)}, {8, Sample(1, 1, 0, 0)}, {9, Sample(1, 1, 0, 0)},
          {9, Sample(1, 1, 0, 0)}},
         9, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CStatAccumulator acc;
        // Two buckets only: in the last case keys 7 and 8 take both, and key 9 finds none left and
        // reads as zeros.
        acc.Resize(2);
        for (const auto& [key, sample] : c.adds)
            acc.Add(key, sample);
        StatBucket b;
        acc.GetBucket(c.key, b);
        EXPECT_EQ(b.value[0], c.value0) << c.what;
        EXPECT_EQ(b.min[0], c.min0) << c.what;
        EXPECT_EQ(b.max[0], c.max0) << c.what;
        EXPECT_EQ(b.min[1], c.min1) << c.what;
        EXPECT_EQ(b.min[3], 0.0f) << c.what;  // never set: read as 0
        EXPECT_EQ(b.adds, c.adds0) << c.what;
        EXPECT_EQ(b.count[1], c.count1) << c.what;
    }
}

TEST_F(AccumulatorTest, UnsetMinimaStayInTheBucketsUntilRead)
{
    CStatAccumulator acc;
    acc.Resize(3);
    acc.Add(5, Sample(2, 2, 0, 0));
    // The sample has 0 in column 2, which sets no minimum, so the marker is still there.
    EXPECT_EQ(acc.m_buckets[0].min[2], CStatAccumulator::kUnsetMin);
    EXPECT_EQ(acc.m_buckets[1].min[0], 20000.0f);
    StatBucket b;
    acc.GetBucket(5, b);
    // Reading is not free of side effects: GetBucket replaces the marker in the stored bucket too,
    // not just in the copy. Checks of the raw marker must therefore come before the read.
    EXPECT_EQ(acc.m_buckets[0].min[2], 0.0f);
    // Reset frees the bucket, key 0 meaning free, and puts the marker back.
    acc.Reset();
    EXPECT_EQ(acc.m_buckets[0].key, 0);
    EXPECT_EQ(acc.m_buckets[0].min[2], CStatAccumulator::kUnsetMin);
}

TEST_F(AccumulatorTest, TotalRowsWeighByBucketOrByDive)
{
    // Row 1: two dives of 10 and 20 (one of them fresh); row 2: one of 40; row 3 not
    // included.
    CStatAccumulator acc;
    acc.Resize(4);
    acc.Add(1, Sample(10, 10, 0, 0));
    acc.Add(1, Sample(20, 0, 20, 0));
    acc.Add(2, Sample(40, 0, 40, 0));
    // The figure is large so that it would show at once if the row leaked into a total.
    StatBucket excluded = Sample(1000, 0, 0, 0);
    excluded.include = 0;
    acc.Add(3, excluded);

    // Copied while the sums are still raw, so that both kinds of total start from the same rows.
    CStatAccumulator counts = acc;
    counts.ComputeBucketMean();
    StatBucket total;
    counts.GetTotal(total);
    EXPECT_FLOAT_EQ(total.value[0], 35.0f);   // (30 + 40) / 2 rows
    // Column 2 likewise: (20 + 40) / 2 rows.
    EXPECT_FLOAT_EQ(total.value[2], 30.0f);

    // Column 0 is divided by the number of samples, the others by their count of figures other
    // than zero. Row 1 thus gives 30 / 2 = 15 in column 0 but 20 / 1 = 20 in column 2.
    acc.ComputeAverages();
    acc.GetTotal(total);
    EXPECT_FLOAT_EQ(total.value[0], 70.0f / 3);  // over the three dives
    EXPECT_FLOAT_EQ(total.value[1], 10.0f);
    EXPECT_FLOAT_EQ(total.value[2], 30.0f);
    EXPECT_FLOAT_EQ(total.value[3], 0.0f);       // no divisor: left as it was
    StatBucket row;
    acc.GetBucket(1, row);
    EXPECT_FLOAT_EQ(row.value[0], 15.0f);
    EXPECT_FLOAT_EQ(row.value[2], 20.0f);
    acc.GetBucket(3, row);
    EXPECT_FLOAT_EQ(row.value[0], 1000.0f);      // divided by its own adds

    // Without included rows the mean row stays; without buckets the total is untouched.
    CStatAccumulator none;
    none.Resize(2);
    none.ComputeBucketMean();
    // total still holds the averages from above, so the 0 shows that the row was really written.
    none.GetTotal(total);
    EXPECT_EQ(total.value[0], 0.0f);
    CStatAccumulator empty;
    StatBucket untouched = Sample(9, 9, 9, 9);
    empty.GetTotal(untouched);
    EXPECT_EQ(untouched.value[0], 9.0f);
}

TEST_F(AccumulatorTest, SummariesTakeTheirFirstValueAsBothExtremes)
{
    StatSummary cold;
    CStatAccumulator::ResetSummary(cold);
    EXPECT_EQ(cold.minimum, 20000.0f);
    // Both values are below zero: a maximum that started at 0 would never come down to -150.
    for (float v : {-150.0f, -50.0f})
        CStatAccumulator::TakeSummaryValue(cold, v);
    CStatAccumulator::FinishSummary(cold, 100.0);
    EXPECT_FLOAT_EQ(cold.maximum, -0.5f);
    EXPECT_FLOAT_EQ(cold.minimum, -1.5f);
    EXPECT_FLOAT_EQ(cold.mean, -1.0f);
    EXPECT_FLOAT_EQ(cold.sum, -2.0f);

    StatSummary deep;  // 200 ft and beyond in hundredths
    CStatAccumulator::ResetSummary(deep);
    // This value equals the unset marker. If the marker were used to recognise the first value,
    // 21000 would replace it and the minimum would read 210.
    CStatAccumulator::TakeSummaryValue(deep, 20000.0f);
    CStatAccumulator::TakeSummaryValue(deep, 21000.0f);
    CStatAccumulator::FinishSummary(deep, 100.0);
    EXPECT_FLOAT_EQ(deep.minimum, 200.0f);

    StatSummary nothing;
    CStatAccumulator::ResetSummary(nothing);
    // With no value taken the marker must not show through as 20000 / 100 = 200.
    CStatAccumulator::FinishSummary(nothing, 100.0);
    EXPECT_EQ(nothing.minimum, 0.0f);
    EXPECT_EQ(nothing.mean, 0.0f);
    const auto texts = CStatAccumulator::FormatSummary(nothing, 1, 2);
    EXPECT_EQ(texts.minimum, "0.0");
    EXPECT_EQ(texts.mean, "0.00");

    StatSummary minutes;
    CStatAccumulator::ResetSummary(minutes);
    CStatAccumulator::TakeSummaryValue(minutes, 61.0f);
    CStatAccumulator::TakeSummaryValue(minutes, 64.0f);
    // A divisor of 0 leaves the figures unscaled: 61 + 64 = 125 minutes, shown as 02:05, with a
    // mean of 62.5.
    CStatAccumulator::FinishSummary(minutes, 0.0);
    EXPECT_EQ(CStatAccumulator::FormatSummary(minutes, 0, 2).sumAsTime, "02:05");
    EXPECT_EQ(CStatAccumulator::FormatSummary(minutes, 0, 2).mean, "62.50");
}

TEST_F(AccumulatorTest, ValueAxisIsOneAboveTheLargestFigureRoundedUp)
{
    struct Case {
        int selector;
        int kind;
        int metric;
        float value;
        float axis;
    } cases[] = {
        {CStatAccumulator::kMeans, CStatAccumulator::kDepth, 1, 23.4f, 30},
        {CStatAccumulator::kMeans, CStatAccumulator::kDepth, 1, 30.0f, 40},  // 31 -> 40
        {CStatAccumulator::kMaximum, CStatAccumulator::kDuration, 1, 49.0f, 50},
        {CStatAccumulator::kMinimum, CStatAccumulator::kDepth, 1, 0.0f, 10},
        {CStatAccumulator::kMeans, CStatAccumulator::kAir, 0, 1.52f, 2},   // step 1
        {CStatAccumulator::kMeans, CStatAccumulator::kAir, 1, 1.52f, 10},
    };
    // The axis is the whole part of the figure plus one, rounded up to the step. 23.4 gives 24 and
    // then 30, while 49 gives exactly 50 and stays. 1.52 gives 2, which is kept with step 1 and
    // becomes 10 with step 10.
    for (const Case& c : cases) {
        theSettings.m_metric = c.metric;
        CStatAccumulator acc;
        acc.Resize(2);
        acc.m_selector = c.selector;
        acc.m_valueKind = c.kind;
        acc.Add(2, Sample(c.value, 0, c.value, 0));
        acc.ComputeValueAxis(2);
        EXPECT_EQ(acc.m_axisMax, c.axis) << c.value;
    }
}

TEST_F(AccumulatorTest, RowTextsFollowKindSelectorAndBase)
{
    CStatAccumulator acc;
    acc.Resize(1);
    acc.Add(1, Sample(2, 1, 1, 0));
    EXPECT_EQ(acc.CountRowTexts(1), (std::array<std::string, 4>{"2", "1", "1", "0"}));
    // No logbook dives: percentages of nothing are 0.
    acc.m_valueKind = CStatAccumulator::kPercent;
    EXPECT_EQ(acc.CountRowTexts(1), (std::array<std::string, 4>{"0.0", "0.0", "0.0", "0.0"}));
    Fill({Dive(Day(1, 1, 2024)), Dive(Day(2, 1, 2024)), Dive(Day(3, 1, 2023))});
    // Two of the three logbook dives.
    EXPECT_EQ(acc.CountRowTexts(1)[0], "66.7");
    acc.m_yearMode = 1;
    // In year mode the base is m_yearDives instead of the logbook: 2 of 4. It is set by hand, as
    // nothing is collected here.
    acc.m_yearDives = 4;
    EXPECT_EQ(acc.CountRowTexts(1)[0], "50.0");

    CStatAccumulator air;
    air.Resize(1);
    air.Add(1, Sample(12.25f, 10.5f, 14, 0));
    air.m_valueKind = CStatAccumulator::kAir;
    air.ComputeAverages();
    // 12.25 is exact in binary and lies halfway, so formatting rounds it to the even digit, 12.2.
    // A mean of zero in the last column is left blank.
    EXPECT_EQ(air.ValueRowTexts(1), (std::array<std::string, 4>{"12.2", "10.5", "14.0", ""}));
    air.m_selector = CStatAccumulator::kMinimum;
    // For the minimum the first column is blank, and the others show their smallest figure.
    EXPECT_EQ(air.ValueRowTexts(1), (std::array<std::string, 4>{"", "10.5", "14.0", ""}));
    theSettings.m_metric = 0;
    // Air gets a second decimal in imperial units; depth, below, keeps one.
    EXPECT_EQ(air.ValueRowTexts(1)[1], "10.50");
    air.m_valueKind = CStatAccumulator::kDepth;
    air.m_selector = CStatAccumulator::kMaximum;
    // Unlike the mean and the minimum, a maximum of zero is written out as 0.0.
    EXPECT_EQ(air.ValueRowTexts(1), (std::array<std::string, 4>{"", "10.5", "14.0", "0.0"}));
}

TEST_F(AccumulatorTest, FirstYearIsTheFirstDatedDiveInLogbookOrder)
{
    CStatAccumulator before;
    // Without dives the first year falls back to the current one, which these tests expect to be
    // 2024.
    EXPECT_EQ(before.m_firstYear, 2024);
    EXPECT_EQ(before.m_year, 2024);
    EXPECT_EQ(before.m_currentYear, 2024);
    Fill({Dive(DiveRecord::kNoDate), Dive(Day(4, 5, 2011)), Dive(Day(4, 5, 2009))});
    // Made after Fill, because the constructor looks up the first year. The undated dive is passed
    // over, and 2011 wins over the earlier 2009 because it comes first in the logbook.
    CStatAccumulator acc;
    EXPECT_EQ(acc.m_firstYear, 2011);
}
