#pragma once
// A logbook built in memory for the store tests, and an observer that records what the
// store asked of the main view.

#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveRecord.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookObserver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct RecordingObserver : CLogbookObserver {
    void MarkDocumentModified() override { ++documentModified; }
    void RequestViewUpdate() override { ++viewUpdates; }
    void SetPendingLineUpdate(int dive) override { pendingLine = dive; }
    void PostViewPaint() override { ++paints; }

    int documentModified = 0;
    int viewUpdates = 0;
    int pendingLine = 0;
    int paints = 0;
};

inline std::uint32_t Day(int day, int month, int year)
{
    return theDateUtil.ToDayNumber(day, month, year);
}

inline void CopyText(char* field, std::size_t size, const std::string& text)
{
    std::strncpy(field, text.c_str(), size - 1);
    field[size - 1] = '\0';
}

// A cleared dive with the given date (kNoDate for none), start time and number.
inline DiveRecord MakeDive(std::uint32_t date, int startTime = 600, int number = 0)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.date = date;
    rec.startTime = static_cast<std::int16_t>(startTime);
    rec.diveNumber = static_cast<std::int16_t>(number);
    return rec;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book = std::make_unique<CLogbook>();
        book->Reset();
        book->SetObserver(&observer);
    }

    // Puts dives straight into the logbook, as a load would, and forgets the signals.
    void Fill(const std::vector<DiveRecord>& dives)
    {
        book->m_dives = dives;
        book->m_diveCount = static_cast<int>(dives.size());
        book->m_headerCount = static_cast<std::int16_t>(dives.size());
        book->m_currentDive = book->m_diveCount;
        if (!dives.empty())
            book->m_firstDiveNumber = dives.front().diveNumber;
        book->m_modified = 0;
        observer = RecordingObserver{};
    }

    // Dives numbered first, first + 1, ... on consecutive days from 1 June 2020.
    void FillNumbered(int count, int first)
    {
        std::vector<DiveRecord> dives;
        for (int i = 0; i < count; ++i)
            dives.push_back(MakeDive(Day(1 + i, 6, 2020), 600, first + i));
        Fill(dives);
    }

    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (int n = 1; n <= book->m_diveCount; ++n)
            numbers.push_back(book->GetDiveNumber(n));
        return numbers;
    }

    std::vector<std::uint32_t> Dates() const
    {
        std::vector<std::uint32_t> dates;
        for (int n = 1; n <= book->m_diveCount; ++n)
            dates.push_back(book->m_dives[static_cast<std::size_t>(n - 1)].date);
        return dates;
    }

    const DiveRecord& At(int n) const { return book->m_dives[static_cast<std::size_t>(n - 1)]; }

    std::unique_ptr<CLogbook> book;
    RecordingObserver observer;
};
