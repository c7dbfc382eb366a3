/*
 * Counts dives under a text key and, within each key, under a second text. A Collect run empties
 * the store with Clear, takes the dives that Counts accepts, finds or makes an entry with EntryOf
 * and passes the second text to AddSubText. Entries are handed on by position, which m_index also
 * stores, so a sort has to wait until the collection is done. The sort column survives Clear, and
 * ApplySort can repeat the sort on the new entries.
 */
#include "mavix/stats/FrequencyStats.h"

#include "mavix/core/CodePage.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/DiveRecord.h"
#include "mavix/core/FoldedCompare.h"
#include "mavix/core/Logbook.h"

#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

namespace {

constexpr int kMaxNames = 50;

bool IsSeparator(char c) { return c == '&' || c == '+' || c == ',' || c == ';'; }

// At most length bytes of a text field, up to its terminating NUL.
std::string_view Field(const char* text, std::size_t size)
{
    // A field filled to its last byte has no NUL, so the search stops at size.
    return std::string_view(text, strnlen(text, size));
}

// The first length characters of a DOS text in the Windows code page.
std::string ToAnsiCut(std::string_view dosText, std::size_t length)
{
    std::string text(dosText.substr(0, length));
    theCodePage.ToAnsiStr(text);
    return text;
}

// Exchange sorts over the positions 0 ... n - 1: positions i < j change places when
// before(j, i) holds, in the loops' own order. The pass works on a permutation, applied
// by the caller.
template <class Before>
void ExchangeSort(std::vector<int>& order, Before before)
{
    const int n = static_cast<int>(order.size());
    // Equal items can change their order here: with counts 2, 2, 5, highest first, the first pass
    // swaps positions 0 and 2, and the two 2s end up reversed.
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (before(order[j], order[i]))
                std::swap(order[i], order[j]);
}

// Sorts items by name, or by count with equal counts by name, with the two exchange
// passes; name(k) and count(k) read item k.
template <class Name, class Count>
std::vector<int> SortedOrder(int n, bool byCount, Name name, Count count)
{
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    if (!byCount) {
        ExchangeSort(order, [&](int j, int i) { return CompareFolded(name(i), name(j)) > 0; });
        return order;
    }
    // The second pass needs equal counts side by side, which this one gives; it then swaps only
    // within such a group, so the order by count stays.
    ExchangeSort(order, [&](int j, int i) { return count(i) < count(j); });
    ExchangeSort(order, [&](int j, int i) {
        return count(i) == count(j) && CompareFolded(name(i), name(j)) > 0;
    });
    return order;
}

void SortSubEntries(FrequencyEntry& entry, bool byCount)
{
    // The order is complete before a text is moved, as the comparisons read subTexts. Both arrays
    // then follow the same permutation, so each text keeps its count.
    const std::vector<int> order = SortedOrder(
        entry.SubCount(), byCount, [&](int k) -> const std::string& { return entry.subTexts[k]; },
        [&](int k) { return entry.subCounts[k]; });
    std::vector<std::string> texts;
    std::vector<int> counts;
    texts.reserve(order.size());
    counts.reserve(order.size());
    for (int k : order) {
        texts.push_back(std::move(entry.subTexts[k]));
        counts.push_back(entry.subCounts[k]);
    }
    entry.subTexts = std::move(texts);
    entry.subCounts = std::move(counts);
}

} // namespace

int SplitPartnerNames(std::string_view text, std::vector<std::string>& names)
{
    names.clear();
    auto add = [&names](std::string name) {
        TrimTrailingBlanks(name);
        if (static_cast<int>(names.size()) < kMaxNames)
            names.push_back(std::move(name));
    };
    std::string name;
    bool collecting = false;
    const std::size_t n = text.size();
    // "A & B" gives A and B. In "A,,B" the second comma starts the next name, so the names are A
    // and ",B". "A, " ends after the skipped blank and gives A alone.
    for (std::size_t i = 0; i < n; ++i) {
        if (!IsSeparator(text[i])) {
            name += text[i];
            collecting = true;
            continue;
        }
        add(std::move(name));
        // A moved-from string has no defined content, so it is cleared before it is used again.
        name.clear();
        collecting = false;
        if (i + 1 < n && text[i + 1] == ' ')
            ++i;
        // The character after that starts the next name, a separator too.
        if (i + 1 < n) {
            ++i;
            name += text[i];
            collecting = true;
        }
    }
    if (collecting)
        add(std::move(name));
    return static_cast<int>(names.size());
}

void SortPlacesByName(FrequencyEntry& entry) { SortSubEntries(entry, false); }
void SortPlacesByCount(FrequencyEntry& entry) { SortSubEntries(entry, true); }
void SortSitesByName(FrequencyEntry& entry) { SortSubEntries(entry, false); }
void SortSitesByCount(FrequencyEntry& entry) { SortSubEntries(entry, true); }

// ---------------------------------------------------------------- CFrequencyStats

CFrequencyStats::CFrequencyStats()
{
    theDateUtil.GetToday(nullptr, nullptr, &m_currentYear);
    m_year = m_currentYear;
    m_firstYear = m_currentYear;
    // Dives are numbered from 1, m_dives from 0. The first dated dive in logbook order decides,
    // which need not be the one with the earliest year.
    for (int n = 1; n <= theLogbook.m_diveCount; ++n) {
        int day = 0;
        int month = 0;
        int year = 0;
        theDateUtil.SplitDayNumber(day, month, year, theLogbook.m_dives[static_cast<std::size_t>(n - 1)].date);
        if (year != 0) {
            m_firstYear = year;
            break;
        }
    }
}

