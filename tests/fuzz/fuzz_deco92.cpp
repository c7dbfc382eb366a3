// The DECO 92 planner over arbitrary plans: any depth, time, tank, pressure, air use,
// group letter, interval and table, and the hand-over of a dive with any maximum depth
// up to any sample. A plan either fails or gives finite depths, its samples within the
// 636 a profile holds, and flags only where it has depths.
#include "mavix/tools/Deco92.h"
#include "mavix/tools/ProfileClipboard.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    template <typename T>
    T Take()
    {
        T value{};
        std::size_t n = std::min(sizeof value, m_size - m_at);
        std::memcpy(&value, m_data + m_at, n);
        m_at += n;
        return value;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

void Check(const Deco92Profile& profile)
{
    if (profile.sampleCount < 0 || profile.sampleCount > Deco92Profile::kSamples)
        std::abort();
    for (int i = 0; i < Deco92Profile::kSamples; ++i) {
        if (!std::isfinite(profile.depths[i]) || profile.depths[i] > 0)
            std::abort();
        if (i >= profile.sampleCount && (profile.depths[i] != 0 || profile.flags[i] != 0))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    Deco92Plan plan;
    // Small numbers most of the time, so that plans succeed as often as they fail.
    const std::uint8_t kind = in.Take<std::uint8_t>();
    if (kind & 1) {
        plan.depth = in.Take<double>();
        plan.bottomTime = in.Take<int>();
        plan.cylinder = in.Take<double>();
        plan.airUse = in.Take<double>();
        plan.pressure = in.Take<int>();
        plan.interval = in.Take<int>();
    } else {
        plan.depth = in.Take<std::uint8_t>() * 0.5;
        plan.bottomTime = in.Take<std::uint8_t>();
        plan.cylinder = in.Take<std::uint8_t>() * 0.25;
        plan.airUse = in.Take<std::uint8_t>() * 0.5;
        plan.pressure = in.Take<std::uint16_t>();
        plan.interval = in.Take<std::uint16_t>();
    }
    plan.repetitive = (kind >> 1) & 1;
    plan.mountainTable = (kind >> 2) & 1;
    plan.group = std::string(1, in.Take<char>());
    if (CDeco92Planner::Plan(plan)) {
        Check(plan.profile);
        if (plan.profile.sampleCount != 3 * plan.totalTime)
            std::abort();
        (void)CDeco92Planner::ResultText(plan);
    }

    DiveRecord dive{};
    dive.maxDepth = in.Take<std::int16_t>();
    dive.altitudeClass = in.Take<std::uint8_t>();
    const int cursor = in.Take<std::int16_t>();
    if (PlanDiveUpToCursor(dive, cursor) &&
        (theProfileClipboard.GetPointCount() < 1 || theProfileClipboard.GetPointCount() > 636))
        std::abort();
    return 0;
}
