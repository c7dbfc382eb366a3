/*
 * Copies dives out of theLogbook into a vector and later inserts them back; m_count is kept equal
 * to the vector's size.
 */
#include "mavix/tools/DiveClipboard.h"

#include "mavix/core/Logbook.h"

CDiveClipboard theDiveClipboard;

CDiveClipboard::~CDiveClipboard() = default;

void CDiveClipboard::StartRange(int& first, int& last)
{
    first = theLogbook.GetDiveNumber(1);
    last = theLogbook.GetDiveNumber(theLogbook.m_diveCount);
}

CDiveClipboard::CopyResult CDiveClipboard::CopyRange(int first, int last)
{
    // Tested before Fill clears anything, so a refused range leaves the earlier copies in place.
    if (first < theLogbook.GetDiveNumber(1) ||
        last > theLogbook.GetDiveNumber(theLogbook.m_diveCount))
        return CopyResult::OutOfRange;
    Fill(first, last);
    return CopyResult::Copied;
}

void CDiveClipboard::Fill(int first, int last)
{
    Clear();
    // Widened before subtracting so that extreme numbers can't overflow: 5 to 7 gives 3, while a
    // reversed range gives less than 1 and leaves the clipboard empty.
    const long long capacity = static_cast<long long>(last) - first + 1;
    if (capacity < 1)
        return;
    for (int n = 1; n <= theLogbook.m_diveCount && m_count < capacity; ++n) {
        const int number = theLogbook.GetDiveNumber(n);
        if (number < first || number > last)
            continue;
        DiveRecord rec;
        theLogbook.GetDive(rec, n);
        m_dives.push_back(rec);
        ++m_count;
    }
}

int CDiveClipboard::Paste()
{
    int inserted = 0;
    while (inserted < m_count) {
        const DiveRecord& rec = m_dives[static_cast<std::size_t>(inserted)];
        if (!theLogbook.InsertDive(rec))
            break;
        theLogbook.AddToValueLists(rec);
        ++inserted;
    }
    // With five stored and the third refused, two are erased and three remain, so the next Paste
    // starts at the refused dive.
    m_dives.erase(m_dives.begin(), m_dives.begin() + inserted);
    m_count -= inserted;
    if (m_count == 0)
        Clear();
    return inserted;
}

void CDiveClipboard::Clear()
{
    m_dives.clear();
    m_dives.shrink_to_fit();
    m_count = 0;
}
