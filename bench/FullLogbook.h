/*
 * Builds the logbooks the benchmarks measure, in two forms: the bytes of a *.log, written through
 * a CLogbook's own header and dive writers, and a CLogbook filled in place with
 * CLogbook::kMaxDives records. Both begin with Reset and set m_headerCount themselves. In fill
 * each value is fixed or computed from the dive's index, so repeated runs work on the same data.
 */
#pragma once
// The full logbook of the benchmarks: 32767 dives, each with a full profile and the fields
// of its *.add block.
#include "mavix/core/Logbook.h"
#include "platform/base/LeArchive.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// The bytes of a *.log of count dives, dive i made by makeDive(i).
inline std::string LogbookBytes(int count, const std::function<DiveRecord(int i)>& makeDive)
{
    auto builder = std::make_unique<CLogbook>();
    builder->Reset();
    builder->m_headerCount = static_cast<std::int16_t>(count);
    builder->m_version = CLogbook::kVersion;
    platform::LeWriter ar;
    builder->WriteHeader(ar);
    for (int i = 0; i < count; ++i)
        builder->WriteDive(ar, makeDive(i));
    return ar.buffer();
}

inline void fill(CLogbook& book)
{
    book.Reset();
    book.m_dives.resize(CLogbook::kMaxDives);
    for (int i = 0; i < CLogbook::kMaxDives; ++i) {
        DiveRecord& r = book.m_dives[static_cast<std::size_t>(i)];
        CLogbook::InitDive(r);
        // Three dives share a date, at 480, 660 and 840, so the records ascend in time: index 4
        // gets date 140001 and start time 660.
        r.date = 140000 + static_cast<std::uint32_t>(i / 3);
        r.startTime = static_cast<std::int16_t>(480 + (i % 3) * 180);
        std::snprintf(r.place, sizeof r.place, "Lieu %d", i % 50);
        std::snprintf(r.site, sizeof r.site, "Site num\x82ro %d", i % 400);
        std::snprintf(r.partners, sizeof r.partners, "Ana & Bob, Carl");
        // The literal is split after \x82 because a hex escape takes in every hex digit that
        // follows, and the e would become part of it.
        std::snprintf(r.notes1, sizeof r.notes1, "Plong\x82" "e %d, bonne visibilit\x82", i);
        std::snprintf(r.notes2, sizeof r.notes2, "Suite %d", i);
        std::snprintf(r.suitModel, sizeof r.suitModel, "Semi 7mm");
        // The last index, 32766, gives 32767, the largest value a std::int16_t holds.
        r.diveNumber = static_cast<std::int16_t>(i + 1);
        r.tankVolume = 1200;
        r.pressureUsed = 15000;
        r.maxDepth = 3000;
        r.diveTime = 45;
        r.computerType = 68;
        r.rawLength = 17 + DiveRecord::kRawDataSize;
        r.rawLayout = DiveRecord::kLayoutPlain;
        for (int b = 0; b < DiveRecord::kRawDataSize; ++b)
            r.rawData[b] = static_cast<std::uint8_t>((b * 7 + i) & 0x7F);
        r.weights = 600;
    }
    book.m_diveCount = CLogbook::kMaxDives;
    book.m_headerCount = CLogbook::kMaxDives;
}
