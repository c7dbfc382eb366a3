#pragma once
// The frequency lists of the statistics without their windows: every partner named in
// the dives with its dive count and the places dived together, and every place with its
// dive count and its sites. Texts are kept in the Windows code page.
//
// Entries stand in order of first appearance until a sort; each holds at most 50
// sub-entries, and the count of new sub-texts goes on growing for those not kept. The
// store grows with the number of distinct keys.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct DiveRecord;

// One counted key text with its counted sub-texts.
struct FrequencyEntry {
    static constexpr int kMaxSubEntries = 50;

    std::string key;
    int diveCount = 0;
    std::vector<std::string> subTexts;
    std::vector<int> subCounts;

    int SubCount() const { return static_cast<int>(subTexts.size()); }
};

// Splits a partners text at "&", "+", "," and ";" into at most 50 names, trailing blanks
// cut. One blank after a separator is skipped and the character after it starts the next
// name whatever it is; a separator at the start gives an empty first name, one at the end
// (or followed by one blank only) adds nothing. Returns the number of names.
int SplitPartnerNames(std::string_view text, std::vector<std::string>& names);

// The sub-entries of one entry sorted by text (CompareFolded) or by dive count, highest
// first and equal counts by text; each text keeps its count.
void SortPlacesByName(FrequencyEntry& entry);
void SortPlacesByCount(FrequencyEntry& entry);
void SortSitesByName(FrequencyEntry& entry);
void SortSitesByCount(FrequencyEntry& entry);

class CFrequencyStats {
public:
    static constexpr std::size_t kSubTextLength = 60;

    // Mode 0; the selected and the current year are today's; the first year is that of
    // the first dive with a date (the current year when none has one).
    CFrequencyStats();
    virtual ~CFrequencyStats() = default;

    // Rebuilds the entries from the logbook, in the mode and year chosen.
    virtual void Collect() = 0;

    // Sort the entries and each entry's sub-entries and record the sort column
    // (0 by name, 1 by dive count).
    void SortByName();
    void SortByCount();
    // The recorded sort again, after a new collection; nothing before the first sort.
    void ApplySort();

    int EntryCount() const { return static_cast<int>(m_entries.size()); }
    // The selected entry, nullptr when there is none.
    const FrequencyEntry* SelectedEntry() const;
    int SelectedSubCount() const;

    std::vector<FrequencyEntry> m_entries;
    int m_selected = 0;
    int m_newSubTexts = 0;
    int m_mode = 0;          // 0 all dives, 1 the selected year
    int m_year = 0;
    int m_firstYear = 0;
    int m_currentYear = 0;
    int m_sortColumn = -1;   // -1 none, 0 by name, 1 by dive count

protected:
    // Empties the entries and the counts.
    void Clear();
    // Whether the dive counts in the mode and year chosen.
    bool Counts(const DiveRecord& rec) const;
    // The entry of a key (Windows code page), made at the end with dive count 0 when new.
    int EntryOf(const std::string& key);
    // Counts a sub-text (DOS code page, at most 60 characters taken) for an entry.
    void AddSubText(int entry, std::string_view dosText);

private:
    std::unordered_map<std::string, int> m_index;
};

// The partner list: every name of the dives' partners texts (48 characters at most) with
// the places of its dives.
class CPartnerStats : public CFrequencyStats {
public:
    static constexpr std::size_t kKeyLength = 48;

    void Collect() override;
    void AddPlace(int entry, std::string_view dosPlace);
};

// The site list: every place (60 characters at most) with the sites dived there.
class CSiteStats : public CFrequencyStats {
public:
    static constexpr std::size_t kKeyLength = 60;

    void Collect() override;
    void AddSite(int entry, std::string_view dosSite);
};
