#pragma once
// The DECO 92 air tables as data: the schedules at sea level (0 to 700 m altitude) and in
// a mountain lake (701 to 1500 m), the residual nitrogen times of a repetitive dive, the
// bounds of the surface interval that pick their column, and the no-fly times.

#include <cstddef>

// The depths of the stops, in the order an entry holds their minutes.
constexpr int kDeco92Stops = 5;
constexpr int kDeco92StopDepths[kDeco92Stops] = {15, 12, 9, 6, 3};
constexpr int kDeco92Stop3 = 4;  // the index of the 3 m stop

// One bottom time of a schedule row.
struct Deco92Entry {
    int bottomTime = 0;             // minutes; 0 marks an empty place, never chosen
    char group = 0;                 // the repetitive group letter
    int stops[kDeco92Stops] = {};   // minutes at 15, 12, 9, 6 and 3 m
};

constexpr int kDeco92Entries = 11;
constexpr int kDeco92Rows = 19;     // 9 to 63 m in steps of 3 m

struct Deco92Row {
    int depth;                      // metres
    int noDecoLimit;                // minutes
    Deco92Entry entries[kDeco92Entries];  // in rising bottom time
};

extern const Deco92Row kDeco92SeaLevel[kDeco92Rows];
extern const Deco92Row kDeco92Mountain[kDeco92Rows];

// Minutes added to the bottom time of a repetitive dive, by depth and interval column.
constexpr int kDeco92Columns = 6;
struct Deco92ResidualRow {
    int depth;
    int minutes[kDeco92Columns];
};
extern const Deco92ResidualRow kDeco92Residual[kDeco92Rows];

// For each group letter, the upper bounds (minutes) of the surface interval of the six
// columns: column c applies to an interval up to its bound and above those before it.
constexpr int kDeco92Groups = 6;    // B to G
struct Deco92IntervalRow {
    char group;
    int bounds[kDeco92Columns];
};
extern const Deco92IntervalRow kDeco92Intervals[kDeco92Groups];

struct Deco92NoFlyTime {
    char group;
    int hours;
};
extern const Deco92NoFlyTime kDeco92NoFly[kDeco92Groups];
