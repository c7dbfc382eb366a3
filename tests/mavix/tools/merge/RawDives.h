/*
 * Puts dives straight into the global theLogbook and gives tests the means to look at the result.
 * SetUp points the current profile at a temporary directory and resets settings, logbook and
 * recorded messages, so a test does not inherit dives or answers from the one before. A test
 * builds records with RawDive, hands them to Fill, runs the code under test and reads back through
 * the static helpers. Reload sends the logbook through a file in that directory, so later checks
 * see what a save and a load keep.
 */
#pragma once
// A logbook of dives with raw profiles (RawDiveBuilder.h) in theLogbook, for the merge,
// split and manual dive tests; and the logbook saved and loaded again.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "platform/base/IniProfile.h"
#include "tests/mavix/tools/merge/RawDiveBuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

inline std::uint32_t Day(int d, int m, int y) { return theDateUtil.ToDayNumber(d, m, y); }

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
        // Both counts are taken before the move below empties the vector.
        theLogbook.m_diveCount = static_cast<int>(dives.size());
        theLogbook.m_headerCount = static_cast<std::int16_t>(dives.size());
        theLogbook.m_dives = std::move(dives);
        theLogbook.m_currentDive = 1;
        theLogbook.RebuildLists(1);
        // Cleared last, so that IsModified reports what the test does after Fill.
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

    // Dives count from 1, the vector from 0.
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
