// kvreplay LOGBOOK NUMBER: replays the model over the profile of the dive of that number
// with the program folder's tables, as KOVENWIN does in idle time, and prints the results
// of every sample, then the replay summary and the dive type that goes with it.
//
// Exit status 0; 1 for a refused logbook, an unknown number or a dive without profile;
// 2 for a refused table file. Messages go to standard error.

#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/model/Model.h"

#include "platform/base/Decimal.h"
#include "platform/base/Paths.h"

#include <cstdio>
#include <string>

namespace {

void report(const std::vector<TTableProblem>& problems)
{
    for (const TTableProblem& p : problems)
        std::fprintf(stderr, "kvreplay: the table file %s cannot be used: %s\n", p.File.c_str(),
                     p.Reason.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvreplay LOGBOOK NUMBER\n");
        return 1;
    }
    TLoadError error;
    std::unique_ptr<TDiveCollection> book = TDiveCollection::LoadFromFile(argv[1], true, &error);
    if (!book) {
        std::fprintf(stderr, "kvreplay: %s: %s\n", argv[1], error.message.c_str());
        return 1;
    }
    std::size_t used = 0;
    std::int64_t number = 0;
    const std::string_view numberText(argv[2]);
    if (!platform::scanDecimal(numberText, used, number) || used != numberText.size()) {
        std::fprintf(stderr, "kvreplay: %s is no dive number\n", argv[2]);
        return 1;
    }
    TDiveRec* dive = nullptr;
    for (int i = 0; i < book->Count() && !dive; ++i)
        if (book->Items(i)->Number == number)
            dive = book->Items(i);
    if (!dive) {
        std::fprintf(stderr, "kvreplay: the logbook has no dive number %s\n", argv[2]);
        return 1;
    }
    if (!dive->HasProfile()) {
        std::fprintf(stderr, "kvreplay: dive %s has no profile\n", argv[2]);
        return 1;
    }

    const std::string folder = platform::programDir();
    std::vector<TTableProblem> problems;
    const bool opened = Model.OpenRealTables(folder, &problems);
    const bool eps = Model.ReadEpsTable(folder, &problems);
    Model.TableFolder = folder;
    DiveBuffer = std::make_unique<TDiveBuffer>();
    TDiveRec::ComputeProfile(*DiveBuffer, *dive);
    ReplayIndex = -1;
    if (!opened || !eps || !Model.ResetModel(*DiveBuffer, dive, &problems)) {
        report(problems);
        return 2;
    }
    while (AdvanceReplay(Model) == TReplayAdvance::Stepped) {
        const TSample& s = DiveBuffer->Samples[static_cast<std::size_t>(ReplayIndex)];
        std::printf("%d %u %u %u %u", ReplayIndex, s.CeilingLevel, s.NoStopMinutes, s.FirstStopMinutes,
                    s.TotalAscentMinutes);
        for (std::uint8_t loading : s.Loading)
            std::printf(" %u", loading);
        std::printf(" %u %u\n", s.UptakeMask, s.OxDosePercent);
    }
    const std::uint8_t summary = ReplaySummary(*dive, *DiveBuffer, Model.DecoDive != 0);
    std::printf("summary %u %u\n", summary, dive->DiveType);
    Model.CloseRealTables();
    return 0;
}
