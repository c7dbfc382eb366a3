// The statistics over arbitrary dives: a logbook read from the bytes is gathered by every
// chart, in all-dives and in year mode, with every value kind and selector, and the rows
// written as the windows show them. The first byte picks the units, the second the year
// mode and the selector; the rest is the *.log. A chart of counts never counts a dive
// twice, and the suit models never hold more dives than the suit rows.
#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/stats/StatAirCharts.h"
#include "mavix/stats/StatCountCharts.h"
#include "mavix/stats/StatValueCharts.h"
#include "platform/base/LeArchive.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The dives counted in the rows with keys first ... last; the texts of the last 24 rows, as
// a window shows them.
float Counted(CStatAccumulator& chart, int first, int last)
{
    float sum = 0.0f;
    for (const StatBucket& b : chart.m_buckets)
        if (b.key >= first && b.key <= last)
            sum += b.value[0];
    for (int key = std::max(first, last - 23); key <= last; ++key) {
        chart.CountRowTexts(key);
        chart.ValueRowTexts(key);
    }
    return sum;
}

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = [] {
        DiveVocabulary::LoadStrings();
        return true;
    }();
    (void)loaded;
    if (size < 2)
        return 0;
    theSettings.m_metric = data[0] & 1;
    const int yearMode = data[1] & 1;
    const int selector = (data[1] >> 1) % 3;
    theLogbook.Reset();
    platform::LeReader ar("", std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
    if (!theLogbook.Load(ar))
        return 0;
    const float dives = float(theLogbook.m_diveCount);

    CStatYearChart years;
    Check(Counted(years, years.m_chartFirstYear, years.m_lastYear) <= dives);
    CStatMonthChart months;
    Check(Counted(months, 1, months.m_monthCount) <= dives);
    CStatAirYearChart airYears;
    Counted(airYears, airYears.m_chartFirstYear, airYears.m_lastYear);
    CStatAirMonthChart airMonths;
    Counted(airMonths, 1, airMonths.m_monthCount);

    for (auto band : {CStatBandChart::Band::Depth, CStatBandChart::Band::Duration,
                      CStatBandChart::Band::Temperature}) {
        CStatBandChart chart(band);
        chart.m_yearMode = yearMode;
        for (int source : {0, 1}) {
            chart.m_depthSource = source;
            chart.Collect();
            Check(Counted(chart, 1, chart.BandCount()) <= dives);
            for (const StatSummary& s : chart.m_summaries)
                CStatAccumulator::FormatSummary(s, 2, 2);
        }
    }

    CStatSuitChart suits;
    CStatWeatherChart weather;
    CStatDiveTypeChart types;
    CStatActivityChart activities;
    for (CStatValueChart* chart :
         std::initializer_list<CStatValueChart*>{&suits, &weather, &types, &activities}) {
        chart->m_yearMode = yearMode;
        chart->m_selector = selector;
        for (int kind = 0; kind <= CStatAccumulator::kAir; ++kind) {
            chart->CollectKind(kind);
            Counted(*chart, 1, chart->Rows());
        }
    }
    suits.CollectKind(CStatAccumulator::kCount);
    int models = 0;
    for (const SuitModelEntry& e : suits.m_models)
        models += e.count;
    Check(float(models) <= Counted(suits, 1, CStatSuitChart::kRows));
    suits.SortModels(CStatSuitChart::kSortDives);
    suits.SortModels(CStatSuitChart::kSortModel);
    return 0;
}
