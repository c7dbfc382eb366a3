/*
 * Keeps distinct texts in three parallel structures: a vector of texts, a vector of counts under
 * the same indexes, and a hash map from text to index. Add cuts and converts a text before looking
 * it up, so inputs that become equal share one entry. The getters go by index and answer an index
 * outside the list with an empty text or zero.
 */
#include "mavix/core/CountedStrings.h"

#include "mavix/core/CodePage.h"

#include <algorithm>

CCountedStrings thePlaces;
CCountedStrings theSites;
CCountedStrings theSitesOfPlace;
CCountedStrings theTankVolumes;
CCountedStrings thePartners;
CCountedStrings theOtherActivities;
CCountedStrings theSuitModels;

namespace {
const std::string kNoText;
}

CCountedStrings::~CCountedStrings() = default;

void CCountedStrings::Init(int expectedCount)
{
    Clear();
    // A negative expectedCount is taken as 0, so room for 100 entries remains.
    m_capacity = std::max(expectedCount, 0) + 100;
    m_texts.reserve(static_cast<std::size_t>(m_capacity));
    m_useCounts.reserve(static_cast<std::size_t>(m_capacity));
    m_indexByText.reserve(static_cast<std::size_t>(m_capacity));
}

void CCountedStrings::Clear()
{
    m_count = 0;
    m_capacity = 0;
    m_texts.clear();
    m_useCounts.clear();
    m_indexByText.clear();
}

// Changes only the number; the vectors enlarge themselves in Add. An uninitialised list goes from
// 0 to 100, then to 200.
void CCountedStrings::Grow()
{
    // A full list makes room instead of dropping texts.
    m_capacity = m_capacity < 100 ? m_capacity + 100 : m_capacity * 2;
}

void CCountedStrings::Add(std::string_view dosText)
{
    const std::size_t nul = dosText.find('\0');
    if (nul != std::string_view::npos)
        dosText = dosText.substr(0, nul);
    if (dosText.empty())
        return;

    std::string text(dosText.substr(0, kMaxTextLength));
    theCodePage.ToAnsi(text);

    const auto found = m_indexByText.find(text);
    if (found != m_indexByText.end()) {
        ++m_useCounts[static_cast<std::size_t>(found->second)];
        return;
    }
    if (m_count >= m_capacity)
        Grow();
    // The map must copy the text before the next line moves it away.
    m_indexByText.emplace(text, m_count);
    m_texts.push_back(std::move(text));
    m_useCounts.push_back(1);
    ++m_count;
}

const std::string& CCountedStrings::GetAt(int index) const
{
    if (index < 0 || index >= m_count)
        return kNoText;
    // Refers into the vector, so a later Add or Clear can invalidate it.
    return m_texts[static_cast<std::size_t>(index)];
}

const std::string& CCountedStrings::GetAt(std::string* out, int index) const
{
    const std::string& text = GetAt(index);
    if (out)
        *out = text;
    return text;
}

int CCountedStrings::GetUseCount(int index) const
{
    if (index < 0 || index >= m_count)
        return 0;
    return m_useCounts[static_cast<std::size_t>(index)];
}
