// The DECO 92 tables: their consistency as a whole, a few rows against the printed row
// text, and the no-decompression limits of the comparison.
#include "mavix/tools/Deco92Tables.h"
#include "mavix/tools/NoDecoLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the DECO 92 tables as data. The schedules, residual times, intervals and no-fly hours are
// tested for the order that longer, deeper or higher dives demand, which catches a mistyped number
// without a second copy of the tables. Selected rows are then compared in full with their printed
// text, which ParseRow turns into the same row type as the tables. The last test loads the
// no-decompression limits for the comparison into one buffer and holds them against the schedules
// or against fixed lists. The small helpers read a row's entries by the rule that a bottom time of
// 0 marks an unused place.
struct Table {
    const char* name;
    const Deco92Row* rows;
};
// Both schedules have kDeco92Rows rows with the same depth at the same index, so the tests can
// walk them side by side.
const Table kTables[] = {{"sea level", kDeco92SeaLevel}, {"mountain", kDeco92Mountain}};

// Copies the used entries and closes up gaps. A result index therefore equals the index in the row
// only while unused places stand at the end, which the schedule test checks first.
std::vector<Deco92Entry> EntriesOf(const Deco92Row& row)
{
    std::vector<Deco92Entry> out;
    for (const Deco92Entry& e : row.entries)
        if (e.bottomTime != 0)
            out.push_back(e);
    return out;
}

int StopTotal(const Deco92Entry& e)
{
    return std::accumulate(std::begin(e.stops), std::end(e.stops), 0);
}

// The result points into the row passed in, so it is valid only as long as that row. It is null
// when the row does not list the time; asking for 0 also gives null instead of an unused place.
const Deco92Entry* EntryOf(const Deco92Row& row, int bottomTime)
{
    for (const Deco92Entry& e : row.entries)
        if (e.bottomTime != 0 && e.bottomTime == bottomTime)
            return &e;
    return nullptr;
}

// A row as the tables print it: "30 | 14 | 6 B; 10 D; 18 E (3: 2); 26 F (6: 1, 3: 8)".
Deco92Row ParseRow(const std::string& text)
{
    // Starts with zeros, so places and stops the text does not mention compare equal to unused
    // ones in the tables.
    Deco92Row row{};
    std::istringstream in(text);
    char bar = 0;
    in >> row.depth >> bar >> row.noDecoLimit >> bar;
    std::string rest;
    std::getline(in, rest);
    std::istringstream entries(rest);
    std::string item;
    int n = 0;
    while (std::getline(entries, item, ';')) {
        // The text may hold no more items than a row has places, kDeco92Entries, as the index
        // simply counts up.
        Deco92Entry& e = row.entries[n++];
        std::istringstream one(item);
        one >> e.bottomTime >> e.group;
        const auto open = item.find('(');
        // An item without a bracket, such as "10 D", is a dive without stops, and its stop minutes
        // stay 0.
        if (open == std::string::npos)
            continue;
        std::istringstream stops(item.substr(open + 1));
        int depth = 0;
        int minutes = 0;
        char colon = 0;
        char sep = 0;
        // One pass reads a depth, the colon, the minutes and the sign after them. In "(6: 1, 3:
        // 8)" the first pass gives 6 and 1 with a comma, the second 3 and 8 with the closing
        // bracket, which ends the loop.
        while (stops >> depth >> colon >> minutes >> sep) {
            // The place of the depth in kDeco92StopDepths is also the index into stops, so a text
            // may name only depths from that list.
            const auto* at = std::find(std::begin(kDeco92StopDepths), std::end(kDeco92StopDepths), depth);
            e.stops[at - std::begin(kDeco92StopDepths)] = minutes;
            if (sep == ')')
                break;
        }
    }
    return row;
}

} // namespace

