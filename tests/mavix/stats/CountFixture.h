#pragma once
// Logbooks for the frequency lists and the forecast, built from dive fields in
// theLogbook, in a temporary folder, with the clock fixed by each test.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveRecord.h"
#include "mavix/core/Logbook.h"
#include "platform/base/Clock.h"
#include "platform/base/IniProfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace counttest {

constexpr unsigned kFresh = 0x40;
constexpr unsigned kSea = 0x80;

inline std::uint32_t DayOf(int day, int month, int year)
{
    return theDateUtil.ToDayNumber(day, month, year);
}

inline void Put(char* field, std::size_t size, const std::string& text)
{
    std::strncpy(field, text.c_str(), size - 1);
    field[size - 1] = '\0';
}

// A dive on the date (0: none) at a place and site with its partners text (DOS code page).
inline DiveRecord Dive(std::uint32_t date, const std::string& place = "",
                       const std::string& site = "", const std::string& partners = "",
                       unsigned typeBits = kSea)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.date = date == 0 ? 0xFFFFFFFFu : date;
    Put(rec.place, sizeof rec.place, place);
    Put(rec.site, sizeof rec.site, site);
    Put(rec.partners, sizeof rec.partners, partners);
    rec.diveTypeBits = static_cast<std::uint16_t>(typeBits);
    return rec;
}

class CountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setCurrentProfile(dir.filePath("Mavix.ini").toStdString());
        theSettings = CAppSettings();
        theLogbook.Reset();
        Today(15, 6, 2024);
    }
    void TearDown() override
    {
        theLogbook.Reset();
        platform::Clock::clearFixed();
        platform::setCurrentProfile("");
    }

    // Noon of the day, local time.
    static void Today(int day, int month, int year)
    {
        platform::Clock::setFixed(platform::fromLocalTime(year, month, day, 12));
    }

    // The dives in theLogbook as a load would put them, numbered from 1, the logbook
    // file in the temporary folder.
    void Fill(std::vector<DiveRecord> dives, const std::string& name = "Carnet.log")
    {
        for (std::size_t i = 0; i < dives.size(); ++i)
            dives[i].diveNumber = static_cast<std::int16_t>(i + 1);
        theLogbook.m_dives = std::move(dives);
        theLogbook.m_diveCount = static_cast<int>(theLogbook.m_dives.size());
        theLogbook.m_headerCount = static_cast<std::int16_t>(theLogbook.m_diveCount);
        theLogbook.m_currentDive = theLogbook.m_diveCount;
        theLogbook.m_logbookPath = Path(name);
        theLogbook.MakeCompanionPaths();
    }

    std::string Path(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir dir;
};

} // namespace counttest
