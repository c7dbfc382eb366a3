#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A list of distinct texts, each with the number of times it was added. The
// lists fill the combo boxes of the dive dialogs and the frequency statistics.
// Texts are given in the DOS code page and kept in Windows-1252, in the order
// in which they first appeared.
class CCountedStrings {
public:
    // Longest text kept by Add, in bytes.
    static constexpr std::size_t kMaxTextLength = 259;

    CCountedStrings() = default;
    virtual ~CCountedStrings();

    CCountedStrings(const CCountedStrings&) = delete;
    CCountedStrings& operator=(const CCountedStrings&) = delete;

    // Empties the list and makes room for expectedCount + 100 entries.
    void Init(int expectedCount);
    // Frees all entries.
    void Clear();
    // Counts one occurrence of a text in the DOS code page. Empty texts are
    // ignored. The list grows past its initial room as needed.
    void Add(std::string_view dosText);

    // The text of entry index (0-based), "" for an index outside the list.
    const std::string& GetAt(int index) const;
    // The same, copied into out when out is given.
    const std::string& GetAt(std::string* out, int index) const;
    // How many times entry index was added, 0 outside the list.
    int GetUseCount(int index) const;

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }

private:
    void Grow();

    int m_count = 0;
    int m_capacity = 0;
    std::vector<std::string> m_texts;
    std::vector<int> m_useCounts;
    // Entry index by text, so that adding stays fast on long lists.
    std::unordered_map<std::string, int> m_indexByText;
};

extern CCountedStrings thePlaces;
extern CCountedStrings theSites;
extern CCountedStrings theSitesOfPlace;
extern CCountedStrings theTankVolumes;
extern CCountedStrings thePartners;
extern CCountedStrings theOtherActivities;
extern CCountedStrings theSuitModels;
