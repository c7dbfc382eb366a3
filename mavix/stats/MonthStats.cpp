/*
 * Sorts the dated dives of the logbook into twelve calendar months, whatever their year, and
 * derives the bar scale from the fullest month. Each run starts from zero, so Collect can be
 * repeated.
 */
#include "mavix/stats/MonthStats.h"

#include "mavix/core/AxisStep.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveRecord.h"
#include "mavix/core/Logbook.h"

#include <algorithm>
#include <memory>

namespace {

constexpr unsigned kFreshWater = 1u << 6;
constexpr unsigned kSeaWater = 1u << 7;

} // namespace

void CMonthStats::Collect()
{
    std::fill(std::begin(m_total), std::end(m_total), 0);
    std::fill(std::begin(m_fresh), std::end(m_fresh), 0);
    std::fill(std::begin(m_sea), std::end(m_sea), 0);
    std::fill(std::begin(m_chamber), std::end(m_chamber), 0);
    const auto rec = std::make_unique<DiveRecord>();
    for (int n = 1; n <= theLogbook.m_diveCount; ++n) {
        theLogbook.GetDive(*rec, n);
        int day = 0;
        int month = 0;
        int year = 0;
        theDateUtil.SplitDayNumber(day, month, year, rec->date);
        // A dive without a usable date is left out of all four counts.
        if (month < 1 || month > 12 || year == 0)
            continue;
        const int m = month - 1;
        ++m_total[m];
        // A dive marked both ways counts as fresh and as sea water.
        if (rec->diveTypeBits & kFreshWater)
            ++m_fresh[m];
        if (rec->diveTypeBits & kSeaWater)
            ++m_sea[m];
        // Neither water bit set means chamber. Because of dives marked both ways, the three parts
        // can add up to more than the month's total.
        if (!(rec->diveTypeBits & (kFreshWater | kSeaWater)))
            ++m_chamber[m];
    }
    m_scaleMax = static_cast<float>(RoundUpToStep(*std::max_element(std::begin(m_total), std::end(m_total)), 10));
}
