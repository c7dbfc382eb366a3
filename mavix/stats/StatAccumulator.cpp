/*
 * Adds up samples in a table of keyed buckets, then turns the sums in place into means, chart axes
 * and display texts. Resize makes the free rows, Add fills them, and ComputeAverages or
 * ComputeValueAxis closes the gathering. Row texts are read afterwards through GetBucket, since
 * averaging and reading both rewrite the stored buckets. In year mode TakesYearOf raises the
 * counter that PercentBase later returns.
 */
#include "mavix/stats/StatAccumulator.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/AxisStep.h"
#include "mavix/core/DateUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

void ClearBucket(StatBucket& b)
{
    // StatBucket{} alone would leave the minima at 0, and then no positive sample could go below
    // them in Add.
    b = StatBucket{};
    for (float& m : b.min)
        m = CStatAccumulator::kUnsetMin;
}

// The part of the base in percent, in single precision as the windows compute it.
float Share(float part, int base)
{
    // An empty logbook or year gives 0 percent instead of a division by zero; 3 dives of 8 give
    // 37.5.
    if (base == 0)
        return 0.0f;
    return part * 100.0f / float(base);
}

} // namespace

void StatDateOf(const DiveRecord& rec, int& year, int& month)
{
    int day = 0;
    theDateUtil.SplitDayNumber(day, month, year, rec.date);
}

bool FirstStatDiveDate(int& year, int& month)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size;
    // the vector's size caps the rest.
    const std::size_t n =
        std::min(std::size_t(std::max(theLogbook.m_diveCount, 0)), theLogbook.m_dives.size());
    for (std::size_t i = 0; i < n; ++i) {
        StatDateOf(theLogbook.m_dives[i], year, month);
        if (year > 0)
            return true;
    }
    year = month = 0;
    return false;
}

CStatAccumulator::CStatAccumulator()
{
    // The current year comes first because FindFirstYear falls back on it.
    theDateUtil.GetToday(nullptr, nullptr, &m_currentYear);
    m_year = m_currentYear;
    FindFirstYear();
    ClearBucket(m_total);
    for (StatSummary& s : m_summaries)
        ResetSummary(s);
}

CStatAccumulator::~CStatAccumulator() = default;

void CStatAccumulator::Resize(int n)
{
    m_bucketCount = std::max(n, 0);
    m_buckets.assign(std::size_t(m_bucketCount), StatBucket{});
    for (StatBucket& b : m_buckets)
        ClearBucket(b);
    ClearBucket(m_total);
}

void CStatAccumulator::Reset()
{
    for (StatBucket& b : m_buckets)
        ClearBucket(b);
    ClearBucket(m_total);
}

StatBucket* CStatAccumulator::Find(int key)
{
    for (StatBucket& b : m_buckets)
        if (b.key == key)
            return &b;
    return nullptr;
}

void CStatAccumulator::Add(int key, const StatBucket& sample)
{
    // A key of 0 would take a free bucket and leave it looking free.
    if (key <= 0)
        return;
    StatBucket* bucket = nullptr;
    // Add takes buckets from the front, so a key it has stored is met before the first free one:
    // keys 2004, 2001, 2004 go to buckets 0, 1 and 0.
    for (StatBucket& b : m_buckets) {
        if (b.key == key || b.key == 0) {
            bucket = &b;
            break;
        }
    }
    if (!bucket)
        return;
    for (int k = 0; k < 4; ++k)
        bucket->value[k] += sample.value[k];
    bucket->key = key;
    bucket->include = sample.include;
    bucket->adds += 1;
    for (int k = 0; k < 4; ++k) {
        const float v = sample.value[k];
        // Zero means no figure here: it leaves the extremes and count[k] alone, though adds has
        // already risen. Column 0 is averaged over adds, the others over their counts, so fresh
        // values 12 and 0 average 12, not 6.
        if (v == 0.0f)
            continue;
        if (k > 0)
            bucket->count[k] += 1;
        if (v < bucket->min[k])
            bucket->min[k] = v;
        if (v > bucket->max[k])
            bucket->max[k] = v;
    }
}

void CStatAccumulator::GetBucket(int key, StatBucket& out)
{
    out = StatBucket{};
    StatBucket* b = key != 0 ? Find(key) : nullptr;
    if (!b)
        return;
    // This changes the stored bucket, so rows are read after the last Add; a minimum turned to 0
    // would stay below later positive samples.
    for (float& m : b->min)
        if (m == kUnsetMin)
            m = 0.0f;
    out = *b;
}

void CStatAccumulator::GetTotal(StatBucket& out) const
{
    if (m_bucketCount != 0)
        out = m_total;
}

void CStatAccumulator::ComputeBucketMean()
{
    float sums[4] = {};
    int included = 0;
    for (const StatBucket& b : m_buckets) {
        if (!b.include)
            continue;
        ++included;
        for (int k = 0; k < 4; ++k)
            sums[k] += b.value[k];
    }
    if (included == 0)
        return;
    for (int k = 0; k < 4; ++k)
        m_total.value[k] = sums[k] / float(included);
}

void CStatAccumulator::ComputeAverages()
{
    // Sums are added onto m_total.value and divided in place, so the total must start cleared and
    // this runs once per gathering. The total is formed before the rows are divided, which weights
    // it by samples: rows 10 + 20 and 60 give 90 / 3 = 30, not the mean of 15 and 60.
    int divisors[4] = {};
    for (const StatBucket& b : m_buckets) {
        if (!b.include)
            continue;
        for (int k = 0; k < 4; ++k)
            m_total.value[k] += b.value[k];
        divisors[0] += b.adds;
        for (int k = 1; k < 4; ++k)
            divisors[k] += b.count[k];
    }
    for (int k = 0; k < 4; ++k)
        if (divisors[k] != 0)
            m_total.value[k] /= float(divisors[k]);
    for (StatBucket& b : m_buckets) {
        if (b.adds != 0)
            b.value[0] /= float(b.adds);
        for (int k = 1; k < 4; ++k)
            if (b.count[k] != 0)
                b.value[k] /= float(b.count[k]);
    }
}

