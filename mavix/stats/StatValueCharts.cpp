/*
 * Gathers counts or measured values per suit, weather, dive type and activity.
 * CStatValueChart::Collect runs the common sequence: it clears the rows, reads the value of each
 * dive for m_valueKind, filters by chart and year, and hands a sample to the CountDive of the
 * derived chart, which picks one or more rows. BeginGathering and EndGathering enclose this, and
 * the suit chart uses them to rebuild its model list in step with the rows. Because everything
 * depends on the kind, a change of kind needs a new gathering.
 */
#include "mavix/stats/StatValueCharts.h"

#include "mavix/core/CodePage.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Units.h"

#include <cstring>
#include <utility>

// When it returns false, value is left as the caller set it. The count kinds end in the default
// case, so they refuse no dive.
bool StatValueOf(const DiveRecord& rec, int kind, float& value)
{
    const bool imperial = CStatAccumulator::Imperial();
    switch (kind) {
    case CStatAccumulator::kDepth:
        if (rec.maxDepth == DiveRecord::kEmpty)
            return false;
        // The record holds hundredths of a metre: 1850 becomes 18.5 m before any conversion to
        // feet.
        value = float(rec.maxDepth) * 0.01f;
        if (imperial)
            value = float(theUnits.MetresToFeet(value));
        return true;
    case CStatAccumulator::kDuration:
        if (rec.diveTime == DiveRecord::kEmpty)
            return false;
        value = float(rec.diveTime);
        return true;
    case CStatAccumulator::kAir:
        // Exactly 0 marks a dive without consumption; counting it would pull the mean and the
        // smallest value down.
        if (rec.airConsumption == 0.0f)
            return false;
        value = imperial ? float(theUnits.LitresToCubicFeet(rec.airConsumption))
                         : rec.airConsumption;
        return true;
    default:
        value = 1.0f;
        return true;
    }
}

StatBucket ValueSample(const DiveRecord& rec, int kind, float value)
{
    StatBucket s;
    s.value[CStatAccumulator::kAll] = value;
    if (IsFreshWaterDive(rec))
        s.value[CStatAccumulator::kFresh] = value;
    if (IsSeaWaterDive(rec))
        s.value[CStatAccumulator::kSea] = value;
    // Air consumption leaves the chamber column at its initial value, even for a chamber dive.
    if (IsChamberDive(rec) && kind != CStatAccumulator::kAir)
        s.value[CStatAccumulator::kChamber] = value;
    s.include = 1;
    return s;
}

// ---------------------------------------------------------------- the common gathering

CStatValueChart::CStatValueChart(int rows) : m_rows(rows) { Resize(rows); }

CStatValueChart::~CStatValueChart() = default;

// A caller that wants the earlier kind back has to set it and gather again.
void CStatValueChart::CollectKind(int kind)
{
    m_valueKind = kind;
    Collect();
}

void CStatValueChart::Collect()
{
    Reset();
    m_yearDives = 0;
    BeginGathering();
    const int kind = m_valueKind;
    ForEachStatDive([this, kind](const DiveRecord& rec) {
        float value = 0.0f;
        // A dive without a value for the kind is dropped altogether, so the rows of the duration
        // kind, for example, rest only on dives with a dive time.
        if (!StatValueOf(rec, kind, value) || !TakesDive(rec))
            return;
        if (!TakesYearOf(rec))
            return;
        CountDive(rec, ValueSample(rec, kind, value));
    });
    // Percentages are gathered as plain counts, with 1 per dive, so they share the count axis.
    if (kind == kCount || kind == kPercent)
        ComputeCountAxis(1, m_rows);
    else
        ComputeValueAxis(m_rows);
    EndGathering();
}

// ---------------------------------------------------------------- suits

CStatSuitChart::CStatSuitChart() : CStatValueChart(kRows)
{
    // Each dive adds at most one model, so the number of dives is enough room. The max matters
    // because a negative count would turn into a huge size_t and make reserve throw.
    m_models.reserve(std::size_t(std::max(theLogbook.m_diveCount, 0)));
}

bool CStatSuitChart::TakesDive(const DiveRecord& rec) const
{
    // The suit number is used directly as the row key, so anything outside the six rows must stop
    // here.
    return rec.suit >= 1 && rec.suit <= 6;
}

// Clears the entries but keeps m_sortColumn, which EndGathering needs to restore the order.
void CStatSuitChart::BeginGathering() { m_models.clear(); }

void CStatSuitChart::CountDive(const DiveRecord& rec, const StatBucket& sample)
{
    // Runs only for dives that passed the value and year filters, so the model counts follow the
    // chosen kind and year just as the rows do.
    AddModel(rec.suitModel);
    Add(rec.suit, sample);
}

void CStatSuitChart::EndGathering()
{
    // The list's sort mark stays true to the order of the table just gathered.
    if (m_sortColumn != kSortNone)
        SortModels(m_sortColumn);
}

void CStatSuitChart::AddModel(const char* dosText)
{
    // The field may be filled to its last byte without a terminator, hence the bounded length.
    std::string text(dosText, strnlen(dosText, sizeof(DiveRecord::suitModel)));
    if (text.empty())
        return;
    theCodePage.ToAnsi(text);
    // Cut before the search, so two models that differ only after the 27th character share one
    // entry.
    if (text.size() > 27)
        text.resize(27);
    for (SuitModelEntry& e : m_models) {
        if (e.text == text) {
            ++e.count;
            return;
        }
    }
    m_models.push_back(SuitModelEntry{text, 1});
}