void CFrequencyStats::Clear()
{
    m_entries.clear();
    m_index.clear();
    m_selected = 0;
    m_newSubTexts = 0;
}

bool CFrequencyStats::Counts(const DiveRecord& rec) const
{
    if (m_mode != 1)
        return true;
    int day = 0;
    int month = 0;
    int year = 0;
    theDateUtil.SplitDayNumber(day, month, year, rec.date);
    // An undated dive gives year 0, so it counts only when the mode is not 1.
    return year != 0 && year == m_year;
}

int CFrequencyStats::EntryOf(const std::string& key)
{
    // EntryCount() is the position the new entry will get, so it is read before the push_back; a
    // known key keeps its old position. Keys are compared exactly, so texts that differ in case
    // alone make two entries.
    const auto [it, added] = m_index.try_emplace(key, EntryCount());
    if (added) {
        FrequencyEntry entry;
        entry.key = key;
        m_entries.push_back(std::move(entry));
    }
    return it->second;
}

void CFrequencyStats::AddSubText(int entry, std::string_view dosText)
{
    FrequencyEntry& e = m_entries[static_cast<std::size_t>(entry)];
    // The cut comes before the comparison: two texts alike in their first 60 bytes count as one.
    const std::string text = ToAnsiCut(dosText, kSubTextLength);
    for (int k = 0; k < e.SubCount(); ++k)
        if (e.subTexts[k] == text) {
            ++e.subCounts[k];
            return;
        }
    // Once 50 texts are kept, one that is not among them raises m_newSubTexts each time it
    // appears, not just once.
    ++m_newSubTexts;
    if (e.SubCount() >= FrequencyEntry::kMaxSubEntries)
        return;
    e.subTexts.push_back(text);
    e.subCounts.push_back(1);
}

void CFrequencyStats::SortByName()
{
    m_sortColumn = 0;
    ApplySort();
}

void CFrequencyStats::SortByCount()
{
    m_sortColumn = 1;
    ApplySort();
}

void CFrequencyStats::ApplySort()
{
    if (m_sortColumn != 0 && m_sortColumn != 1)
        return;
    const bool byCount = m_sortColumn == 1;
    const std::vector<int> order = SortedOrder(
        EntryCount(), byCount, [this](int k) -> const std::string& { return m_entries[k].key; },
        [this](int k) { return m_entries[k].diveCount; });
    std::vector<FrequencyEntry> sorted;
    sorted.reserve(order.size());
    for (int k : order)
        sorted.push_back(std::move(m_entries[k]));
    m_entries = std::move(sorted);
    for (FrequencyEntry& entry : m_entries)
        SortSubEntries(entry, byCount);
    // The stored positions no longer match after the reordering. m_selected is not moved along: it
    // stays the same position, which may now be another entry.
    m_index.clear();
}

const FrequencyEntry* CFrequencyStats::SelectedEntry() const
{
    if (m_selected < 0 || m_selected >= EntryCount())
        return nullptr;
    return &m_entries[static_cast<std::size_t>(m_selected)];
}

int CFrequencyStats::SelectedSubCount() const
{
    const FrequencyEntry* entry = SelectedEntry();
    return entry ? entry->SubCount() : 0;
}

// ---------------------------------------------------------------- the two lists

void CPartnerStats::AddPlace(int entry, std::string_view dosPlace) { AddSubText(entry, dosPlace); }

void CPartnerStats::Collect()
{
    Clear();
    const auto rec = std::make_unique<DiveRecord>();
    std::vector<std::string> names;
    for (int n = 1; n <= theLogbook.m_diveCount; ++n) {
        theLogbook.GetDive(*rec, n);
        if (!Counts(*rec))
            continue;
        // A dive with "A + B" adds 1 to both entries and its place to both, so the counts together
        // can exceed the number of dives. A dive without partners adds nothing.
        SplitPartnerNames(Field(rec->partners, sizeof rec->partners), names);
        const std::string_view place = Field(rec->place, sizeof rec->place);
        // A name given twice in one dive counts twice.
        for (const std::string& name : names) {
            const int entry = EntryOf(ToAnsiCut(name, kKeyLength));
            ++m_entries[static_cast<std::size_t>(entry)].diveCount;
            AddPlace(entry, place);
        }
    }
}

void CSiteStats::AddSite(int entry, std::string_view dosSite) { AddSubText(entry, dosSite); }

void CSiteStats::Collect()
{
    Clear();
    const auto rec = std::make_unique<DiveRecord>();
    for (int n = 1; n <= theLogbook.m_diveCount; ++n) {
        theLogbook.GetDive(*rec, n);
        if (!Counts(*rec))
            continue;
        // Each dive counted goes to exactly one entry. An empty place is not left out: it has an
        // entry of its own, with an empty key.
        const int entry = EntryOf(ToAnsiCut(Field(rec->place, sizeof rec->place), kKeyLength));
        ++m_entries[static_cast<std::size_t>(entry)].diveCount;
        AddSite(entry, Field(rec->site, sizeof rec->site));
    }
}