TEST(Deco92Tables, ScheduleRowsAreConsistent)
{
    for (const Table& t : kTables) {
        for (int r = 0; r < kDeco92Rows; ++r) {
            const Deco92Row& row = t.rows[r];
            SCOPED_TRACE(std::string(t.name) + " " + std::to_string(row.depth) + " m");
            // Rows go down in steps of 3 m from 9 m: row 7 is 30 m and row 18 is 63 m.
            EXPECT_EQ(row.depth, 9 + 3 * r);
            const std::vector<Deco92Entry> entries = EntriesOf(row);
            // Empty places only after the entries.
            for (std::size_t i = entries.size(); i < kDeco92Entries; ++i)
                EXPECT_EQ(row.entries[i].bottomTime, 0);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const Deco92Entry& e = entries[i];
                SCOPED_TRACE(std::to_string(e.bottomTime) + " min");
                EXPECT_TRUE(e.group >= 'B' && e.group <= 'G');
                // Holds in both directions: stops appear exactly when the time is beyond the
                // limit. At 30 m the limit is 14 min, so 14 D has no stop and 18 E has 2 min at 3
                // m.
                EXPECT_EQ(StopTotal(e) != 0, e.bottomTime > row.noDecoLimit);
                // A dive with deeper stops also has one at 3 m, the last before the surface.
                if (StopTotal(e) != 0) {
                    EXPECT_NE(e.stops[kDeco92Stop3], 0);
                }
                if (i == 0)
                    continue;
                // Within a row more time may not lower the group or shorten a stop, and two
                // entries may not share a bottom time.
                const Deco92Entry& before = entries[i - 1];
                EXPECT_GT(e.bottomTime, before.bottomTime);
                EXPECT_GE(e.group, before.group);
                for (int s = 0; s < kDeco92Stops; ++s)
                    EXPECT_GE(e.stops[s], before.stops[s]) << "stop " << kDeco92StopDepths[s];
            }
            if (r > 0) {
                EXPECT_LE(row.noDecoLimit, t.rows[r - 1].noDecoLimit);
                // A bottom time also listed one row shallower needs no less there.
                for (const Deco92Entry& e : entries)
                    if (const Deco92Entry* up = EntryOf(t.rows[r - 1], e.bottomTime)) {
                        EXPECT_GE(StopTotal(e), StopTotal(*up)) << e.bottomTime << " min";
                        EXPECT_GE(e.group, up->group) << e.bottomTime << " min";
                    }
            }
        }
    }
    // The mountain table against the sea-level one, depth by depth. Its 63 m row holds no
    // entry, so 61 to 63 m cannot be planned there.
    for (int r = 0; r < kDeco92Rows; ++r) {
        const Deco92Row& sea = kDeco92SeaLevel[r];
        const Deco92Row& mountain = kDeco92Mountain[r];
        SCOPED_TRACE(std::to_string(sea.depth) + " m");
        EXPECT_EQ(mountain.depth, sea.depth);
        EXPECT_LE(mountain.noDecoLimit, sea.noDecoLimit);
        // The last mountain row is left out of the comparison by entry, because its sea-level
        // partner does have entries and the sizes would differ.
        if (r == kDeco92Rows - 1) {
            EXPECT_TRUE(EntriesOf(mountain).empty());
            EXPECT_EQ(mountain.noDecoLimit, 1);
            continue;
        }
        const auto seaEntries = EntriesOf(sea);
        const auto mountainEntries = EntriesOf(mountain);
        // Stops the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(seaEntries.size(), mountainEntries.size());
        for (std::size_t i = 0; i < seaEntries.size(); ++i) {
            EXPECT_EQ(mountainEntries[i].bottomTime, seaEntries[i].bottomTime);
            EXPECT_GE(StopTotal(mountainEntries[i]), StopTotal(seaEntries[i]));
            EXPECT_GE(mountainEntries[i].group, seaEntries[i].group);
        }
    }
}