void CStatAccumulator::ResetSummary(StatSummary& summary)
{
    summary = StatSummary{};
    summary.minimum = kUnsetMin;
}

void CStatAccumulator::TakeSummaryValue(StatSummary& summary, float value)
{
    if (summary.count == 0) {
        summary.minimum = value;
        summary.maximum = value;
    } else {
        summary.minimum = std::min(summary.minimum, value);
        summary.maximum = std::max(summary.maximum, value);
    }
    summary.count += 1;
    summary.sum += value;
}

void CStatAccumulator::FinishSummary(StatSummary& summary, double divisor)
{
    // The mean is taken from the undivided sum and then scaled like the rest. With divisor 100,
    // values 1250 and 1750 end as sum 30, mean 15, minimum 12.5 and maximum 17.5.
    if (summary.count != 0)
        summary.mean = summary.sum / float(summary.count);
    else
        summary.minimum = 0.0f;
    if (divisor != 0.0) {
        summary.sum = float(summary.sum / divisor);
        summary.mean = float(summary.mean / divisor);
        summary.minimum = float(summary.minimum / divisor);
        summary.maximum = float(summary.maximum / divisor);
    }
}

void CStatAccumulator::FindFirstYear()
{
    int year = 0;
    int month = 0;
    m_firstYear = FirstStatDiveDate(year, month) ? year : m_currentYear;
}

void CStatAccumulator::ComputeValueAxis(int rows)
{
    // Averaging happens here, so a caller that has already averaged would divide the rows twice.
    ComputeAverages();
    float m = 0.0f;
    // Reading through GetBucket turns unset minima into 0; otherwise one empty column would push
    // the axis to 20000.
    for (int key = 1; key <= rows; ++key) {
        StatBucket b;
        GetBucket(key, b);
        const float* figures =
            m_selector == kMinimum ? b.min : (m_selector == kMaximum ? b.max : b.value);
        for (int k = 0; k < 4; ++k)
            m = std::max(m, figures[k]);
    }
    const int step = m_valueKind == kAir && Imperial() ? 1 : 10;
    // Adding 1 to the whole part keeps the axis above the largest figure: 30.7 is rounded up from
    // 31.
    m_axisMax = float(RoundUpToStep(int(m) + 1, step));
}

void CStatAccumulator::ComputeCountAxis(int firstKey, int lastKey)
{
    float m = 0.0f;
    for (const StatBucket& b : m_buckets)
        if (b.key >= firstKey && b.key <= lastKey)
            m = std::max(m, b.value[0]);
    m_axisMax = float(RoundUpToStep(int(m), 10));
}

bool CStatAccumulator::TakesYearOf(const DiveRecord& rec)
{
    if (!m_yearMode)
        return true;
    int year = 0;
    int month = 0;
    StatDateOf(rec, year, month);
    if (year != m_year)
        return false;
    // Asking has a side effect, so it is done once per dive, with the counter starting at 0 for a
    // gathering.
    ++m_yearDives;
    return true;
}

int CStatAccumulator::PercentBase() const
{
    return m_yearMode ? m_yearDives : theLogbook.m_diveCount;
}

std::array<std::string, 4> CStatAccumulator::CountRowTexts(int key)
{
    StatBucket b;
    GetBucket(key, b);
    std::array<std::string, 4> out;
    const int base = PercentBase();
    for (int k = 0; k < 4; ++k)
        out[std::size_t(k)] = m_valueKind == kPercent ? FormatNumber(Share(b.value[k], base), 1)
                                                      : FormatNumber(b.value[k], 0);
    return out;
}

std::array<std::string, 4> CStatAccumulator::ValueRowTexts(int key)
{
    if (m_valueKind == kCount || m_valueKind == kPercent)
        return CountRowTexts(key);
    StatBucket b;
    GetBucket(key, b);
    const bool air = m_valueKind == kAir;
    const int decimals = air && Imperial() ? 2 : 1;
    const float* figures =
        m_selector == kMinimum ? b.min : (m_selector == kMaximum ? b.max : b.value);
    std::array<std::string, 4> out;
    if (m_selector == kMeans)
        out[0] = FormatNumber(figures[0], decimals);
    out[1] = FormatNumber(figures[1], decimals);
    out[2] = FormatNumber(figures[2], decimals);
    if (!air)
        out[3] = FormatNumber(figures[3], 1);
    return out;
}

CStatAccumulator::SummaryTexts CStatAccumulator::FormatSummary(const StatSummary& summary,
                                                               int decimals, int meanDecimals)
{
    SummaryTexts t;
    t.sum = FormatNumber(summary.sum, decimals);
    // The fraction is dropped before splitting: 135.8 shows as 02:15, and 6000 widens to 100:00.
    const int whole = int(summary.sum);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
    t.sumAsTime = buf;
    t.mean = FormatNumber(summary.mean, meanDecimals);
    // A minimum still unset shows as 0.
    t.minimum = FormatNumber(summary.minimum == kUnsetMin ? 0.0f : summary.minimum, decimals);
    t.maximum = FormatNumber(summary.maximum, decimals);
    return t;
}

std::string CStatAccumulator::FormatNumber(double value, int decimals)
{
    if (decimals < 0 || decimals > 4)
        return {};
    // Room for the longest double: 309 digits, a sign, the point, four decimals and the NUL make
    // 316 characters.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

bool CStatAccumulator::Imperial() { return theSettings.m_metric == 0; }
