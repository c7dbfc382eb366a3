/*
 * Searches, renumbers and time-shifts the dives of theLogbook without opening any window; the
 * caller shows the returned results and texts. Dive positions are 1-based with 0 for "no dive",
 * whereas dive numbers are values stored in the records. Search text is kept in the DOS code page
 * to compare directly with record fields, and texts meant for display are converted to
 * Windows-1252.
 */
#include "mavix/frame/FrameCommands.h"

#include "mavix/core/CodePage.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

QuickSearchState theQuickSearch;

void QuickSearchState::SetText(const std::string& ansiText)
{
    // The cut is made on the Windows-1252 text, before the stored copy is converted in place.
    text = ansiText.substr(0, kMaxText);
    theCodePage.ToOemStr(text);
}

namespace {

const DiveRecord* diveAt(int n)
{
    // Position 1 is element 0. Anything outside 1 to m_diveCount, and so every position in an
    // empty logbook, gives nullptr.
    if (n < 1 || n > theLogbook.m_diveCount)
        return nullptr;
    return &theLogbook.m_dives[static_cast<std::size_t>(n - 1)];
}

bool contains(const std::string& haystack, const std::string& needle)
{
    return haystack.find(needle) != std::string::npos;
}

// A fixed text field of a record up to its NUL (never beyond the field).
template <std::size_t N>
std::string fieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

} // namespace

bool QuickSearchMatches(const QuickSearchState& search, int n)
{
    const DiveRecord* rec = diveAt(n);
    if (!rec)
        return false;
    // Place and site must equal the search text exactly, while partners need only contain it.
    switch (search.kind) {
    case 0:
        return fieldText(rec->place) == search.text;
    case 1:
        return fieldText(rec->site) == search.text;
    case 2:
        return contains(fieldText(rec->partners), search.text);
    case 3: {
        const int index = search.activity;
        if (index >= 0 && index <= 11)
            return (rec->activityBits >> index) & 1;
        if (index >= 12 && index <= 18) {
            // The names from the vocabulary are compared in Windows-1252, so the record's text is
            // converted first. Activities 12 to 18 become word indexes 0 to 6.
            std::string text = fieldText(rec->activityText);
            theCodePage.ToAnsiStr(text);
            const std::string& longName =
                DiveVocabulary::Word(SpecialActivityLongNames, index - 12);
            const std::string& shortName =
                DiveVocabulary::Word(SpecialActivityShortNames, index - 12);
            // An empty string is found in every text, so an empty name has to be skipped or it
            // would match every dive.
            return (!longName.empty() && contains(text, longName)) ||
                   (!shortName.empty() && contains(text, shortName));
        }
        if (index == 19)
            return contains(fieldText(rec->activityText), search.text);
        return false;
    }
    default:
        return false;
    }
}

int QuickSearchFind(const QuickSearchState& search, int from, bool forward)
{
    // The start is pulled into the logbook on the side where the scan begins. With 5 dives, a
    // forward search from 6 tests nothing and returns 0, and a backward search from 9 begins at 5.
    if (forward) {
        for (int n = std::max(from, 1); n <= theLogbook.m_diveCount; ++n)
            if (QuickSearchMatches(search, n))
                return n;
    } else {
        for (int n = std::min(from, theLogbook.m_diveCount); n >= 1; --n)
            if (QuickSearchMatches(search, n))
                return n;
    }
    return 0;
}

std::string QuickSearchNotFoundText(const QuickSearchState& search, bool fromDialog)
{
    if (search.kind == 3)
        return StringTable::Load(fromDialog ? 62616 : 62613);
    // A copy is converted, which leaves the search's own text in the DOS code page for the next
    // search.
    std::string text = search.text;
    theCodePage.ToAnsiStr(text);
    return platform::fillPlaceholders(StringTable::Load(fromDialog ? 62615 : 62614), {text});
}

