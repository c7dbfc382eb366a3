#pragma once
// The charts that count dives in rows, with a total column and one column per water
// category: per year, per month, and per depth, duration or water-temperature band.
//
// The year and month charts gather once, when they are made; the band charts each time
// their window opens and whenever a choice in it changes.

#include "mavix/stats/StatAccumulator.h"

#include <string>

// A sample of one dive counted once, in the columns of its water categories.
StatBucket CountSample(const DiveRecord& rec);

// Rows of years: one for every year from the first dive's year (at least 20 years back)
// to the current year, 20 of them shown at a time, printed over pages.
class CStatYearRows : public CStatAccumulator {
public:
    enum { kRowsShown = 20 };
    // The print position at the first year, more pages to come.
    void BeginPrint();

    int m_bottomYear = 0;       // the year of the last row shown
    int m_chartFirstYear = 0;
    int m_yearCount = 0;
    int m_lastYear = 0;         // the current year
    int m_lowestBottomYear = 0;
    int m_printYear = 0;        // the first year of the next page
    int m_morePages = 0;
    int m_printStarted = 0;     // a row has been printed

protected:
    // The years of the rows and their buckets, all empty.
    void SetUpRows();
    // A year of the rows: later years (a dive dated in the future) and earlier ones (a
    // logbook out of order) would take the bucket of a shown year.
    bool IsRowYear(int year) const { return year >= m_chartFirstYear && year <= m_lastYear; }
};

// Dives per year.
class CStatYearChart : public CStatYearRows {
public:
    CStatYearChart();
    void Collect();
};

// Rows of months: one for every month from the first dive's month (at least 24 months
// back) to the current month, 24 of them shown at a time; month index 1 is the first.
class CStatMonthRows : public CStatAccumulator {
public:
    enum { kRowsShown = 24 };
    void BeginPrint();
    // The month and year of a month index.
    void MonthOfIndex(int index, int& month, int& year) const;
    // The month index of a month; outside 1 ... m_monthCount for months out of the rows.
    int IndexOfMonth(int month, int year) const;
    // The month index of a dive; 0 for a dive without date or out of the rows (a month
    // after this one, or before the first row).
    int RowOf(const DiveRecord& rec) const;

    int m_monthCount = 0;
    int m_chartFirstYear = 0;
    int m_chartFirstMonth = 0;
    int m_thisYear = 0;
    int m_thisMonth = 0;
    int m_bottomIndex = 0;      // the month index of the last row shown
    int m_printIndex = 0;
    int m_morePages = 0;
    int m_printStarted = 0;

protected:
    void SetUpRows();
};

// Dives per month.
class CStatMonthChart : public CStatMonthRows {
public:
    CStatMonthChart();
    void Collect();
};

// Dives per band of depth, duration or water temperature. Values are taken in hundredths
// of the unit shown (minutes for the duration); band k holds the values above bound k - 1
// up to bound k, the last band everything above as well.
class CStatBandChart : public CStatAccumulator {
public:
    enum class Band { Depth, Duration, Temperature };
    enum DepthSource { kMaxDepth = 0, kMeanDepth = 1 };

    explicit CStatBandChart(Band band);
    Band GetBand() const { return m_band; }
    int BandCount() const;
    // The upper bound of band k (1-based) in the units shown now.
    int Bound(int k) const;
    // The band (1-based) of a value.
    int BandOf(int value) const;
    // The value of a dive for this chart; false when it has none.
    bool ValueOf(const DiveRecord& rec, int& value) const;
    void Collect();

    int m_depthSource = kMaxDepth;  // the depth chart only

private:
    Band m_band;
};
