#pragma once
// Joining a dive with the next one and cutting a dive in two, on the raw profiles of the
// dives (mavix/tools/RawProfile.h) and through the store operations of theLogbook, which
// keep the logbook sorted and numbered. Messages and questions go through the store's
// messages (CLogbook::Messages). Each command builds its object on the stack and calls its
// operation with the 1-based position of the current dive.
//
// Dives of every class keep their own raw layout: a dive whose type stores a gas word has
// an overhead of 19, an O2-class dive a 6-byte prefix and 8-byte groups.

#include "mavix/core/DiveRecord.h"

class CDiveMerger {
public:
    virtual ~CDiveMerger() = default;

    // Merges dive i + 1 into dive i: refused with 62727 when the two cannot be joined.
    // Otherwise question 62590 asks to delete dive i + 1; Cancel changes nothing, OK
    // deletes it, stores the merged dive at i and then says 62728. True when merged.
    bool MergeWithNext(int i);
};

class CDiveSplitter {
public:
    virtual ~CDiveSplitter() = default;

    // Shows the split dialog for dive i; "OK" with a minute picked splits there. Defined
    // with the dialogs of the tools.
    void Split(int i);
    // Cuts dive i after minute m into two dives: refused with 62729 when it cannot be cut
    // there, and with the store's message in a full logbook (nothing changes then).
    // Otherwise 62730 says so, the second part is inserted at its place (normally right
    // after the first) and the first part stored. True when cut.
    bool SplitAt(int i, int m);
    // Whole bar consumed from a 200-bar fill of the dive's tank up to sample n.
    static int PressureUsedUpTo(int n, const DiveRecord& rec);
};
