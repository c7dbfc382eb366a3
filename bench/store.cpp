// How the logbook store keeps up with a full logbook.
//
// Each figure is a ratio to the plain load of the same logbook, measured in this run:
//  - 1000 dives inserted one by one into a logbook of 31767 dives, which brings it to the
//    limit of 32767 dives (once as new dives after the last, once as a backlog dated
//    among the last thousand dives); a 32768th dive is then refused;
//  - the rebuild of the value lists for 32767 dives.
// The dives carry texts for every value list but no profile.

#include "mavix/core/AppSettings.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/Logbook.h"
#include "platform/base/LeArchive.h"

#include "BenchSupport.h"
#include "FullLogbook.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kInserted = 1000;
constexpr int kRepeats = 3;

// Dive i of a long logbook: two dives a day from 1 January 1990, texts from pools of
// plausible size.
DiveRecord MakeDive(int i, std::uint32_t firstDay)
{
    static const char* const kPartners[] = {"Anna", "Bob", "Carl", "Dora", "Emil", "Fanny",
                                            "Gus", "Hanna", "Ivo", "Jana", "Kurt", "Lena"};
    static const char* const kActivities[] = {"Grotte", "Bio", "Tauchschule", "Plongee profonde",
                                              "Nettoyage", ""};
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.date = firstDay + static_cast<std::uint32_t>(i / 2);
    rec.startTime = static_cast<std::int16_t>(i % 2 == 0 ? 600 : 900);
    rec.diveNumber = static_cast<std::int16_t>(i + 1);
    CopyText(rec.place, sizeof rec.place, "Place " + std::to_string(i % 300));
    CopyText(rec.site, sizeof rec.site, "Site " + std::to_string(i % 3000));
    CopyText(rec.partners, sizeof rec.partners,
             std::string(kPartners[i % 12]) + " & " + kPartners[(i / 12) % 12] + ", " +
                 kPartners[(i / 7) % 12]);
    CopyText(rec.activityText, sizeof rec.activityText, kActivities[i % 6]);
    CopyText(rec.suitModel, sizeof rec.suitModel, "Suit " + std::to_string(i % 20));
    rec.tankVolume = static_cast<std::int16_t>(1000 + 100 * (i % 6));
    rec.maxDepth = static_cast<std::int16_t>(1000 + i % 3000);
    rec.diveTime = static_cast<std::int16_t>(30 + i % 40);
    rec.airConsumption = i % 3 == 0 ? 0.0f : 15.0f + static_cast<float>(i % 10);
    return rec;
}

// The bytes of a *.log with `count` dives.
std::string LogbookFile(int count, std::uint32_t firstDay)
{
    return LogbookBytes(count, [firstDay](int i) { return MakeDive(i, firstDay); });
}

bool Load(CLogbook& book, const std::string& bytes)
{
    platform::LeReader ar(std::string(), bytes);
    return book.Load(ar);
}

// The best of kRepeats loads.
double LoadSeconds(CLogbook& book, const std::string& bytes)
{
    double best = 1e30;
    for (int r = 0; r < kRepeats; ++r) {
        bool ok = false;
        best = std::min(best, Seconds([&] { ok = Load(book, bytes); }));
        if (!ok) {
            std::printf("load failed: %s\n", book.RecordedMessages().lastMessage.c_str());
            std::exit(1);
        }
    }
    return best;
}

// The best of kRepeats runs of inserting kInserted dives into a freshly loaded logbook;
// diveOf gives the k-th dive to insert.
double InsertSeconds(CLogbook& book, const std::string& bytes,
                     const std::function<DiveRecord(int)>& diveOf)
{
    double best = 1e30;
    for (int r = 0; r < kRepeats; ++r) {
        Load(book, bytes);
        best = std::min(best, Seconds([&] {
            for (int k = 0; k < kInserted; ++k)
                book.InsertDive(diveOf(k));
        }));
    }
    return best;
}

} // namespace

int main()
{
    theSettings.m_metric = 1;
    const std::uint32_t firstDay = theDateUtil.ToDayNumber(1, 1, 1990);
    const int base = CLogbook::kMaxDives - kInserted;  // 31767

    auto book = std::make_unique<CLogbook>();
    book->Reset();

    // Inserting up to the limit.
    {
        const std::string bytes = LogbookFile(base, firstDay);
        const double load = LoadSeconds(*book, bytes);

        const double append = InsertSeconds(*book, bytes, [&](int k) {
            return MakeDive(base + k, firstDay);
        });
        const int reached = book->m_diveCount;
        const int messagesBefore = book->RecordedMessages().messageCount;
        const bool refused = !book->InsertDive(MakeDive(base + kInserted, firstDay)) &&
                             book->m_diveCount == reached &&
                             book->RecordedMessages().messageCount == messagesBefore + 1;

        // A backlog: each dive dated among the last thousand dives of the logbook.
        const double backlog = InsertSeconds(*book, bytes, [&](int k) {
            DiveRecord rec = MakeDive(base - kInserted + k, firstDay);
            rec.startTime = 1200;  // after both dives of its day
            return rec;
        });

        std::printf("logbook of %d dives (texts, no profiles), %d dives inserted one by one "
                    "up to the limit of %d dives\n",
                    base, kInserted, CLogbook::kMaxDives);
        Line("plain load of the " + std::to_string(base) + " dives", load, 0.0);
        Line(std::to_string(kInserted) + " new dives after the last", append, load);
        Line(std::to_string(kInserted) + " dives among the last " + std::to_string(kInserted),
             backlog, load);
        std::printf("  dives after inserting: %d; dive %d %s\n", reached, CLogbook::kMaxDives + 1,
                    refused ? "refused with a message" : "NOT refused");
    }

    // Rebuilding the value lists of a full logbook.
    {
        const std::string bytes = LogbookFile(CLogbook::kMaxDives, firstDay);
        const double load = LoadSeconds(*book, bytes);
        double rebuild = 1e30;
        for (int r = 0; r < kRepeats; ++r)
            rebuild = std::min(rebuild, Seconds([&] { book->RebuildLists(1); }));
        std::printf("logbook of %d dives: %d places, %d sites, %d partners in the value lists\n",
                    book->m_diveCount, thePlaces.GetCount(), theSites.GetCount(),
                    thePartners.GetCount());
        Line("plain load of the " + std::to_string(CLogbook::kMaxDives) + " dives", load, 0.0);
        Line("rebuild of the value lists", rebuild, load);
    }
    return 0;
}