TEST(Deco92Tables, ResidualIntervalAndNoFlyTablesAreConsistent)
{
    for (int r = 0; r < kDeco92Rows; ++r) {
        const Deco92ResidualRow& row = kDeco92Residual[r];
        EXPECT_EQ(row.depth, 9 + 3 * r);
        // Residual time may not grow from left to right, nor from one depth to the next deeper
        // one. The second loop has r > 0 in its condition because the 9 m row has none above it.
        for (int c = 1; c < kDeco92Columns; ++c)
            EXPECT_LE(row.minutes[c], row.minutes[c - 1]) << row.depth << " m column " << c + 1;
        for (int c = 0; r > 0 && c < kDeco92Columns; ++c)
            EXPECT_LE(row.minutes[c], kDeco92Residual[r - 1].minutes[c])
                << row.depth << " m column " << c + 1;
    }
    for (int g = 0; g < kDeco92Groups; ++g) {
        const Deco92IntervalRow& row = kDeco92Intervals[g];
        EXPECT_EQ(row.group, 'B' + g);
        // Interval bounds run the other way: they may not fall from left to right or from one
        // group to the next. Group F reads 15, 30, 90, 135, 180, 240.
        for (int c = 1; c < kDeco92Columns; ++c)
            EXPECT_GE(row.bounds[c], row.bounds[c - 1]) << row.group << " column " << c + 1;
        for (int c = 0; g > 0 && c < kDeco92Columns; ++c)
            EXPECT_GE(row.bounds[c], kDeco92Intervals[g - 1].bounds[c]) << row.group;
        EXPECT_EQ(kDeco92NoFly[g].group, 'B' + g);
        // Six hours more for each group, starting at 6 for B: F is row 4 and gives 30.
        EXPECT_EQ(kDeco92NoFly[g].hours, 6 * (g + 1));
    }
}

TEST(Deco92Tables, RowsReadAsThePrintedRowText)
{
    struct Printed {
        const Deco92Row* rows;
        int row;
        const char* text;
    };
    const Printed printed[] = {
        {kDeco92SeaLevel, 0, "9 | 415 | 25 B; 50 D; 75 E; 100 F"},
        {kDeco92SeaLevel, 7, "30 | 14 | 6 B; 10 D; 14 D; 18 E (3: 2); 22 F (3: 5); 26 F (6: 1, 3: 8); 30 F (6: 3, 3: 10); 33 G (6: 5, 3: 12); 36 G (6: 6, 3: 14); 39 G (9: 1, 6: 7, 3: 17); 42 G (9: 1, 6: 9, 3: 19)"},
        {kDeco92SeaLevel, 18, "63 | 2 | 6 E (6: 1, 3: 4); 8 F (9: 1, 6: 3, 3: 6); 10 F (12: 1, 9: 2, 6: 4, 3: 9); 11 F (12: 2, 9: 2, 6: 5, 3: 10); 12 G (15: 1, 12: 2, 9: 3, 6: 6, 3: 12); 13 G (15: 1, 12: 2, 9: 4, 6: 6, 3: 14)"},
        {kDeco92Mountain, 0, "9 | 314 | 25 B; 50 D; 75 E; 100 F"},
        {kDeco92Mountain, 12, "45 | 5 | 6 D (3: 1); 8 D (3: 2); 10 E (3: 4); 12 E (6: 2, 3: 6); 14 F (9: 1, 6: 3, 3: 8); 16 F (9: 2, 6: 4, 3: 10); 18 F (9: 3, 6: 6, 3: 13); 20 G (12: 1, 9: 4, 6: 7, 3: 16); 22 G (12: 2, 9: 4, 6: 8, 3: 20)"},
        {kDeco92Mountain, 17, "60 | 2 | 6 E (3: 4); 8 E (9: 1, 6: 2, 3: 6); 10 F (9: 2, 6: 4, 3: 9); 12 F (12: 2, 9: 3, 6: 5, 3: 13); 13 G (12: 2, 9: 4, 6: 6, 3: 15); 14 G (15: 1, 12: 2, 9: 4, 6: 7, 3: 17)"},
    };
    for (const Printed& p : printed) {
        SCOPED_TRACE(p.text);
        const Deco92Row expected = ParseRow(p.text);
        const Deco92Row& row = p.rows[p.row];
        EXPECT_EQ(row.depth, expected.depth);
        EXPECT_EQ(row.noDecoLimit, expected.noDecoLimit);
        // Goes over unused places as well, so these must hold zeros in the tables too, the group
        // included.
        for (int i = 0; i < kDeco92Entries; ++i) {
            EXPECT_EQ(row.entries[i].bottomTime, expected.entries[i].bottomTime) << "entry " << i;
            EXPECT_EQ(row.entries[i].group, expected.entries[i].group) << "entry " << i;
            for (int s = 0; s < kDeco92Stops; ++s)
                EXPECT_EQ(row.entries[i].stops[s], expected.entries[i].stops[s]) << "entry " << i;
        }
    }
    // Residual rows "depth | col 1 | ... | col 6" and an interval row "group | ...".
    struct Numbers {
        // Points at kDeco92Columns numbers inside a table row. The depth or group of that row is
        // not part of them and is checked separately below.
        const int* values;
        std::vector<int> printed;
    };
    const Numbers numbers[] = {
        {kDeco92Residual[1].minutes, {80, 79, 75, 56, 28, 19}},
        {kDeco92Residual[18].minutes, {7, 6, 5, 2, 2, 2}},
        {kDeco92Intervals[4].bounds, {15, 30, 90, 135, 180, 240}},
    };
    for (const Numbers& n : numbers)
        EXPECT_EQ(std::vector<int>(n.values, n.values + kDeco92Columns), n.printed);
    EXPECT_EQ(kDeco92Residual[1].depth, 12);
    EXPECT_EQ(kDeco92Residual[18].depth, 63);
    EXPECT_EQ(kDeco92Intervals[4].group, 'F');
}

