#pragma once
// The counting engine of the statistics charts: a table of keyed buckets, each holding four
// parallel values (all dives, fresh water, sea water, decompression chamber) with their
// sums, minima, maxima and counts, an overall row, and four overall summaries. Every chart
// derives from it and fills it from the dives of the open logbook; its windows only show
// what it holds.
//
// A minimum that nothing has set holds kUnsetMin (20000.0) and reads as 0 everywhere.

#include "mavix/core/DiveRecord.h"
#include "mavix/core/Logbook.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One row of a chart, and a sample added to it (only value and include are read there).
struct StatBucket {
    float value[4] = {};   // sums; after ComputeAverages the means
    float min[4] = {};     // smallest non-zero value added; kUnsetMin while none
    float max[4] = {};     // largest non-zero value added; 0 while none
    std::int32_t key = 0;  // row key (a row number, a year, a month index); 0 = free
    std::int32_t include = 0;  // only included rows take part in the totals
    std::int32_t adds = 0;     // samples added
    std::int32_t count[4] = {};  // count[k], k = 1..3: samples whose value k was not 0
};

// The overall figures of one water category.
struct StatSummary {
    float sum = 0.0f;
    float mean = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
    std::int32_t count = 0;
};

// The water categories of a dive: fresh (0x40), sea (0x80), or the chamber when neither
// is set. A dive with both bits counts as fresh and as sea water.
inline bool IsFreshWaterDive(const DiveRecord& rec) { return (rec.diveTypeBits & 0x40) != 0; }
inline bool IsSeaWaterDive(const DiveRecord& rec) { return (rec.diveTypeBits & 0x80) != 0; }
inline bool IsChamberDive(const DiveRecord& rec) { return (rec.diveTypeBits & 0xC0) == 0; }

// The year and month of a dive's date; 0 and 0 for a dive without date.
void StatDateOf(const DiveRecord& rec, int& year, int& month);

// The year and month of the first dive, in logbook order, that has a date; false when
// none has.
bool FirstStatDiveDate(int& year, int& month);

// Calls f with each dive of the open logbook, in logbook order, read in place.
template <class F>
void ForEachStatDive(F&& f)
{
    const std::size_t n =
        std::min(std::size_t(std::max(theLogbook.m_diveCount, 0)), theLogbook.m_dives.size());
    for (std::size_t i = 0; i < n; ++i)
        f(theLogbook.m_dives[i]);
}

class CStatAccumulator {
public:
    static constexpr float kUnsetMin = 20000.0f;
    enum ValueKind { kCount = 0, kPercent = 1, kDepth = 2, kDuration = 3, kAir = 4 };
    enum Selector { kMeans = 0, kMinimum = 1, kMaximum = 2 };
    enum Category { kAll = 0, kFresh = 1, kSea = 2, kChamber = 3 };

    // No buckets; year and current year from today, the first year from the logbook.
    CStatAccumulator();
    virtual ~CStatAccumulator();

    // n buckets, all free, minima unset; the total row cleared.
    void Resize(int n);
    // Every bucket free again and cleared, the total row too.
    void Reset();
    // Adds the sample to the bucket of the key, or to the first free one. A key of 0 or
    // less, or one that finds no bucket, is dropped.
    void Add(int key, const StatBucket& sample);
    // The bucket of the key (unset minima turned to 0 in it first); all zeros for a key
    // that has none.
    void GetBucket(int key, StatBucket& out);
    // The total row; out stays as it is while there are no buckets.
    void GetTotal(StatBucket& out) const;
    // The total row as the mean of the included buckets' values.
    void ComputeBucketMean();
    // Every bucket's sums into means (by adds and by its counts), and the total row into
    // the means over all samples of the included buckets.
    void ComputeAverages();

    static void ResetSummary(StatSummary& summary);
    // One value into a summary: count, sum, and the extremes (its first value sets both).
    static void TakeSummaryValue(StatSummary& summary, float value);
    // The mean, a minimum of a summary without values as 0, then every figure divided by
    // the divisor (hundredths into units) unless it is 0.
    static void FinishSummary(StatSummary& summary, double divisor);

    // firstYear: the year of the first dive (in logbook order) that has a date, else the
    // current year.
    void FindFirstYear();
    // The axis of the value-kind charts over keys 1 ... rows: means, minima or maxima by
    // the selector; ComputeAverages first.
    void ComputeValueAxis(int rows);
    // The axis of the count charts: the largest value0 of keys first ... last, step 10.
    void ComputeCountAxis(int firstKey, int lastKey);

    // Whether the dive takes part in year mode: dated in the chosen year (then it counts in
    // the year's dives). Every dive takes part for all dives.
    bool TakesYearOf(const DiveRecord& rec);

    // --- what the windows show ---
    // The base of the percentages: the logbook's dives, or the dives of the year in year
    // mode.
    int PercentBase() const;
    // The four texts of the row of the key: counts, or percentages of the base with one
    // decimal.
    std::array<std::string, 4> CountRowTexts(int key);
    // The same for the value-kind charts: kinds 0 and 1 as above, kinds 2-4 the means,
    // minima or maxima by the selector (column 0 empty for the extremes, column 3 empty for
    // air consumption).
    std::array<std::string, 4> ValueRowTexts(int key);
    struct SummaryTexts {
        std::string sum, sumAsTime, mean, minimum, maximum;
    };
    // A summary as its controls show it: sum and extremes with decimals, the mean with
    // meanDecimals, the sum as "%02d:%02d" of its whole number / 60 and remainder.
    static SummaryTexts FormatSummary(const StatSummary& summary, int decimals,
                                      int meanDecimals);
    // "%.<decimals>f"; decimals 0-4.
    static std::string FormatNumber(double value, int decimals);

    // Whether imperial units are shown (the units setting).
    static bool Imperial();

    std::vector<StatBucket> m_buckets;
    StatBucket m_total;
    int m_bucketCount = 0;
    float m_axisMax = 0.0f;
    int m_selector = kMeans;
    int m_valueKind = kCount;
    int m_yearMode = 0;        // 0 all dives, 1 the chosen year
    int m_year = 0;
    int m_yearDives = 0;       // dives of the chosen year at the last gathering
    int m_firstYear = 0;
    int m_currentYear = 0;
    StatSummary m_summaries[4];
    int m_shown = 0;           // the values were written to the window since it was made

private:
    StatBucket* Find(int key);
};
