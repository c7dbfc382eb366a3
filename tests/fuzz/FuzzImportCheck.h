#pragma once
// What every dive an import or a profile tool builds must hold, checked by the fuzz
// targets: a record within its limits that a logbook writes and reads back unchanged.

#include "mavix/core/Logbook.h"
#include "mavix/tools/RawProfile.h"
#include "platform/base/LeArchive.h"

#include <cstdlib>
#include <string>

// The logbook as its *.log holds it.
inline std::string WriteAll(const CLogbook& book)
{
    platform::LeWriter w;
    book.WriteHeader(w);
    for (int i = 0; i < book.m_headerCount; ++i)
        book.WriteDive(w, book.m_dives[static_cast<std::size_t>(i)]);
    return w.buffer();
}

// The record's samples and raw length within their limits, nothing beyond the stored
// raw bytes.
inline void CheckRecord(const DiveRecord& rec)
{
    if (rec.sampleCount < 0 || rec.sampleCount > DiveRecord::kMaxSamples)
        std::abort();
    if (rec.rawLength == 0)
        return;
    const RawLayout layout = RawLayout::Of(rec);
    if (rec.rawLength < layout.overhead || rec.rawLength > layout.overhead + DiveRecord::kRawDataSize)
        std::abort();
    for (int i = layout.StoredBytes(rec.rawLength); i < DiveRecord::kRawDataSize; ++i)
        if (rec.rawData[i] != 0)
            std::abort();
}

// Every dive of theLogbook within its limits, and its *.log read back the same.
inline void CheckRoundTrip()
{
    for (int i = 0; i < theLogbook.m_diveCount; ++i)
        CheckRecord(theLogbook.m_dives[static_cast<std::size_t>(i)]);
    const std::string first = WriteAll(theLogbook);
    CLogbook again;
    platform::LeReader back("", first);
    if (!again.Load(back))
        std::abort();
    for (int i = 0; i < again.m_diveCount; ++i)
        CheckRecord(again.m_dives[static_cast<std::size_t>(i)]);
    if (WriteAll(again) != first)
        std::abort();
}

inline void CheckImportedDive(const DiveRecord& rec)
{
    CheckRecord(rec);
    theLogbook.Reset();
    if (!theLogbook.InsertDive(rec))
        std::abort();
    CheckRoundTrip();
}