TEST(Deco92Tables, ComparisonLimitsLoadClearedAndMatchTheSchedules)
{
    double values[kNoDecoValues];
    for (int sea : {1, 0}) {
        // Filled with -1 before each load, so a place the loader skips cannot pass for a limit or
        // for a cleared 0.
        std::fill(std::begin(values), std::end(values), -1.0);
        LoadDeco92Limits(values, sea);
        const Deco92Row* rows = sea ? kDeco92SeaLevel : kDeco92Mountain;
        // The comparison starts at 12 m, so value 0 comes from row 1 and the 9 m row is not used.
        // The last depth, 63 m, is value 17, and the two places after it must be 0.
        for (int i = 0; i < kNoDecoDepths; ++i)
            EXPECT_EQ(values[i], rows[i + 1].noDecoLimit) << 12 + 3 * i << " m";
        EXPECT_EQ(values[18], 0.0);
        EXPECT_EQ(values[19], 0.0);
    }
    std::fill(std::begin(values), std::end(values), -1.0);
    // Twelve places have a limit here; the other eight must be cleared over the -1.
    LoadUsNavyLimits(values);
    EXPECT_EQ(std::vector<double>(values, values + kNoDecoValues),
              (std::vector<double>{200, 100, 60, 50, 40, 30, 25, 20, 15, 10, 10, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
    LoadCorvexLimits(values, 1);
    EXPECT_EQ(std::vector<double>(values, values + kNoDecoValues),
              (std::vector<double>{141, 70, 49, 38, 29, 22, 17, 14, 12, 10, 9, 8, 7, 6, 5, 5, 4, 4, 0, 0}));
    // With 0 as the second argument the limits are the shorter set: the first is 98 instead of
    // 141.
    LoadCorvexLimits(values, 0);
    EXPECT_EQ(std::vector<double>(values, values + kNoDecoValues),
              (std::vector<double>{98, 51, 36, 28, 23, 17, 13, 11, 9, 8, 7, 6, 6, 5, 4, 4, 3, 3, 0, 0}));
}
