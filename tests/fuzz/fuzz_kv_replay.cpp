// The model replay over five table files and a short raw profile made of the input: the
// first byte chooses which tables end one byte early (those are refused), the next ones
// the computer type, altitude class and lowest temperature, the rest is the profile; the
// tables are the whole input laid out again and again. Either a table is refused and the
// model cannot step, or the replay ends with every result within its bounds.
#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/DiveRec.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/model/Model.h"

#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::uint8_t shortTables = data[0];
    TReplayModel model;
    int refused = 0;
    for (std::size_t t = 0; t < kTableFiles.size(); ++t) {
        const TTableFile& file = *kTableFiles[t];
        std::string bytes(file.Bytes - ((shortTables >> t) & 1), '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(data[(i * 131 + t) % size]);
        refused += model.Files.Take(file, std::move(bytes), nullptr) ? 0 : 1;
    }
    model.OpenRealTables("", nullptr);
    model.ReadEpsTable("", nullptr);

    TDiveRec dive;
    dive.ComputerType = data[1];
    dive.AltitudeClass = data[2];
    dive.MinTemp = static_cast<std::int16_t>(data[3] * 100 - 5000);
    dive.AirUsed = 12000;
    dive.TankVolume = 1200;
    dive.DiveType = static_cast<std::uint16_t>(data[3] & 0x01 ? 0x100 : 0);
    dive.Profile.assign(data + 4, data + std::min<std::size_t>(size, 4 + 64));
    if (dive.Profile.empty())
        dive.Profile.push_back(0);
    TDiveBuffer buffer;
    TDiveRec::ComputeProfile(buffer, dive);

    ReplayIndex = -1;
    const bool ready = model.ResetModel(buffer, &dive, nullptr);
    if (ready != (refused == 0))
        __builtin_trap();
    int steps = 0;
    while (AdvanceReplay(model) == TReplayAdvance::Stepped)
        ++steps;
    if (!ready) {
        if (steps != 0 || ReplayIndex != -1)
            __builtin_trap();
        return 0;
    }
    if (steps != buffer.LastSample + 1 || ReplayIndex != buffer.LastSample + 1)
        __builtin_trap();
    for (int i = 0; i <= buffer.LastSample; ++i) {
        const TSample& s = buffer.Samples[static_cast<std::size_t>(i)];
        if (s.CeilingLevel > 10 || s.NoStopMinutes > 99 || s.FirstStopMinutes > 99 || s.TotalAscentMinutes > 99 ||
            s.OxDosePercent > 125 || s.OxDosePercent % 5 != 0)
            __builtin_trap();
    }
    for (const Real48* r : model.Reals())
        if (!std::isfinite(r->value()) || Real48::fromBytes(r->bytes()).value() != r->value())
            __builtin_trap();
    return 0;
}