RenumberResult RenumberRange(int first, int last, int newStart)
{
    // The range must lie between the numbers of the first and last dive; an empty logbook is
    // always out of range.
    const int count = theLogbook.m_diveCount;
    if (count < 1 || first < theLogbook.GetDiveNumber(1) || last > theLogbook.GetDiveNumber(count))
        return RenumberResult::OutOfRange;

    // Counting comes first so that a refusal leaves every record untouched. With 3 dives in range,
    // a new start of 32765 ends at 32767 and passes, while 32766 gives TooLarge.
    int inRange = 0;
    for (int n = 1; n <= count; ++n) {
        const int number = theLogbook.GetDiveNumber(n);
        if (number >= first && number <= last)
            ++inRange;
    }
    // The numbers given must fit the 16-bit field; they never wrap.
    if (inRange > 0 &&
        (newStart < std::numeric_limits<std::int16_t>::min() ||
         static_cast<long long>(newStart) + inRange - 1 > std::numeric_limits<std::int16_t>::max()))
        return RenumberResult::TooLarge;

    int next = newStart;
    // Each position is visited once, so a new number that falls inside the old range is not
    // changed again. Dives 10, 11, 12 with range 11 to 12 and new start 20 become 10, 20, 21.
    for (int n = 1; n <= count; ++n) {
        DiveRecord rec;
        theLogbook.GetDive(rec, n);
        if (rec.diveNumber >= first && rec.diveNumber <= last) {
            rec.diveNumber = static_cast<std::int16_t>(next++);
            theLogbook.SetDive(rec, n);
        }
    }
    // The first dive number and the totals follow the new numbers.
    theLogbook.RebuildLists(0);
    theViewListRefill = 1;
    theProfileListRefill = 1;
    return RenumberResult::Done;
}

int ParseTimeShift(const std::string& text, bool minus)
{
    // A shift beyond a hundred years is not a time zone; it is cut there.
    constexpr long long kLimit = 100LL * 366 * 24 * 60;
    // "%d:%d": hours, then minutes; what is missing counts 0.
    const char* p = text.c_str();
    char* end = nullptr;
    // Text that does not begin with a number gives 0. "1:30" gives 90 minutes, or -90 with minus,
    // and "2" gives 120.
    const long long hours = std::strtoll(p, &end, 10);
    if (end == p)
        return 0;
    long long minutes = 0;
    if (*end == ':') {
        const char* q = end + 1;
        char* end2 = nullptr;
        const long long m = std::strtoll(q, &end2, 10);
        if (end2 != q)
            minutes = m;
    }
    // Both parts are limited before the multiplication so that huge input cannot overflow. The sum
    // is limited again, which makes it fit an int.
    long long total = std::clamp<long long>(hours, -kLimit, kLimit) * 60 +
                      std::clamp<long long>(minutes, -kLimit, kLimit);
    if (total > kLimit)
        total = kLimit;
    if (total < -kLimit)
        total = -kLimit;
    return static_cast<int>(minus ? -total : total);
}

std::string FormatTimeShift(int minutes)
{
    // The sign is dropped here and shown by the caller: -90 gives "01:30". Widening first keeps
    // the smallest int valid.
    const long long magnitude = std::llabs(static_cast<long long>(minutes));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", magnitude / 60, magnitude % 60);
    return text;
}

std::string TimeShiftQuestion(int from, int to, int minutes)
{
    return platform::fillPlaceholders(
        StringTable::Load(62612),
        {std::to_string(from), std::to_string(to), minutes < 0 ? "-" : "+",
         FormatTimeShift(minutes)});
}

int FindLastDiveNumbered(int number)
{
    // There is no early exit, because a later dive with the same number takes precedence.
    int found = 0;
    for (int n = 1; n <= theLogbook.m_diveCount; ++n)
        if (theLogbook.GetDiveNumber(n) == number)
            found = n;
    return found;
}

bool ShiftDivesNumbered(int from, int to, int minutes)
{
    // Dive numbers are turned into positions, which ShiftTimes takes. Nothing is shifted unless
    // both are found.
    const int first = FindLastDiveNumbered(from);
    const int last = FindLastDiveNumbered(to);
    if (first == 0 || last == 0)
        return false;
    theLogbook.ShiftTimes(first, last, minutes);
    return true;
}
