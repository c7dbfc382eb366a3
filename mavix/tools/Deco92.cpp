#include "mavix/tools/Deco92.h"

#include "mavix/core/StringTable.h"
#include "mavix/tools/ProfileClipboard.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

Deco92Plan theDeco92Plan;
int theDeco92FirstUse = 1;

namespace {

enum : unsigned { IDS_RESULT = 62704 };

// The whole part of a value as an int, held within the int's range (0 for no number).
int WholePart(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

bool HasStops(const Deco92Entry& entry)
{
    return std::any_of(std::begin(entry.stops), std::end(entry.stops), [](int m) { return m != 0; });
}

int StopMinutes(const Deco92Entry& entry)
{
    int sum = 0;
    for (int m : entry.stops)
        sum += m;
    return sum;
}

// The repetitive data of a plan: its interval and group only for a repetitive dive with
// an interval and a group.
Deco92RepetitiveData RepetitiveDataOf(const Deco92Plan& plan)
{
    Deco92RepetitiveData data;
    if (plan.repetitive && plan.interval != 0 && !plan.group.empty()) {
        data.interval = plan.interval;
        data.group = plan.group[0];
    }
    return data;
}

// The profile's samples in order; writes past the last sample are dropped, and a depth
// that rounding puts a hair above the surface is the surface.
class SampleWriter {
public:
    explicit SampleWriter(double* depths) : m_depths(depths) {}
    bool Full() const { return m_next >= Deco92Profile::kSamples; }
    int Next() const { return m_next; }
    void Put(double depth)
    {
        if (!Full())
            m_depths[m_next++] = std::max(0.0, depth);
    }

private:
    double* m_depths;
    int m_next = 0;
};

} // namespace

void Deco92Plan::ApplyDefaults(double meanConsumption)
{
    repetitive = 0;
    group.clear();
    interval = 0;
    depth = 50.0;
    bottomTime = 12;
    cylinder = 15.0;
    pressure = 200;
    mountainTable = 0;
    airUse = meanConsumption != 0 ? meanConsumption : 20.0;
    resultText.clear();
    resultValid = 0;
}

// ---------------------------------------------------------------- tables

bool CDeco92Planner::FindScheduleEntry(Deco92Entry& entry, int depth, int bottomTime,
                                       int& noDecoLimit, Deco92RepetitiveData& repetitive,
                                       int mountainTable)
{
    const Deco92Row* table = mountainTable ? kDeco92Mountain : kDeco92SeaLevel;
    const Deco92Row* row = nullptr;
    for (int r = 0; r < kDeco92Rows && !row; ++r)
        if (table[r].depth >= depth)
            row = &table[r];
    if (!row)
        return false;
    noDecoLimit = row->noDecoLimit;
    if (repetitive.interval != 0)
        ResidualNitrogenTime(depth, repetitive);
    const long long needed = static_cast<long long>(bottomTime) + repetitive.residualTime;
    for (const Deco92Entry& e : row->entries) {
        if (e.bottomTime != 0 && e.bottomTime >= needed) {
            entry = e;
            return true;
        }
    }
    return false;
}

void CDeco92Planner::ResidualNitrogenTime(int depth, Deco92RepetitiveData& repetitive)
{
    const Deco92IntervalRow* bounds = nullptr;
    for (const Deco92IntervalRow& r : kDeco92Intervals)
        if (r.group == repetitive.group)
            bounds = &r;
    if (!bounds)
        return;
    int column = -1;
    for (int c = 0; c < kDeco92Columns && column < 0; ++c)
        if (bounds->bounds[c] >= repetitive.interval)
            column = c;
    if (column < 0 || depth > kDeco92Residual[kDeco92Rows - 1].depth)
        return;
    const Deco92ResidualRow* row = nullptr;
    for (const Deco92ResidualRow& r : kDeco92Residual)
        if (r.depth <= depth)
            row = &r;
    if (row)
        repetitive.residualTime = row->minutes[column];
}

// ---------------------------------------------------------------- a plan

bool CDeco92Planner::Plan(Deco92Plan& plan)
{
    Deco92RepetitiveData repetitive = RepetitiveDataOf(plan);
    const bool airData = plan.cylinder != 0 || plan.airUse != 0;

    // A depth below a whole metre has no row (and no descent to draw); one of 64 m or more
    // none either. Neither has a bottom time below a minute.
    if (!(plan.depth >= 1.0 && plan.depth < 64.0) || plan.bottomTime < 1)
        return false;
    const int wholeDepth = static_cast<int>(plan.depth);
    Deco92Entry entry;
    int noDecoLimit = 0;
    if (!FindScheduleEntry(entry, wholeDepth, plan.bottomTime, noDecoLimit, repetitive,
                           plan.mountainTable))
        return false;

    plan.noDecoLimit = noDecoLimit;
    plan.resultGroup = std::string(1, entry.group);
    plan.residualTime = repetitive.residualTime;
    std::copy(std::begin(entry.stops), std::end(entry.stops), plan.stops);

    // The ascent at 10 m a minute, the stops included, rounded up to a whole minute.
    const int stopMinutes = StopMinutes(entry);
    const int seconds = 60 * stopMinutes + static_cast<int>(6 * plan.depth);
    plan.ascentTime = (seconds + 59) / 60;
    plan.travelTime = plan.ascentTime - stopMinutes;
    plan.totalTime = plan.bottomTime + plan.ascentTime;

    plan.noFlyHours = 0;
    for (const Deco92NoFlyTime& n : kDeco92NoFly)
        if (n.group == entry.group)
            plan.noFlyHours = n.hours;

    BuildPlanProfile(entry, plan, plan.profile);

    plan.remainingPressure = plan.pressureLoss = plan.airUsed = 0;
    if (airData) {
        double x = 0;
        if (plan.airUse != 0) {
            x = plan.airUse * (plan.depth * 0.1 + 1) * plan.bottomTime;
            for (int s = 0; s < kDeco92Stops; ++s)
                x += (kDeco92StopDepths[s] * 0.1 + 1) * entry.stops[s] * plan.airUse;
            x += (plan.depth * 0.05 + 1) * plan.travelTime * plan.airUse;
            plan.airUsed = WholePart(x);
        }
        if (plan.cylinder != 0) {
            const double full = std::trunc(plan.pressure * plan.cylinder);
            const double left = std::trunc(full - x);
            plan.remainingPressure = WholePart(left / plan.cylinder);
            plan.pressureLoss = WholePart(static_cast<double>(plan.pressure) - plan.remainingPressure);
        }
    }
    return true;
}

void CDeco92Planner::BuildPlanProfile(const Deco92Entry& entry, const Deco92Plan& plan,
                                      Deco92Profile& profile)
{
    constexpr int kSamples = Deco92Profile::kSamples;
    std::fill(std::begin(profile.depths), std::end(profile.depths), 0.0);
    std::fill(std::begin(profile.flags), std::end(profile.flags), std::uint8_t{0});
    profile.sampleCount = WholePart(3.0 * plan.totalTime);
    profile.planDepth = WholePart(plan.depth);
    const double depth = plan.depth;
    const long long bottomSamples = 3LL * plan.bottomTime;
    SampleWriter out(profile.depths);

    // The descent at 20 m a minute, then the bottom (the descent counts as bottom time).
    const double descent = 0.15 * depth;
    const double step = depth / descent;
    for (int i = 0; i < static_cast<int>(descent) && !out.Full(); ++i)
        out.Put(i * step);
    while (out.Next() < bottomSamples && !out.Full())
        out.Put(depth);

    // Up at 10 m a minute to each stop that has minutes, and its minutes there.
    double from = depth;
    for (int s = 0; s < kDeco92Stops; ++s) {
        const int minutes = entry.stops[s];
        if (minutes == 0)
            continue;
        const double stop = kDeco92StopDepths[s];
        const double rise = (from - stop) * 0.3;
        const double each = (from - stop) / rise;
        for (int j = 0; j <= rise && !out.Full(); ++j)
            out.Put(j == 0 ? from : from - j * each);
        for (long long k = 0; k < 3LL * minutes && !out.Full(); ++k)
            out.Put(stop);
        from = stop;
        if (s == kDeco92Stop3)
            out.Put(stop);
    }
    // Without a stop at 3 m, straight up at the descent's pace.
    if (entry.stops[kDeco92Stop3] == 0)
        for (int j = 0; j <= descent && !out.Full(); ++j)
            out.Put(depth - j * step);

    // What the ascent built beyond the plan's samples is not part of it.
    const int count = std::clamp(profile.sampleCount, 0, kSamples);
    std::fill(profile.depths + count, profile.depths + kSamples, 0.0);

    // The flags: a decompression obligation while the entry of the depth and time reached
    // has stops, and on the way up while a stop of it is still to be made; every third
    // sample at a stop takes a minute off it.
    Deco92RepetitiveData repetitive = RepetitiveDataOf(plan);
    Deco92Entry working;
    int atStop = 0;
    for (int s = 0; s < count; ++s) {
        const double d = profile.depths[s];
        if (!(d > 0))
            continue;
        const int minutes = (s + 1) / 3;
        if (d >= depth || working.stops[kDeco92Stop3] == 0) {
            Deco92Entry found;
            int limit = 0;
            if (FindScheduleEntry(found, static_cast<int>(d), minutes, limit, repetitive,
                                  plan.mountainTable))
                working = found;
            if (HasStops(working))
                profile.flags[s] |= 1;
            continue;
        }
        int stop = -1;
        for (int k = 0; k < kDeco92Stops && stop < 0; ++k)
            if (working.stops[k] != 0 && kDeco92StopDepths[k] <= d)
                stop = k;
        if (stop < 0)
            continue;
        profile.flags[s] |= 1;
        if (d == kDeco92StopDepths[stop] && ++atStop == 3) {
            atStop = 0;
            --working.stops[stop];
        }
    }

    for (int s = 0; s < count; ++s)
        profile.depths[s] = -profile.depths[s];
}

// ---------------------------------------------------------------- texts

std::string CDeco92Planner::ResultText(const Deco92Plan& plan)
{
    char text[1024];
    std::snprintf(text, sizeof text, StringTable::Load(IDS_RESULT).c_str(), plan.totalTime,
                  plan.ascentTime, plan.resultGroup.c_str(), plan.residualTime, plan.noDecoLimit,
                  plan.noFlyHours, plan.stops[0], plan.stops[1], plan.stops[2], plan.stops[3],
                  plan.stops[4], plan.remainingPressure, plan.pressureLoss, plan.airUsed);
    return text;
}

std::string CDeco92Planner::FailureText()
{
    return std::string("\n ") + kNotEnough;
}

// ---------------------------------------------------------------- the hand-over

bool PlanDiveUpToCursor(const DiveRecord& dive, int cursorSample)
{
    if (cursorSample <= 3)
        return false;
    Deco92Plan plan;
    // Hundredths of a metre rounded up to a whole metre.
    const int hundredths = dive.maxDepth;
    plan.depth = hundredths > 0 ? (hundredths + 99) / 100 : hundredths / 100;
    plan.bottomTime = cursorSample / 3;
    plan.mountainTable = dive.altitudeClass > 1 ? 1 : 0;
    if (!CDeco92Planner::Plan(plan))
        return false;
    const int count = std::clamp(plan.profile.sampleCount, 0, Deco92Profile::kSamples - 1);
    theProfileClipboard.Store(count + 1, plan.profile.depths, plan.profile.flags);
    theProfileClipboard.shown = 1;
    return true;
}
