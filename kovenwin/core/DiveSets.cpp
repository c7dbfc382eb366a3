/*
 * Picks dives by criteria, counts them and shifts their start times. The sets are row vectors:
 * SelectDives builds one with an entry for each dive, and ComputeStatistic and ShiftDiveTimes take
 * such a vector and skip the rows not marked. Rows are matched to dives by index alone, so a
 * vector is valid only until dives are added, removed or sorted. The text helpers turn counts and
 * minutes into display strings.
 */
#include "kovenwin/core/DiveSets.h"

#include "kovenwin/core/Convert.h"
#include "platform/base/Round.h"

#include <cstdio>

namespace {

// No vector at all means every dive, while a row past the end of a short vector counts as
// unmarked.
bool isMarked(const std::vector<bool>* marked, std::size_t i)
{
    return !marked || (i < marked->size() && (*marked)[i]);
}

// The dive-type pairs a selection compares: 2/3, 4/5, 6/7, 8/9.
constexpr std::uint16_t kTypePairs[] = {0x000C, 0x0030, 0x00C0, 0x0300};

} // namespace

bool MatchesSelection(const TDiveRec& dive, const TSelectCriteria& c)
{
    if (dive.Date < c.DateFrom || dive.Date > c.DateTo)
        return false;
    if (c.EnableDepth && (dive.MaxDepth < 0 || dive.MaxDepth < c.DepthFrom || dive.MaxDepth >= c.DepthTo))
        return false;
    for (std::uint16_t pair : kTypePairs) {
        const std::uint16_t wanted = c.TypeFlags & pair;
        // Both bits of the pair must agree: with 0x04 wanted, a dive with 0x04 passes, but one
        // with 0x08, with both bits or with neither does not.
        if (wanted != 0 && (dive.DiveType & pair) != wanted)
            return false;
    }
    if (!HasFlags(dive.Activity, c.ActivityMask))
        return false;
    return c.OtherText.empty() || dive.OtherActivity.text().find(c.OtherText) != std::string::npos;
}

std::vector<bool> SelectDives(const TDiveCollection& logbook, const TSelectCriteria& criteria)
{
    std::vector<bool> rows(static_cast<std::size_t>(logbook.Count()));
    for (int i = 0; i < logbook.Count(); ++i)
        rows[static_cast<std::size_t>(i)] = MatchesSelection(*logbook[i], criteria);
    return rows;
}

// Goes by row order and compares no dates, so the result is the earliest dive only while the
// logbook is sorted. The logbook keeps ownership of the dive.
const TDiveRec* FirstDatedDive(const TDiveCollection& logbook)
{
    for (int i = 0; i < logbook.Count(); ++i)
        if (logbook[i]->HasDate())
            return logbook[i];
    return nullptr;
}

const TDiveRec* LastDatedDive(const TDiveCollection& logbook)
{
    for (int i = logbook.Count() - 1; i >= 0; --i)
        if (logbook[i]->HasDate())
            return logbook[i];
    return nullptr;
}

int DepthClass(int maxDepth, bool imperial)
{
    if (maxDepth == TDiveRec::kEmpty)
        return -1;
    long long depth;
    long long step;
    if (imperial) {
        // Rounding to whole feet comes before the class is chosen: 900 cm is 29.7 ft, rounds to 30
        // and falls in class 1, though in metric it is still class 0.
        depth = platform::roundHalfEven(maxDepth / 100.0 * 3.3);
        step = 30;
    } else {
        depth = maxDepth;
        step = 1000;
    }
    // The last class has no upper limit, so the loop stops one short of it: 4999 cm is class 4,
    // and 5000 cm or more is class 5.
    for (int k = 0; k < TStatisticCounts::kDepthClasses - 1; ++k)
        if (depth < step * (k + 1))
            return k;
    return TStatisticCounts::kDepthClasses - 1;
}

TStatisticCounts ComputeStatistic(const TDiveCollection& logbook, const std::vector<bool>* marked, bool imperial)
{
    TStatisticCounts s;
    for (int i = 0; i < logbook.Count(); ++i) {
        if (!isMarked(marked, static_cast<std::size_t>(i)))
            continue;
        const TDiveRec& d = *logbook[i];
        ++s.N;
        if (d.HasDate()) {
            // 0 can stand for "not set yet" because HasDate refuses a date of 0.
            if (s.FirstDate == 0)
                s.FirstDate = d.Date;
            s.LastDate = d.Date;
        }
        // A dive without a dive time adds no minutes but is still counted in N.
        if (d.DiveTime != TDiveRec::kEmpty)
            s.TotalMinutes += d.DiveTime;
        const int depthClass = DepthClass(d.MaxDepth, imperial);
        if (depthClass >= 0)
            ++s.Depth[static_cast<std::size_t>(depthClass)];
        if (d.Interval != TDiveRec::kEmpty)
            ++s.Rept;
        // The two bits of a pair are counted separately, so a dive with neither bit is in neither
        // count and a pair need not add up to N.
        s.Nitrox += (d.DiveType & 0x100) ? 1 : 0;
        s.Scr += (d.DiveType & 0x200) ? 1 : 0;
        s.Nostop += (d.DiveType & 0x04) ? 1 : 0;
        s.Deco += (d.DiveType & 0x08) ? 1 : 0;
        s.Multi += (d.DiveType & 0x20) ? 1 : 0;
        s.Square += (d.DiveType & 0x10) ? 1 : 0;
        s.Fresh += (d.DiveType & 0x40) ? 1 : 0;
        s.Sea += (d.DiveType & 0x80) ? 1 : 0;
        for (int k = 0; k < TStatisticCounts::kActivities; ++k)
            s.Activities[static_cast<std::size_t>(k)] += (d.Activity >> k) & 1;
        s.Other += d.OtherActivity.empty() ? 0 : 1;
    }
    return s;
}

std::string PercentText(int count, int n)
{
    const long long percent = n > 0 ? platform::roundHalfEven(100.0 / n * count) : 0;
    return "(" + std::to_string(percent) + " %)";
}

std::string HoursText(long long minutes)
{
    // The sign is taken off first because / and % would both carry it: -65 gives "-1:05" and not
    // "-1:-5".
    const bool negative = minutes < 0;
    const long long m = negative ? -minutes : minutes;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%lld:%02lld", negative ? "-" : "", m / 60, m % 60);
    return buf;
}

long long MeanMinutes(long long total, int n)
{
    return n > 0 ? platform::roundHalfEven(static_cast<double>(total) / n) : 0;
}

void ShiftDiveTimes(TDiveCollection& logbook, const std::vector<bool>& marked, int minutes)
{
    for (int i = 0; i < logbook.Count(); ++i) {
        if (!isMarked(&marked, static_cast<std::size_t>(i)))
            continue;
        TDiveRec& d = *logbook[i];
        if (d.Time == TDiveRec::kEmpty)
            continue;
        const long long t = static_cast<long long>(d.Time) + minutes;
        long long days = t / 1440;
        long long rest = t % 1440;
        // Division truncates towards zero, so a negative rest borrows a day: 00:10 moved by -30 is
        // -20, which becomes 1420 (23:40) on the day before.
        if (rest < 0) {
            rest += 1440;
            --days;
        }
        d.Time = static_cast<std::int16_t>(rest);
        // Carrying days into a date of 0 would invent a date, so an undated dive changes only its
        // time.
        if (d.HasDate())
            d.Date = static_cast<std::int32_t>(d.Date + days);
    }
}
