// KOVENWIN receives a full transfer reply (32768 bytes of dive entries) into a logbook
// that then holds 32767 dives: every entry is checked against the stamps already there,
// added and numbered, and the logbook is sorted. Measured against opening that logbook
// from its file in the same run. Prints "transfer / load = X.XX".
#include "BenchSupport.h"

#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/core/DiveDump.h"
#include "platform/base/Clock.h"
#include "tests/kovenwin/boxpeer/BoxFrames.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kIdentity = 0x0A1B2C;
constexpr std::int32_t kClock = 2000000000;

// The entries that fill a reply: headers without profiles, one a quarter-hour apart.
std::vector<boxpeer::DiveEntry> fullReplyEntries()
{
    std::vector<boxpeer::DiveEntry> entries;
    const std::size_t room = 32768 - 3 - 4 - 1;
    for (std::size_t i = 0; (i + 1) * 18 <= room; ++i) {
        boxpeer::DiveEntry e;
        e.identity = kIdentity;
        e.stamp = kClock - static_cast<std::int32_t>((i + 1) * 1800);
        entries.push_back(e);
    }
    return entries;
}

// Computer dives a day apart, older than every entry of the reply, in reverse date order.
std::unique_ptr<TDiveCollection> logbookOf(int count)
{
    auto book = std::make_unique<TDiveCollection>();
    book->Identity = kIdentity;
    for (int i = 0; i < count; ++i) {
        auto d = std::make_unique<TDiveRec>();
        const int k = count - 1 - i;
        d->Date = 110000 + k;
        d->Time = 600;
        d->Location.set("Z\xFCrichsee");
        d->Site.set("Tauchplatz " + std::to_string(k % 400));
        d->MaxDepth = static_cast<std::int16_t>(800 + (k * 37) % 5000);
        d->DiveTime = 42;
        d->Number = static_cast<std::int16_t>(i + 1);
        d->Stamp = 1000 + k;
        d->ComputerType = 0x44;
        d->Profile.assign(22 + 7 * 14, static_cast<std::uint8_t>(k & 0x7F));
        book->Add(std::move(d));
    }
    return book;
}

} // namespace

int main()
{
    platform::Clock::setFixed(platform::fromLocalTime(2024, 3, 10, 16, 0, 0));
    const boxpeer::Bytes reply = boxpeer::DiveReply(kClock, fullReplyEntries());
    const int entries = static_cast<int>(fullReplyEntries().size());
    const int logged = TDiveCollection::kMaxDives - entries;

    const fs::path dir = fs::temp_directory_path() / ("bench-kovenwin-transfer-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "Full.LOG").string();
    if (!logbookOf(logged)->SaveToFile(path, nullptr, true)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    constexpr int kRounds = 5;
    double load = 1e9;
    double transfer = 1e9;
    int added = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::unique_ptr<TDiveCollection> book;
        load = std::min(load, Seconds([&] { book = TDiveCollection::LoadFromFile(path, true); }));
        if (!book || book->Count() != logged) {
            std::fprintf(stderr, "the logbook did not open\n");
            return 1;
        }
        transfer = std::min(transfer, Seconds([&] {
                                const TDecodeOutcome out =
                                    DecodeDiveReply(reply.data(), reply.size(), book->Last()->Stamp, *book, {});
                                added = out.added;
                                book->SortByDate();
                            }));
        if (book->Count() != TDiveCollection::kMaxDives) {
            std::fprintf(stderr, "the reply's dives did not join: %d\n", book->Count());
            return 1;
        }
    }
    fs::remove_all(dir);

    std::printf("reply of %zu bytes with %d dives into a logbook of %d dives: %d added\n", reply.size(), entries,
                logged, added);
    Line("load the logbook", load, 0);
    Line("decode, check stamps, add and sort", transfer, load);
    std::printf("transfer / load = %.2f\n", transfer / load);
    return 0;
}
