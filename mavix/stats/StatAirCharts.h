#pragma once
// The mean air consumption per year and per month, for all dives, fresh water and sea
// water, with the overall mean, smallest and largest consumption. Rows and scrolling as
// the charts of dives per year and per month; they gather once, when they are made.

#include "mavix/stats/StatCountCharts.h"

// The sample of one dive's consumption (l/min, or cft/min in imperial units): all dives,
// and fresh and sea water by its bits; no chamber column.
StatBucket AirSample(const DiveRecord& rec, float consumption);

class CStatAirYearChart : public CStatYearRows {
public:
    CStatAirYearChart();
    void Collect();
};

class CStatAirMonthChart : public CStatMonthRows {
public:
    CStatAirMonthChart();
    void Collect();
};

// The consumption of a dive in the units shown; 0 when it has none.
float StatConsumptionOf(const DiveRecord& rec);
