#pragma once
// The dive clipboard: copies of a range of dives kept for the program run, pasted into
// the logbook later (the same one or another opened since). It is the program's own
// store, not the system clipboard.

#include "mavix/core/DiveRecord.h"

#include <vector>

class CDiveClipboard {
public:
    CDiveClipboard() = default;
    virtual ~CDiveClipboard();

    // What Copy reports to its caller.
    enum class CopyResult { Copied, Cancelled, OutOfRange };

    // ask(first, last) asks for a range of dive numbers, starting with the numbers of the
    // logbook's first and last dive; false when the user cancelled. The range is checked
    // against those numbers, then Fill.
    template <class Ask>
    CopyResult Copy(Ask&& ask)
    {
        int first = 0;
        int last = 0;
        StartRange(first, last);
        if (!ask(first, last))
            return CopyResult::Cancelled;
        return CopyRange(first, last);
    }
    CopyResult CopyRange(int first, int last);

    // Stores copies of the dives numbered first ... last, in logbook order; the count is
    // the number of dives found (at most last - first + 1).
    void Fill(int first, int last);
    // Inserts the stored dives in stored order with CLogbook::InsertDive (placed by date
    // and time, renumbered). Stops at the first dive the logbook refuses (it says why);
    // that dive and the ones after it stay in the clipboard. Returns the dives inserted.
    int Paste();
    void Clear();

    int GetCount() const { return m_count; }
    const std::vector<DiveRecord>& Dives() const { return m_dives; }

private:
    static void StartRange(int& first, int& last);

    int m_count = 0;
    std::vector<DiveRecord> m_dives;
};

extern CDiveClipboard theDiveClipboard;
