// Merge and split over a logbook the reader accepts: the first two dives are each merged
// with the next, and cut at every minute of their profiles (0 and one past the end
// included), each time on the logbook as loaded. Every result keeps its dives within the
// record's limits and writes a *.log that loads again and writes the same.
#include "FuzzImportCheck.h"

#include "mavix/tools/DiveMergeSplit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Loaded {
    std::vector<DiveRecord> dives;
    int count = 0;
};

void Restore(const Loaded& loaded)
{
    theLogbook.m_dives = loaded.dives;
    theLogbook.m_diveCount = loaded.count;
    theLogbook.m_headerCount = static_cast<std::int16_t>(loaded.count);
    theLogbook.m_currentDive = 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    theLogbook.Reset();
    theLogbook.RecordedMessages().answer = true;  // the deletion of a merge is confirmed
    platform::LeReader ar("", std::string(reinterpret_cast<const char*>(data), size));
    if (!theLogbook.Load(ar))
        return 0;
    const Loaded loaded{theLogbook.m_dives, theLogbook.m_diveCount};
    for (int i = 1; i <= std::min(2, loaded.count); ++i) {
        Restore(loaded);
        CDiveMerger().MergeWithNext(i);
        CheckRoundTrip();
        const int minutes = loaded.dives[static_cast<std::size_t>(i - 1)].sampleCount / 3 + 1;
        for (int m = 0; m <= minutes; ++m) {
            Restore(loaded);
            CDiveSplitter().SplitAt(i, m);
            CheckRoundTrip();
        }
    }
    return 0;
}
