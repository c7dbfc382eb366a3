#pragma once
// Dives with raw profiles made by code, in theLogbook, for the merge and split tests; and
// the logbook saved and loaded again.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "mavix/tools/RawProfile.h"
#include "platform/base/IniProfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

enum : int { kAirType = 68, kNitroxType = 244, kOxygenType = 164 };

inline std::uint32_t Day(int d, int m, int y) { return theDateUtil.ToDayNumber(d, m, y); }

// A dive of the given type whose raw profile holds `minutes` rows with the depths of
// depthOf (metres, positive, by sample 1, 2, ...), level bytes 0x20, and `partial` bytes
// of a further row (depth bytes of 3 m). Decoded as a load decodes it.
inline DiveRecord RawDive(int number, int minutes, const std::function<float(int)>& depthOf,
                          int type = kAirType, int partial = 0)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.diveNumber = static_cast<std::int16_t>(number);
    rec.date = Day(5, 6, 2007);
    rec.startTime = 600;
    rec.surfaceInterval = 60;
    rec.computerType = static_cast<std::uint8_t>(type);
    rec.rawHeader[0] = 1;  // a computer's profile
    rec.tankVolume = 1200;
    rec.pressureUsed = 15000;
    rec.diveTime = static_cast<std::int16_t>(minutes);
    const RawLayout layout = RawLayout::Of(rec);
    WriteRawPrefix(rec);
    float deepest = 0;
    for (int r = 0; r < minutes; ++r) {
        float depths[3];
        for (int k = 0; k < 3; ++k) {
            depths[k] = depthOf(3 * r + k + 1);
            deepest = std::max(deepest, depths[k]);
        }
        WriteRawRow(rec, layout, r, depths, 0, 0x20);
    }
    const int rows = layout.RowOffset(minutes);
    for (int i = 0; i < partial; ++i)
        rec.rawData[rows + i] = i % 2 == 0 ? 0x04 : 0xC0;
    SetStoredRawBytes(rec, layout, rows + partial);
    rec.maxDepth = static_cast<std::int16_t>(deepest * 100);
    theLogbook.DecodeProfile(rec, type == kOxygenType);
    return rec;
}

// Down to `bottom` in two minutes, along it, and up in the last two minutes to 0.
inline std::function<float(int)> Square(int minutes, float bottom)
{
    return [=](int k) {
        const int last = 3 * minutes;
        if (k <= 6)
            return bottom * static_cast<float>(k) / 6;
        if (k >= last - 6)
            return std::max(0.0f, bottom * static_cast<float>(last - k) / 6);
        return bottom;
    };
}

class RawDiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setCurrentProfile(dir.filePath("Mavix.ini").toStdString());
        theSettings = CAppSettings();
        theSettings.m_advanced = 0;
        DiveVocabulary::LoadStrings();
        theLogbook.Reset();
        theLogbook.SetMessages(nullptr);
        Messages() = CRecordedMessages();
        Messages().answer = true;
    }
    void TearDown() override
    {
        theLogbook.Reset();
        platform::setCurrentProfile("");
    }

    static CRecordedMessages& Messages() { return theLogbook.RecordedMessages(); }

    // Puts the dives into theLogbook as a load would.
    static void Fill(std::vector<DiveRecord> dives)
    {
        theLogbook.m_diveCount = static_cast<int>(dives.size());
        theLogbook.m_headerCount = static_cast<std::int16_t>(dives.size());
        theLogbook.m_dives = std::move(dives);
        theLogbook.m_currentDive = 1;
        theLogbook.RebuildLists(1);
        theLogbook.m_modified = 0;
    }

    // Saves the logbook and loads it again.
    void Reload()
    {
        const std::string path = dir.filePath("carnet.log").toStdString();
        ASSERT_TRUE(theLogbookIo.SaveToPath(path));
        ASSERT_TRUE(theLogbookIo.LoadFromPath(path));
    }

    static std::vector<int> Numbers()
    {
        std::vector<int> numbers;
        for (int n = 1; n <= theLogbook.m_diveCount; ++n)
            numbers.push_back(theLogbook.GetDiveNumber(n));
        return numbers;
    }

    static const DiveRecord& Dive(int n) { return theLogbook.m_dives[static_cast<std::size_t>(n - 1)]; }

    static std::vector<float> Depths(const DiveRecord& rec, int from, int to)
    {
        std::vector<float> out;
        for (int k = from; k <= to; ++k)
            out.push_back(rec.samples[k].depth);
        return out;
    }

    QTemporaryDir dir;
};
