#pragma once
// Logbooks for the frequency lists and the forecast: the statistics' fixture
// (tests/mavix/stats/StatFixture.h) with dives that carry a place, a site and partners,
// and a clock each test may set to its own day.

#include "tests/mavix/stats/StatFixture.h"

#include <string>

namespace counttest {

using stattest::kFresh;
using stattest::kSea;

inline std::uint32_t DayOf(int day, int month, int year) { return stattest::Day(day, month, year); }

// A dive on the date (0: none) at a place and site with its partners text (DOS code page).
inline DiveRecord Dive(std::uint32_t date, const std::string& place = "",
                       const std::string& site = "", const std::string& partners = "",
                       unsigned typeBits = kSea)
{
    DiveRecord rec = stattest::Dive(date == 0 ? 0xFFFFFFFFu : date, typeBits);
    stattest::SetText(rec.place, sizeof rec.place, place);
    stattest::SetText(rec.site, sizeof rec.site, site);
    stattest::SetText(rec.partners, sizeof rec.partners, partners);
    return rec;
}

class CountTest : public stattest::StatTest {
protected:
    // Noon of the day, local time.
    static void Today(int day, int month, int year)
    {
        platform::Clock::setFixed(platform::fromLocalTime(year, month, day, 12));
    }

    std::string Path(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
};

} // namespace counttest
