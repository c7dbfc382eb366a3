// KOVENWIN with a full logbook: 32767 dives with texts and profiles, stored in reverse date
// order, so that opening has to sort all of them. Opening (reading, checking, building the
// dives, sorting and numbering), the statistics over every dive and a selection by every
// criterion are each measured against reading the same file's bytes.
// Prints "open / read = X.XX", "statistics / read = X.XX" and "selection / read = X.XX".
#include "BenchSupport.h"
#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/core/DiveSets.h"
#include "platform/base/FileIo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {


// Each dive is moved into the collection, and the caller owns the finished book. The values come
// from the loop index alone, so every run saves the same logbook.
std::unique_ptr<TDiveCollection> reversedLogbook()
{
    auto book = std::make_unique<TDiveCollection>();
    const int n = TDiveCollection::kMaxDives;
    for (int i = 0; i < n; ++i) {
        auto d = std::make_unique<TDiveRec>();
        // k is the dive's rank by date, from n - 1 at i = 0 down to 0 for the oldest, and the
        // varying fields follow it. Date and Time place three dives on a day: k = 4 falls on
        // 140001 at 660.
        const int k = n - 1 - i;  // the newest dive first
        d->Date = 140000 + k / 3;
        d->Time = static_cast<std::int16_t>(480 + (k % 3) * 180);
        d->Location.set("Z\xFCrichsee " + std::to_string(k % 50));
        d->Site.set("Tauchplatz " + std::to_string(k % 400));
        // The first dive of each date has no interval before it, so it gets kEmpty; the other two
        // get 120.
        d->Interval = k % 3 == 0 ? TDiveRec::kEmpty : 120;
        d->AirTemp = 2000;
        d->TankVolume = 1200;
        // The multiplication scatters the depths over 800 to 5799 instead of letting them rise
        // with the date: k = 100 gives 800 + 3700 = 4500.
        d->MaxDepth = static_cast<std::int16_t>(800 + (k * 37) % 5000);
        d->DiveTime = static_cast<std::int16_t>(30 + k % 40);
        d->MinTemp = 1200;
        d->AirUsed = 15000;
        // Each dive gets one of 0x04 and 0x08, one of 0x80 and 0x40, and 0x100 when k is a
        // multiple of 7: k = 0 gives 0x148 and k = 1 gives 0x84.
        d->DiveType = static_cast<std::uint16_t>((k % 2 ? 0x04 : 0x08) | (k % 5 ? 0x80 : 0x40) | (k % 7 ? 0 : 0x100));
        d->Activity = static_cast<std::uint16_t>(1u << (k % 12));
        d->OtherActivity.set(k % 10 == 0 ? "Wrack Lugano" : "");
        d->Buddy.set("Anna & Beat");
        d->Remarks.set("Tauchgang " + std::to_string(k) + ", gute Sicht.");
        // This equals k + 1, so the numbers already follow the dates although the dives are stored
        // backwards.
        d->Number = static_cast<std::int16_t>(n - i);
        d->Stamp = 1000 + k;
        d->ComputerType = 0x44;
        // The length grows with DiveTime, which runs from 30 to 69, so profiles take from 232 to
        // 505 bytes.
        d->Profile.assign(17 + 5 + 7 * d->DiveTime, static_cast<std::uint8_t>(k & 0x7F));
        book->Add(std::move(d));
    }
    return book;
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("bench-kovenwin-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "Reversed.LOG").string();
    if (!reversedLogbook()->SaveToFile(path, nullptr, true)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    constexpr int kRounds = 5;
    std::size_t bytes = 0;
    const double read = Best(kRounds, [&] {
        std::string file;
        platform::readWholeFile(path, file);
        bytes = file.size();
    });
    std::unique_ptr<TDiveCollection> book;
    // Each round's assignment also frees the book of the round before, within the measured time.
    // The last book stays for the statistics and the selection.
    const double open = Best(kRounds, [&] { book = TDiveCollection::LoadFromFile(path, true); });
    // The oldest date, 140000, was stored at the end of the file, so finding it at index 0 shows
    // that opening sorted the dives.
    if (!book || book->Count() != TDiveCollection::kMaxDives || book->Items(0)->Date != 140000) {
        std::fprintf(stderr, "the logbook did not open in date order\n");
        return 1;
    }

    long long counted = 0;
    const double statistics = Best(kRounds, [&] {
        const TStatisticCounts s = ComputeStatistic(*book, nullptr, false);
        // The sum is printed at the end, which gives the measured work a result that is used.
        counted = s.N + s.Deco + s.Depth[2];
    });

    TSelectCriteria criteria;
    // The dates in the book run from 140000 to 150922, so this range leaves out dives at both
    // ends.
    criteria.DateFrom = 140000 + 1000;
    criteria.DateTo = 140000 + 9000;
    criteria.EnableDepth = true;
    criteria.DepthFrom = 1000;
    criteria.DepthTo = 3000;
    criteria.TypeFlags = 0x0048;
    criteria.ActivityMask = 0;
    // Every tenth dive carries "Wrack Lugano" as its other activity; the rest have an empty text
    // there.
    criteria.OtherText = "Wrack";
    std::size_t marked = 0;
    const double selection = Best(kRounds, [&] {
        const std::vector<bool> rows = SelectDives(*book, criteria);
        marked = static_cast<std::size_t>(std::count(rows.begin(), rows.end(), true));
    });
    fs::remove_all(dir);

    std::printf("logbook of %d dives in reverse date order: %.1f MB; %lld counted, %zu selected\n",
                TDiveCollection::kMaxDives, static_cast<double>(bytes) / 1e6, counted, marked);
    std::printf("read %.4f s, open %.4f s, statistics %.4f s, selection %.4f s\n", read, open, statistics, selection);
    std::printf("open / read = %.2f\n", open / read);
    std::printf("statistics / read = %.2f\n", statistics / read);
    std::printf("selection / read = %.2f\n", selection / read);
    return 0;
}
