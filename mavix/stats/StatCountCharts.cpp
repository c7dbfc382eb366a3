/*
 * Fills the rows of the count charts: Collect walks the dives with ForEachStatDive, turns each
 * into a CountSample and adds it to the bucket of its year, month or band, then sets the axis. The
 * year and month charts call SetUpRows first, because the range tests that drop out-of-range dives
 * (IsRowYear, RowOf) read the limits it stores. The band chart has a fixed number of rows, so its
 * Collect only resets them and can run again after a change of unit, year or depth source.
 */
#include "mavix/stats/StatCountCharts.h"

#include "mavix/core/DateUtil.h"
#include "mavix/core/Units.h"

#include <algorithm>

StatBucket CountSample(const DiveRecord& rec)
{
    // The category tests are independent of each other, so the columns need not add up to the
    // total, which is 1 for every dive.
    StatBucket s;
    s.value[CStatAccumulator::kAll] = 1.0f;
    s.value[CStatAccumulator::kFresh] = IsFreshWaterDive(rec) ? 1.0f : 0.0f;
    s.value[CStatAccumulator::kSea] = IsSeaWaterDive(rec) ? 1.0f : 0.0f;
    s.value[CStatAccumulator::kChamber] = IsChamberDive(rec) ? 1.0f : 0.0f;
    s.include = 1;
    return s;
}

// ---------------------------------------------------------------- per year

void CStatYearRows::SetUpRows()
{
    m_lastYear = m_bottomYear = m_currentYear;
    int firstMonth = 0;
    if (!FirstStatDiveDate(m_chartFirstYear, firstMonth))
        m_chartFirstYear = 1960;
    // Keeps at least one full screen of rows, and also pulls back a first year that lies after the
    // current one. With a last year of 2024 and a first dive in 2015, the first row becomes 2005
    // and the count below is 20, both ends included.
    if (m_chartFirstYear > m_lastYear - (kRowsShown - 1))
        m_chartFirstYear = m_lastYear - (kRowsShown - 1);
    m_yearCount = m_lastYear - m_chartFirstYear + 1;
    Resize(m_yearCount);
    // The bottom year when the first row is at the top: rows from 1990 to 2024 give 2009.
    m_lowestBottomYear = std::min(m_chartFirstYear + kRowsShown - 1, m_lastYear);
}

void CStatYearRows::BeginPrint()
{
    // Printing starts at the oldest year whatever part is scrolled into view; m_bottomYear is left
    // alone.
    m_printYear = m_chartFirstYear;
    m_morePages = 1;
    m_printStarted = 0;
}

CStatYearChart::CStatYearChart() { Collect(); }

void CStatYearChart::Collect()
{
    SetUpRows();
    ForEachStatDive([this](const DiveRecord& rec) {
        int year = 0;
        int month = 0;
        StatDateOf(rec, year, month);
        // The calendar year itself is the bucket key here, not a 1-based row, which is why the
        // axis below is also asked for by years.
        if (IsRowYear(year))
            Add(year, CountSample(rec));
    });
    ComputeCountAxis(m_chartFirstYear, m_lastYear);
    ComputeBucketMean();
}

// ---------------------------------------------------------------- per month

void CStatMonthRows::MonthOfIndex(int index, int& month, int& year) const
{
    // Counts months from year 0 with January as 0, so that division and remainder split them
    // cleanly. With a first row of November 2020, index 3 gives 2020 * 12 + 10 + 2 = 24252, which
    // is year 2021, remainder 0, January.
    const int n = m_chartFirstYear * 12 + (m_chartFirstMonth - 1) + (index - 1);
    year = n / 12;
    month = n % 12 + 1;
}

int CStatMonthRows::IndexOfMonth(int month, int year) const
{
    // Counts back from this month, whose index is m_monthCount. With 24 rows ending in March 2024,
    // November 2023 is 12 + (3 - 11) = 4 months back and gets index 20. The result is not clamped;
    // RowOf does the range check.
    const int back = (m_thisYear - year) * 12 + (m_thisMonth - month);
    return m_monthCount - back;
}

int CStatMonthRows::RowOf(const DiveRecord& rec) const
{
    int year = 0;
    int month = 0;
    StatDateOf(rec, year, month);
    if (year <= 0)
        return 0;
    const int key = IndexOfMonth(month, year);
    return key >= 1 && key <= m_monthCount ? key : 0;
}

void CStatMonthRows::SetUpRows()
{
    theDateUtil.GetToday(nullptr, &m_thisMonth, &m_thisYear);
    if (!FirstStatDiveDate(m_chartFirstYear, m_chartFirstMonth)) {
        m_chartFirstYear = 1960;
        m_chartFirstMonth = 1;
    }
    // The + 1 counts both the first month and this one. A first dive dated after this month gives
    // zero or less and so falls into the branch below.
    m_monthCount = (m_thisYear - m_chartFirstYear) * 12 + (m_thisMonth - m_chartFirstMonth) + 1;
    if (m_monthCount < kRowsShown) {
        // The 24 months up to this one.
        const int first = m_thisYear * 12 + (m_thisMonth - 1) - (kRowsShown - 1);
        // In March 2024 first is 2024 * 12 + 2 - 23 = 24267, which splits into year 2022,
        // remainder 3, so the rows begin in April 2022.
        m_chartFirstYear = first / 12;
        m_chartFirstMonth = first % 12 + 1;
        m_monthCount = kRowsShown;
    }
    Resize(m_monthCount);
    m_bottomIndex = m_monthCount;
}

void CStatMonthRows::BeginPrint()
{
    m_printIndex = 1;
    m_morePages = 1;
    m_printStarted = 0;
}

