#pragma once
// Small logbooks for the statistics, built from dive fields in theLogbook, with the clock
// fixed at 15 June 2024 noon, fresh settings (metric units) and the vocabulary loaded.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveRecord.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "platform/base/Clock.h"
#include "platform/base/IniProfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace stattest {

constexpr unsigned kFresh = 0x40;
constexpr unsigned kSea = 0x80;

inline std::uint32_t Day(int day, int month, int year)
{
    return theDateUtil.ToDayNumber(day, month, year);
}

// A sea-water dive of 20.00 m, 40 minutes, 15.00 degC on the date, nothing else set.
inline DiveRecord Dive(std::uint32_t date, unsigned typeBits = kSea)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.date = date;
    rec.maxDepth = 2000;
    rec.diveTime = 40;
    rec.waterTemperature = 1500;
    rec.diveTypeBits = static_cast<std::uint16_t>(typeBits);
    return rec;
}

// Three dives with an air consumption, in this order: 30.0 l/min at sea in March 2022,
// 10.0 in fresh water in February 2024, 21.0 at sea in March 2024.
inline std::vector<DiveRecord> AirDives()
{
    DiveRecord sea2022 = Dive(Day(1, 3, 2022), kSea);
    sea2022.airConsumption = 30.0f;
    DiveRecord fresh = Dive(Day(1, 2, 2024), kFresh);
    fresh.airConsumption = 10.0f;
    DiveRecord sea = Dive(Day(1, 3, 2024), kSea);
    sea.airConsumption = 21.0f;
    return {sea2022, fresh, sea};
}

inline void SetText(char* field, std::size_t size, const std::string& text)
{
    std::strncpy(field, text.c_str(), size - 1);
    field[size - 1] = '\0';
}

class StatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setCurrentProfile(dir.filePath("Mavix.ini").toStdString());
        platform::Clock::setFixed(platform::fromLocalTime(2024, 6, 15, 12));
        theSettings = CAppSettings();
        DiveVocabulary::LoadStrings();
        theLogbook.Reset();
    }
    void TearDown() override
    {
        theLogbook.Reset();
        platform::Clock::clearFixed();
        platform::setCurrentProfile("");
    }

    // The dives in theLogbook as a load would put them, numbered from 1.
    void Fill(std::vector<DiveRecord> dives, const std::string& name = "Carnet.log")
    {
        for (std::size_t i = 0; i < dives.size(); ++i)
            dives[i].diveNumber = static_cast<std::int16_t>(i + 1);
        theLogbook.m_dives = std::move(dives);
        theLogbook.m_diveCount = static_cast<int>(theLogbook.m_dives.size());
        theLogbook.m_headerCount = static_cast<std::int16_t>(theLogbook.m_diveCount);
        theLogbook.m_currentDive = theLogbook.m_diveCount;
        theLogbook.m_logbookPath = dir.filePath(QString::fromStdString(name)).toStdString();
        theLogbook.MakeCompanionPaths();
    }

    QTemporaryDir dir;
};

} // namespace stattest
