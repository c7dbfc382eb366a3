/*
 * Tests built on this class work on the process-wide theSettings, theLogbook and
 * UseActivityAbbreviations, so SetUp saves the settings it changes and TearDown puts them back.
 * The logbook is emptied on both sides of a test, while the loaded vocabulary stays in place
 * afterwards. A test can take a record from Cleared, fill its texts with SetText and hand it to
 * AddDive.
 */
#pragma once
// Shared set-up of the dive-field tests: the vocabulary loaded, the units and the mode
// chosen per test, an empty logbook, and helpers that put dives into it.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class FieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DiveVocabulary::LoadStrings();
        m_savedMetric = theSettings.m_metric;
        m_savedAdvanced = theSettings.m_advanced;
        m_savedAbbreviations = UseActivityAbbreviations;
        SetMetric(true);
        SetAdvanced(false);
        UseActivityAbbreviations = 0;
        ClearLogbook();
    }

    void TearDown() override
    {
        theSettings.m_metric = m_savedMetric;
        theSettings.m_advanced = m_savedAdvanced;
        UseActivityAbbreviations = m_savedAbbreviations;
        ClearLogbook();
    }

    static void SetMetric(bool metric) { theSettings.m_metric = metric ? 1 : 0; }
    static void SetAdvanced(bool advanced) { theSettings.m_advanced = advanced ? 1 : 0; }

    static DiveRecord Cleared()
    {
        DiveRecord rec;
        CLogbook::InitDive(rec);
        return rec;
    }

    static void ClearLogbook()
    {
        theLogbook.m_dives.assign(1, Cleared());
        theLogbook.m_diveCount = 0;
        theLogbook.m_meanConsumption = 0.0f;
    }

    // Appends a dive to theLogbook and returns its number.
    static int AddDive(const DiveRecord& rec)
    {
        // An empty logbook still holds one cleared record while m_diveCount is 0. It has to go
        // before the first push_back, or the first dive would become number 2.
        if (theLogbook.m_diveCount == 0)
            theLogbook.m_dives.clear();
        theLogbook.m_dives.push_back(rec);
        theLogbook.m_diveCount = static_cast<int>(theLogbook.m_dives.size());
        return theLogbook.m_diveCount;
    }

    template <std::size_t N>
    static void SetText(char (&field)[N], const std::string& text)
    {
        std::memset(field, 0, N);
        // Copies at most N - 1 bytes so that the zeroed last byte ends the text: abcdef in a
        // char[5] becomes abcd.
        std::memcpy(field, text.data(), std::min(text.size(), N - 1));
    }

    CDiveFields m_fields;

private:
    int m_savedMetric = 1;
    int m_savedAdvanced = 1;
    int m_savedAbbreviations = 0;
};