CStatMonthChart::CStatMonthChart() { Collect(); }

void CStatMonthChart::Collect()
{
    SetUpRows();
    ForEachStatDive([this](const DiveRecord& rec) {
        // Key 0 stands for a dive without a row; the valid keys start at 1.
        if (const int key = RowOf(rec))
            Add(key, CountSample(rec));
    });
    ComputeCountAxis(1, m_monthCount);
    ComputeBucketMean();
}

// ---------------------------------------------------------------- per band

namespace {

// Upper bounds in ascending order, as BandOf stops at the first one that fits. The length of each
// table must match the number BandCount returns for its band, since Bound checks its index against
// that number only. The imperial bounds are round values of their own, not exact conversions.
const int kDepthBoundsMetric[] = {500,  1000, 1500, 2000, 2500, 3000, 3500,
                            4000, 4500, 5000, 5500, 6000, 6500, 20000};
const int kDepthBoundsImperial[] = {1600,  3200,  4800,  6400,  8000,  9600,  11200,
                              12800, 14400, 16000, 17600, 19200, 20800, 30000};
const int kTempBoundsMetric[] = {200, 500, 800, 1100, 1400, 1700, 2000, 2300, 2600, 2900, 10000};
const int kTempBoundsImperial[] = {3600, 4100, 4600, 5200, 5700, 6300, 6800, 7300, 7900, 8400, 20000};
const int kDurationBounds[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 20000};

} // namespace

// Only sizes the rows; the chart stays empty until Collect is called.
CStatBandChart::CStatBandChart(Band band) : m_band(band) { Resize(BandCount()); }

int CStatBandChart::BandCount() const
{
    switch (m_band) {
    case Band::Depth: return 14;
    case Band::Temperature: return 11;
    case Band::Duration: return 10;
    }
    return 0;
}

int CStatBandChart::Bound(int k) const
{
    // Bound 0 is thus 0, the lower edge of the first band.
    if (k < 1 || k > BandCount())
        return 0;
    const std::size_t i = std::size_t(k - 1);
    switch (m_band) {
    case Band::Depth: return Imperial() ? kDepthBoundsImperial[i] : kDepthBoundsMetric[i];
    case Band::Temperature: return Imperial() ? kTempBoundsImperial[i] : kTempBoundsMetric[i];
    case Band::Duration: return kDurationBounds[i];
    }
    return 0;
}

int CStatBandChart::BandOf(int value) const
{
    // A value equal to a bound stays in the lower band: in metric depth 1000 is band 2 and 1001 is
    // band 3. A value beyond the last bound falls through to the last band.
    for (int k = 1; k <= BandCount(); ++k)
        if (Bound(k) >= value)
            return k;
    return BandCount();
}

bool CStatBandChart::ValueOf(const DiveRecord& rec, int& value) const
{
    const bool imperial = Imperial();
    switch (m_band) {
    case Band::Depth:
        // The two depths are stored differently: the mean in metres with 0 for none, the maximum
        // in hundredths of a metre with kEmpty for none. Both leave here as hundredths of the
        // shown unit, cut to a whole number.
        if (m_depthSource == kMeanDepth) {
            if (rec.meanDepth == 0.0f)
                return false;
            value = imperial ? int(theUnits.MetresToFeet(rec.meanDepth) * 100.0)
                             : int(rec.meanDepth * 100.0f);
        } else {
            if (rec.maxDepth == DiveRecord::kEmpty)
                return false;
            value = imperial ? int(theUnits.MetresToFeet(float(rec.maxDepth) * 0.01f) * 100.0)
                             : rec.maxDepth;
        }
        // A computed depth that happens to equal the empty marker is refused too.
        return value != DiveRecord::kEmpty;
    case Band::Temperature:
        if (rec.waterTemperature == DiveRecord::kEmpty)
            return false;
        value = imperial
                    ? int(theUnits.CelsiusToFahrenheit(float(rec.waterTemperature) * 0.01f) * 100.0)
                    : rec.waterTemperature;
        return true;
    case Band::Duration:
        if (rec.diveTime == DiveRecord::kEmpty)
            return false;
        value = rec.diveTime;
        return true;
    }
    return false;
}

void CStatBandChart::Collect()
{
    // The summaries and the year's dive count are cleared along with the rows, or a second
    // gathering would add to the first.
    Reset();
    for (StatSummary& s : m_summaries)
        ResetSummary(s);
    m_yearDives = 0;

    ForEachStatDive([this](const DiveRecord& rec) {
        int value = 0;
        if (!ValueOf(rec, value))
            return;
        if (!TakesYearOf(rec))
            return;
        // The summaries take the exact value, not the band, so their figures do not depend on the
        // bounds.
        const float v = float(value);
        if (IsFreshWaterDive(rec))
            TakeSummaryValue(m_summaries[kFresh], v);
        if (IsSeaWaterDive(rec))
            TakeSummaryValue(m_summaries[kSea], v);
        if (IsChamberDive(rec))
            TakeSummaryValue(m_summaries[kChamber], v);
        Add(BandOf(value), CountSample(rec));
        TakeSummaryValue(m_summaries[kAll], v);
    });

    // Depths and temperatures were summed in hundredths and need 100 to return to whole units;
    // durations are already in minutes and pass 0.0 instead.
    const double divisor = m_band == Band::Duration ? 0.0 : 100.0;
    for (StatSummary& s : m_summaries)
        FinishSummary(s, divisor);
    // In year mode the bars keep the scale of all dives.
    if (m_axisMax == 0.0f || !m_yearMode)
        ComputeCountAxis(1, BandCount());
}