void CStatSuitChart::SortModels(int column)
{
    // An unknown column changes neither the order nor the recorded column.
    if (column != kSortModel && column != kSortDives)
        return;
    // An exchange sort: each later entry that belongs before entry i changes place with it
    // at once (entries of equal dives end in the order this gives).
    const std::size_t n = m_models.size();
    // The sort is not stable: entries A 3, B 3, C 5 sorted by dives become C 5, B 3, A 3, because
    // C changes place with A directly.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const bool before = column == kSortModel ? m_models[i].text > m_models[j].text
                                                     : m_models[i].count < m_models[j].count;
            if (before)
                std::swap(m_models[i], m_models[j]);
        }
    }
    m_sortColumn = column;
}

// ---------------------------------------------------------------- weather

CStatWeatherChart::CStatWeatherChart() : CStatValueChart(kRows) {}

bool CStatWeatherChart::TakesDive(const DiveRecord& rec) const
{
    return rec.weather >= 1 && rec.weather <= 6;
}

void CStatWeatherChart::CountDive(const DiveRecord& rec, const StatBucket& sample)
{
    Add(rec.weather, sample);
}

// ---------------------------------------------------------------- dive types

CStatDiveTypeChart::CStatDiveTypeChart() : CStatValueChart(kRows) {}

// No dive is refused, since each one fits at least the first-dive or the repetitive-dive row.
bool CStatDiveTypeChart::TakesDive(const DiveRecord&) const { return true; }

void CStatDiveTypeChart::CountDive(const DiveRecord& rec, const StatBucket& sample)
{
    const unsigned bits = rec.diveTypeBits;
    // Rows in the order they are added: nitrox, SCR, then the type bits 2-7.
    const struct {
        int row;
        unsigned mask;
    } flagged[] = {{1, 0x100}, {11, 0x200}, {2, 0x04}, {3, 0x08},
                   {4, 0x10},  {5, 0x20},   {6, 0x40}, {7, 0x80}};
    for (const auto& f : flagged)
        if (bits & f.mask)
            Add(f.row, sample);
    // Chamber is the row for dives with neither the fresh nor the sea water bit. Bits 0x104, for
    // example, count in rows 1, 2 and 8, and then in 9 or 10.
    if ((bits & 0xC0) == 0)
        Add(8, sample);
    // A dive without a surface interval counts as a first dive, any other as a repetitive one.
    Add(rec.surfaceInterval == DiveRecord::kEmpty ? 9 : 10, sample);
}

// ---------------------------------------------------------------- activities

CStatActivityChart::CStatActivityChart() : CStatValueChart(kRows) {}

bool CStatActivityChart::TakesDive(const DiveRecord& rec) const
{
    return rec.activityBits != 0 || rec.activityText[0] != '\0' || rec.specialActivityBits != 0;
}

void CStatActivityChart::CountDive(const DiveRecord& rec, const StatBucket& sample)
{
    // Both encodings are needed: the names below are searched in the converted text, while
    // CountActivities takes the DOS text.
    const std::string dos(rec.activityText, strnlen(rec.activityText, sizeof rec.activityText));
    std::string ansi = dos;
    theCodePage.ToAnsi(ansi);
    for (int b = 0; b < 12; ++b)
        if (rec.activityBits & (1u << b))
            Add(b + 1, sample);
    for (int s = 0; s < 8; ++s) {
        const std::string& longName = SpecialActivityLongNames[std::size_t(s)];
        const std::string& shortName = SpecialActivityShortNames[std::size_t(s)];
        // An empty name must be skipped, because find would report it in every text. The search
        // also matches inside longer words.
        const bool named = (!longName.empty() && ansi.find(longName) != std::string::npos) ||
                           (!shortName.empty() && ansi.find(shortName) != std::string::npos);
        // Flag and name are joined in one condition, so a dive that has both still counts once in
        // the row.
        if ((rec.specialActivityBits & (1u << s)) || named)
            Add(s + 13, sample);
    }
    // Special flags 8 to 11 go to rows 21 to 24 by flag alone; no name is searched for them.
    for (int s = 8; s < 12; ++s)
        if (rec.specialActivityBits & (1u << s))
            Add(s + 13, sample);
    // This can add several samples for one dive, so row 25 may hold more than the number of dives.
    CountActivities(dos, sample);
}

void CStatActivityChart::CountActivities(const std::string& dosText, const StatBucket& sample)
{
    const std::string text = dosText.substr(0, strnlen(dosText.c_str(), dosText.size()));
    if (text.empty())
        return;
    std::string word;
    // Ends the current word. Blanks before a separator are trimmed first, so that they do not keep
    // a special name from being recognised.
    auto countWord = [&] {
        TrimTrailingBlanks(word);
        if (!IsSpecialActivityName(word))
            Add(kOtherRow, sample);
        word.clear();
    };
    const std::size_t n = text.size();
    for (std::size_t pos = 0; pos < n; ++pos) {
        const char c = text[pos];
        // In "ab, cd" the comma at position 2 ends "ab", the blank at 3 is skipped and the word
        // goes on with "c" at 4. Only one blank is skipped.
        if (c == '&' || c == '+' || c == ',' || c == ';') {
            countWord();
            ++pos;
            if (pos < n && text[pos] == ' ')
                ++pos;
            // A separator at the very end starts no word.
            if (pos >= n)
                return;
        }
        // The character now at the position belongs to the word, separator or not.
        word += text[pos];
        // No separator follows the last word, so it is counted here.
        if (pos == n - 1) {
            countWord();
            return;
        }
    }
}
