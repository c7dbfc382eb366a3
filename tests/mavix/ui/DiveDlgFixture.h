#pragma once
// Dives stated as fields in theLogbook, a private INI profile, the vocabulary and the
// computer types as at start-up, for the tests of the dive edit, alarm, new-dive and
// options dialogs.

#include "mavix/core/AppSettings.h"
#include "mavix/core/ComputerTypes.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveRecord.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/ui/DiveEditDlg.h"
#include "platform/base/IniProfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline void CopyText(char* field, std::size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::strncpy(field, text.c_str(), size - 1);
}

// A dive entered by hand, with values that show rounded in both unit systems.
inline DiveRecord HandDive(int number, int day, const std::string& place = "Marseille",
                           const std::string& site = "Planier")
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.diveNumber = static_cast<std::int16_t>(number);
    rec.date = theDateUtil.ToDayNumber(day, 6, 2007);
    rec.startTime = 615;
    CopyText(rec.place, sizeof rec.place, place);
    CopyText(rec.site, sizeof rec.site, site);
    rec.maxDepth = 3234;          // 32.3 m, 106 ft
    rec.diveTime = 42;
    rec.surfaceInterval = 95;
    rec.airTemperature = 2137;    // 21.4 °C, 70 °F
    rec.waterTemperature = 1456;  // 14.6 °C
    rec.tankVolume = 1234;        // 12.3 l
    rec.pressureUsed = 15055;     // 151 bar
    rec.tankStartPressure = 20049;
    rec.visibility = 1230;        // 12 m
    rec.weights = 645;            // 6.5 kg
    rec.weather = 2;
    rec.suit = 4;
    rec.tankMaterial = 1;
    CopyText(rec.partners, sizeof rec.partners, "Paul");
    CopyText(rec.notes1, sizeof rec.notes1, "Belle plong\x82" "e");
    CopyText(rec.suitModel, sizeof rec.suitModel, "Semi 7mm");
    return rec;
}

// A dive downloaded from a computer of code 31, with its raw profile.
inline DiveRecord ComputerDive(int number, int day)
{
    DiveRecord rec = HandDive(number, day);
    rec.computerType = 31;
    rec.rawLength = 40;
    rec.rawHeader[0] = 1;  // not the hand-made signature
    return rec;
}

class DiveDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setCurrentProfile(dir.filePath("Mavix.ini").toStdString());
        theSettings = CAppSettings();
        theSettings.m_advanced = 0;
        theSettings.m_metric = 1;
        DiveVocabulary::LoadStrings();
        theComputerTypes = CComputerTypes();
        theLogbook.Reset();
        FreeDataEntry = 0;
        UseActivityAbbreviations = 0;
    }
    void TearDown() override
    {
        theLogbook.Reset();
        theSettings = CAppSettings();
        FreeDataEntry = 0;
        UseActivityAbbreviations = 0;
        platform::setCurrentProfile("");
    }

    // Puts the dives into theLogbook as a load would; the last dive is current.
    static void Fill(const std::vector<DiveRecord>& dives)
    {
        theLogbook.m_dives = dives;
        theLogbook.m_diveCount = static_cast<int>(dives.size());
        theLogbook.m_headerCount = static_cast<std::int16_t>(dives.size());
        theLogbook.m_currentDive = theLogbook.m_diveCount;
        theLogbook.RebuildLists(1);
        theLogbook.m_modified = 0;
    }

    QTemporaryDir dir;
};
