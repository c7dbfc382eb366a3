#pragma once
// The charts with value kinds: per suit kind, per weather, per dive type and per activity.
// Each row counts its dives (kinds 0 and 1) or shows the mean, smallest or largest depth,
// duration or air consumption of them (kinds 2-4), for all dives and each water category.
// They gather each time their window opens and whenever a choice in it changes; printing
// gathers with each kind in turn.

#include "mavix/stats/StatAccumulator.h"

#include <string>
#include <vector>

// The value of a dive for a value kind: 1 for the counts, the maximum depth in m or ft,
// the dive time in minutes, the air consumption in l/min or cft/min. False when the dive
// has none.
bool StatValueOf(const DiveRecord& rec, int kind, float& value);
// The sample of a dive: the value in column 0 and in the columns of its water categories
// (air consumption has no chamber column).
StatBucket ValueSample(const DiveRecord& rec, int kind, float value);

class CStatValueChart : public CStatAccumulator {
public:
    explicit CStatValueChart(int rows);
    ~CStatValueChart() override;
    int Rows() const { return m_rows; }
    void Collect();
    // Gathers with another kind (the printouts); the chart keeps that kind.
    void CollectKind(int kind);

protected:
    // Whether the dive has a row in the chart at all.
    virtual bool TakesDive(const DiveRecord& rec) const = 0;
    // Adds the sample under the rows of the dive.
    virtual void CountDive(const DiveRecord& rec, const StatBucket& sample) = 0;
    virtual void BeginGathering() {}
    virtual void EndGathering() {}

private:
    int m_rows;
};

// A suit model of the suit chart's list and its dives.
struct SuitModelEntry {
    std::string text;  // Windows-1252, at most 27 characters
    int count = 0;
};

class CStatSuitChart : public CStatValueChart {
public:
    enum { kRows = 6 };
    enum { kSortNone = -1, kSortModel = 0, kSortDives = 1 };
    CStatSuitChart();
    // A model text of a dive (DOS code page): counted in its entry, or a new entry.
    void AddModel(const char* dosText);
    // Sorts the table by model text (ascending, byte by byte) or by dives (descending)
    // and records the column.
    void SortModels(int column);

    std::vector<SuitModelEntry> m_models;
    int m_sortColumn = kSortNone;

protected:
    bool TakesDive(const DiveRecord& rec) const override;
    void CountDive(const DiveRecord& rec, const StatBucket& sample) override;
    void BeginGathering() override;
    void EndGathering() override;
};

class CStatWeatherChart : public CStatValueChart {
public:
    enum { kRows = 6 };
    CStatWeatherChart();

protected:
    bool TakesDive(const DiveRecord& rec) const override;
    void CountDive(const DiveRecord& rec, const StatBucket& sample) override;
};

// Rows: nitrox, no-decompression, decompression, single ascent, multiple ascents, fresh
// water, sea water, chamber, first dive, repetitive dive, SCR; a dive counts in every row
// whose condition holds.
class CStatDiveTypeChart : public CStatValueChart {
public:
    enum { kRows = 11 };
    CStatDiveTypeChart();

protected:
    bool TakesDive(const DiveRecord& rec) const override;
    void CountDive(const DiveRecord& rec, const StatBucket& sample) override;
};

// Rows 1-12 the activity flags, 13-20 the special activities by flag or by name in the
// activity text, 21-24 the further special flags, 25 ("Autres") every other word of the
// activity text.
class CStatActivityChart : public CStatValueChart {
public:
    enum { kRows = 25, kOtherRow = 25 };
    CStatActivityChart();
    // Counts the words of an activity text (DOS code page) that are no special-activity
    // name in row 25, one sample each.
    void CountActivities(const std::string& dosText, const StatBucket& sample);

protected:
    bool TakesDive(const DiveRecord& rec) const override;
    void CountDive(const DiveRecord& rec, const StatBucket& sample) override;
};
