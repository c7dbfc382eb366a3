// KOVENWIN's model replay over a dive of 660 samples with long stops: the replay of every
// sample from ResetModel, with the shipped tables and with tables under which no stop
// ever clears (every stop level counted to its bound), against decoding the same dive's
// raw profile into the work buffer. Prints "replay / decoding = X.XX" for each.
#include "BenchSupport.h"
#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/DiveRec.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/model/Model.h"
#include "tests/kovenwin/model/ReplayFixture.h"
#include "tests/support/KvRawProfile.h"

#include <cstdio>

int main()
{
    std::unique_ptr<TDiveRec> dive = kvprofile::dive(kvprofile::longPlan());
    TDiveBuffer buffer;
    TDiveRec::ComputeProfile(buffer, *dive);
    std::printf("dive of %d samples\n", buffer.LastSample + 1);

    constexpr int kDecodes = 200;
    const double decode = Best(5, [&] {
        for (int i = 0; i < kDecodes; ++i)
            TDiveRec::ComputeProfile(buffer, *dive);
    }) / kDecodes;

    auto replay = [&](TReplayModel& model) {
        return Best(3, [&] {
            ReplayIndex = -1;
            model.ResetModel(buffer, dive.get(), nullptr);
            while (AdvanceReplay(model) == TReplayAdvance::Stepped) {
            }
        });
    };
    TReplayModel shipped;
    replay::loadShipped(shipped);
    const double withShipped = replay(shipped);

    TReplayModel neverClearing;
    replay::Tables tables;
    tables.fikt = {0.1, -10.0, 1.0};
    tables.load(neverClearing);
    const double withNeverClearing = replay(neverClearing);

    std::printf("decoding                       %10.6f s\n", decode);
    std::printf("replay, shipped tables         %10.6f s\n", withShipped);
    std::printf("replay, tables that never clear %9.6f s\n", withNeverClearing);
    std::printf("replay / decoding = %.2f (shipped tables)\n", withShipped / decode);
    std::printf("replay / decoding = %.2f (never-clearing tables)\n", withNeverClearing / decode);
    return 0;
}
