/*
 * Charts air consumption by year and by month. Each Collect sets up its rows, resets the
 * summaries, walks the logbook's dives and closes with FinishAir. Consumption is converted to the
 * shown unit first, so rows, summaries and axis share that unit.
 */
#include "mavix/stats/StatAirCharts.h"

#include "mavix/core/AxisStep.h"
#include "mavix/core/Units.h"

float StatConsumptionOf(const DiveRecord& rec)
{
    if (rec.airConsumption == 0.0f)
        return 0.0f;
    return CStatAccumulator::Imperial() ? float(theUnits.LitresToCubicFeet(rec.airConsumption))
                                        : rec.airConsumption;
}

StatBucket AirSample(const DiveRecord& rec, float consumption)
{
    StatBucket s;
    // The chamber column stays 0, and a dive with both water bits fills both columns.
    s.value[CStatAccumulator::kAll] = consumption;
    s.value[CStatAccumulator::kFresh] = IsFreshWaterDive(rec) ? consumption : 0.0f;
    s.value[CStatAccumulator::kSea] = IsSeaWaterDive(rec) ? consumption : 0.0f;
    s.include = 1;
    return s;
}

namespace {

// One dive's consumption into the accumulator under the key and into the summaries.
void TakeAir(CStatAccumulator& acc, int key, const DiveRecord& rec, float consumption)
{
    using A = CStatAccumulator;
    // A dive with neither water bit counts in the overall summary alone. Callers drop zeros first,
    // as a summary would take 0 as its minimum.
    if (IsFreshWaterDive(rec))
        A::TakeSummaryValue(acc.m_summaries[A::kFresh], consumption);
    if (IsSeaWaterDive(rec))
        A::TakeSummaryValue(acc.m_summaries[A::kSea], consumption);
    acc.Add(key, AirSample(rec, consumption));
    A::TakeSummaryValue(acc.m_summaries[A::kAll], consumption);
}

// Means in the rows, unset minima as 0, and the axis one above the largest consumption.
void FinishAir(CStatAccumulator& acc)
{
    using A = CStatAccumulator;
    acc.ComputeAverages();
    // Divisor 0 skips the scaling, as the figures are already in the shown unit.
    for (StatSummary& s : acc.m_summaries)
        A::FinishSummary(s, 0.0);
    const int step = A::Imperial() ? 1 : 10;
    // The axis follows the largest single dive, not the row means: 18.4 is rounded up from 19.
    acc.m_axisMax = float(RoundUpToStep(int(acc.m_summaries[A::kAll].maximum) + 1, step));
}

void ResetSummaries(CStatAccumulator& acc)
{
    for (StatSummary& s : acc.m_summaries)
        CStatAccumulator::ResetSummary(s);
}

} // namespace

CStatAirYearChart::CStatAirYearChart() { Collect(); }

void CStatAirYearChart::Collect()
{
    SetUpRows();
    ResetSummaries(*this);
    ForEachStatDive([this](const DiveRecord& rec) {
        int year = 0;
        int month = 0;
        StatDateOf(rec, year, month);
        const float consumption = StatConsumptionOf(rec);
        if (consumption != 0.0f && IsRowYear(year))
            TakeAir(*this, year, rec, consumption);
    });
    FinishAir(*this);
}

CStatAirMonthChart::CStatAirMonthChart() { Collect(); }

void CStatAirMonthChart::Collect()
{
    SetUpRows();
    ResetSummaries(*this);
    ForEachStatDive([this](const DiveRecord& rec) {
        const int key = RowOf(rec);
        const float consumption = StatConsumptionOf(rec);
        // Key 0 is no row: Add would drop it while the summaries still counted the dive.
        if (consumption != 0.0f && key != 0)
            TakeAir(*this, key, rec, consumption);
    });
    FinishAir(*this);
}
