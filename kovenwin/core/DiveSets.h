#pragma once
// Work on a set of dives of the logbook: which dives meet the criteria of the selection,
// the counts of the statistics, and the shift of start times by a time difference.
// A set is given by the rows of the dive list: dive i is marked by marked[i].

#include "kovenwin/core/DiveCollection.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// --- selection ---

struct TSelectCriteria {
    std::int32_t DateFrom = 0;   // day numbers, both ends included
    std::int32_t DateTo = 0;
    bool EnableDepth = false;
    int DepthFrom = 0;           // centimetres, the upper end excluded
    int DepthTo = 0;
    std::uint16_t TypeFlags = 0; // a pair at 0 takes any dive, else the dive's pair must equal it
    std::uint16_t ActivityMask = 0;
    std::string OtherText;       // empty: no condition; else a part of the other activity
};

bool MatchesSelection(const TDiveRec& dive, const TSelectCriteria& criteria);
// The row of every dive: true when it meets the criteria.
std::vector<bool> SelectDives(const TDiveCollection& logbook, const TSelectCriteria& criteria);
// The first and the last dated dive (null when none has a date).
const TDiveRec* FirstDatedDive(const TDiveCollection& logbook);
const TDiveRec* LastDatedDive(const TDiveCollection& logbook);

// --- statistics ---

struct TStatisticCounts {
    static constexpr int kDepthClasses = 6;
    static constexpr int kActivities = 12;

    int N = 0;          // dives counted
    int Rept = 0;       // with a surface interval
    std::array<int, kDepthClasses> Depth{};
    int Nitrox = 0, Scr = 0, Nostop = 0, Deco = 0, Multi = 0, Square = 0, Fresh = 0, Sea = 0;
    std::array<int, kActivities> Activities{};
    int Other = 0;
    long long TotalMinutes = 0;
    // The first and the last counted dive that has a date (0 when none).
    std::int32_t FirstDate = 0;
    std::int32_t LastDate = 0;
};

// The depth class 0-5 of a maximum depth, -1 for none: metric by the exact centimetres
// against 10, 20, 30, 40 and 50 m, imperial by the depth in whole feet against 30, 60, 90,
// 120 and 150 ft.
int DepthClass(int maxDepth, bool imperial);
// Counts every dive, or with marked only the dives whose rows are marked.
TStatisticCounts ComputeStatistic(const TDiveCollection& logbook, const std::vector<bool>* marked, bool imperial);
// "(33 %)": the share of count in n, rounded; "(0 %)" when n is 0.
std::string PercentText(int count, int n);
// "100:05": hours with as many digits as needed and two-digit minutes.
std::string HoursText(long long minutes);
// The mean in minutes of total over n, rounded; 0 when n is 0.
long long MeanMinutes(long long total, int n);

// --- time shift ---

// The largest time difference: 99:59.
inline constexpr int kMaxTimeShift = 5999;
// Moves the start of every marked dive by minutes (negative: earlier) on the calendar:
// the time stays in 0 ... 1439 and the date takes the days carried. A dive without start
// time keeps it; a dive without date keeps that.
void ShiftDiveTimes(TDiveCollection& logbook, const std::vector<bool>& marked, int minutes);
