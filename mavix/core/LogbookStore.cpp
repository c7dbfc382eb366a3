// The editing operations of the open logbook: every change of a dive passes through here,
// which keeps the dives in date and time order, keeps the running dive numbers
// consecutive, recomputes the totals and value lists, and tells the main view.

#include "mavix/core/Logbook.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/StringTable.h"
#include "mavix/core/TextHelper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The lists that RebuildLists clears and refills. AddToValueLists has to feed the same lists, or
// one of them would stay empty after a rebuild. theSitesOfPlace is not among them, as
// CollectSitesOfPlace fills it for one place at a time.
CCountedStrings* const kRebuiltLists[] = {&thePlaces, &theSites, &theTankVolumes,
                                          &thePartners, &theOtherActivities, &theSuitModels};

constexpr std::int64_t kMinutesPerDay = 1440;

// A dive number that stays inside 16 bits.
std::int16_t DiveNumber16(long long value)
{
    // Callers add or subtract in long long, so the step itself cannot overflow; the result then
    // stops at the limit: 32767 + 1 stays 32767 instead of turning negative.
    return static_cast<std::int16_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// A stored default that stays inside 16 bits; 32767 would read as empty.
std::int16_t Default16(int value)
{
    return static_cast<std::int16_t>(
        std::clamp(value, static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                   DiveRecord::kEmpty - 1));
}

bool HasDate(const DiveRecord& rec)
{
    // Day numbers from kNoDateFrom upwards stand for "no date". Compared as plain numbers they
    // would count as the latest dates, so callers test this before they use SortsAfter.
    return rec.date < CDateUtil::kNoDateFrom;
}

// rec sorts after the dive at `other`: a later date, or the same date and a later start.
bool SortsAfter(const DiveRecord& later, const DiveRecord& than)
{
    // Strict on purpose: with equal date and time neither dive sorts after the other. An empty
    // start time is the largest 16-bit value, so such a dive counts as the last of its day.
    return later.date > than.date || (later.date == than.date && later.startTime > than.startTime);
}

// The text of a numbered string, or the given text when the table has none.
std::string Text(unsigned id, const char* fallback)
{
    std::string text;
    if (!StringTable::Find(id, text))
        text = fallback;
    return text;
}

// Replaces the first "%d" of a message by the number; nothing else is interpreted.
std::string WithNumber(std::string text, int number)
{
    // A text without the marker comes back unchanged. Since this is no printf format, a stray
    // percent sign in a table text does no harm.
    const std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

// Whether a NUL-terminated field contains the given text.
bool Contains(const char* field, const std::string& part)
{
    // An empty part is found in every field, so the searches ask for this only when the criterion
    // is given. Upper and lower case differ.
    return std::strstr(field, part.c_str()) != nullptr;
}

// The value as "%.1f" shows it, read back.
float OneDecimal(float value)
{
    char buf[64];
    // For example 14.96 becomes 15.0, so a search compares the values as a reader sees them and
    // not their hidden decimals.
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
    return std::strtof(buf, nullptr);
}

const CDiveFields& Fields()
{
    static const CDiveFields fields;
    return fields;
}

// Splits a partners or activity text at "&", "+", "," and ";" and hands each name, with
// its trailing blanks cut, to add. One blank after a separator is skipped; the character
// after that starts the next name, whatever it is.
template <typename AddName>
void SplitNames(const char* text, AddName add)
{
    if (!text)
        return;
    auto isSeparator = [](char c) { return c == '&' || c == '+' || c == ',' || c == ';'; };
    std::string name;
    // Ends the name collected so far. Empty names are dropped, so a separator at the start or end
    // of the text adds nothing.
    auto flush = [&]() {
        theTextHelper.TrimRight(name);
        if (!name.empty())
            add(name);
        name.clear();
    };
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        if (!isSeparator(text[i])) {
            name += text[i];
            continue;
        }
        flush();
        // In "Anna & Bob" the "&" hands over "Anna", the blank is stepped over and "B" opens the
        // next name. Taking that character here, unchecked, means that "A,,B" gives "A" and ",B".
        // Reading one ahead stays inside the text, because i moves on only past a character that
        // is not the terminator.
        if (text[i + 1] == ' ')
            ++i;
        if (text[i + 1] != '\0') {
            ++i;
            name += text[i];
        }
    }
    // The last name has no separator behind it and would be lost without this call.
    flush();
}

} // namespace

int CLogbook::GetDive(DiveRecord& out, int n) const
{
    // Dives are counted from 1. Any other position, such as the current dive 0 of an empty
    // logbook, gives a cleared record and 0, so out never keeps old contents.
    if (n < 1 || n > m_diveCount) {
        InitDive(out);
        return 0;
    }
    out = m_dives[static_cast<std::size_t>(n - 1)];
    return 1;
}

void CLogbook::SetDive(const DiveRecord& rec, int n)
{
    // The dive stays at its position and keeps the number in rec, so the caller must know that its
    // date and time still fit there; EditCurrentDive checks this with FindInsertPosition. The
    // value lists are left to the caller too.
    if (n < 1 || n > m_diveCount)
        return;
    m_dives[static_cast<std::size_t>(n - 1)] = rec;
    // Its dive time, consumption or number may have changed: the totals follow, while only
    // its own line of the list is redrawn.
    RecomputeTotals();
    // The list line to redraw is the one of the dive that changed, current or not.
    if (m_observer)
        m_observer->SetPendingLineUpdate(n);
    // Comes after the pending line is set, so that the view update is requested with the line
    // already known.
    Refresh();
}

void CLogbook::Refresh()
{
    // Set with or without an observer, so a logbook without a view still knows that it was
    // changed.
    m_modified = 1;
    if (m_observer) {
        m_observer->MarkDocumentModified();
        m_observer->RequestViewUpdate();
    }
}

bool CLogbook::InsertDive(const DiveRecord& rec)
{
    // Tested before anything is touched: a refused dive leaves the records, the numbers and the
    // current dive as they were.
    if (m_diveCount >= kMaxDives) {
        Messages().ShowMessage(
            WithNumber("Le carnet est plein: il ne peut contenir plus de %d plong\xE9"
                       "es.",
                       kMaxDives));
        return false;
    }

    // Dives without date come first; a dated dive goes before the first dated dive that
    // sorts after it, so that equal date and time keep the order of insertion.
    int position = m_diveCount + 1;
    if (!HasDate(rec)) {
        // A new dive without date goes in front of the undated ones already there.
        position = 1;
    } else {
        for (int i = 0; i < m_diveCount; ++i) {
            const DiveRecord& dive = m_dives[static_cast<std::size_t>(i)];
            // Undated dives are passed over. With the dates none, 1 May, 3 May, a dive of 1 May
            // with the same start time as the stored one stops at 3 May and gets position 3.
            if (HasDate(dive) && SortsAfter(dive, rec)) {
                position = i + 1;
                break;
            }
        }
    }

    // A new logbook keeps one cleared record beside a count of 0.
    m_dives.resize(static_cast<std::size_t>(m_diveCount));
    // The array grows geometrically, but never past the largest logbook.
    if (m_dives.size() == m_dives.capacity()) {
        // The count is below kMaxDives here, so even the capped reserve makes room for at least
        // one more record. Reserving comes before the insert, since it invalidates iterators.
        const std::size_t room = std::max<std::size_t>(16, m_dives.size() * 2);
        m_dives.reserve(std::min<std::size_t>(room, kMaxDives));
    }
    const auto at = m_dives.insert(m_dives.begin() + (position - 1), rec);
    ++m_diveCount;
    // Kept equal to m_diveCount, because the value lists are initialised with this count.
    m_headerCount = static_cast<std::int16_t>(m_diveCount);

    // The count already includes the new dive, so this means it was appended: it follows its
    // predecessor's number, or gets 1 as the only dive.
    if (position == m_diveCount) {
        at->diveNumber = m_diveCount == 1 ? 1 : DiveNumber16((at - 1)->diveNumber + 1LL);
    } else {
        // The later dives move up first, then the new one takes the number its successor had.
        // Inserting second into 10, 11, 12 gives 10, 11, 12, 13; inserting first keeps 10 as the
        // number of the first dive.
        for (auto later = at + 1; later != m_dives.end(); ++later)
            later->diveNumber = DiveNumber16(later->diveNumber + 1LL);
        at->diveNumber = DiveNumber16((at + 1)->diveNumber - 1LL);
    }

    m_currentDive = position;
    // The 0 leaves the value lists alone, so the callers add the new dive's values themselves once
    // this method has returned true.
    RebuildLists(0);
    Refresh();
    return true;
}

void CLogbook::RemoveDive(int n)
{
    if (n < 1 || n > m_diveCount)
        return;
    const auto at = m_dives.begin() + (n - 1);
    // Closes the gap in the numbers before the erase makes the iterator useless: removing the
    // second of 10, 11, 12 leaves 10, 11.
    for (auto later = at + 1; later != m_dives.begin() + m_diveCount; ++later)
        later->diveNumber = DiveNumber16(later->diveNumber - 1LL);
    m_dives.erase(at);
    --m_diveCount;
    m_headerCount = static_cast<std::int16_t>(m_diveCount);
    // Keeps the one cleared record that an empty logbook holds beside its count of 0; InsertDive
    // drops it again.
    if (m_dives.empty()) {
        m_dives.emplace_back();
        InitDive(m_dives.front());
    }
    // Becomes 0 when the last remaining dive is gone.
    m_currentDive = std::min(m_currentDive, m_diveCount);
    // The lists are refilled from the remaining dives, as values that only the removed dive had
    // would otherwise stay in them.
    RebuildLists(1);
    Refresh();
}

void CLogbook::MoveDive(const DiveRecord& rec, int from, int to)
{
    // The position `to` is counted in the finished order, as FindInsertPosition returns it. rec
    // must be a separate copy, not a reference into m_dives, because the records are shifted
    // before rec is stored.
    if (from < 1 || from > m_diveCount || to < 1 || to > m_diveCount)
        return;
    const auto begin = m_dives.begin();
    const auto end = begin + m_diveCount;

    // Renumbers as if dive `from` were removed and then inserted at `to`. Moving 2 to 4 in 1, 2,
    // 3, 4, 5: the dives behind it become 2, 3, 4, the rotation gives 1, 2, 3, slot, 4, the last
    // one goes back to 5 and the slot gets 3 + 1 = 4.
    for (auto later = begin + from; later != end; ++later)
        later->diveNumber = DiveNumber16(later->diveNumber - 1LL);
    // Take dive `from` out and open its slot at `to`.
    if (from < to)
        std::rotate(begin + (from - 1), begin + from, begin + to);
    else if (from > to)
        std::rotate(begin + (to - 1), begin + (from - 1), begin + from);
    for (auto later = begin + to; later != end; ++later)
        later->diveNumber = DiveNumber16(later->diveNumber + 1LL);

    DiveRecord& slot = m_dives[static_cast<std::size_t>(to - 1)];
    slot = rec;
    // The number in rec is the one from the old position and is replaced. The first slot has no
    // predecessor, so it takes m_firstDiveNumber, which still holds the number from before the
    // move until RebuildLists recomputes it.
    slot.diveNumber =
        to == 1 ? DiveNumber16(m_firstDiveNumber) : DiveNumber16((&slot - 1)->diveNumber + 1LL);

    m_currentDive = to;
    RebuildLists(0);
    Refresh();
}

int CLogbook::FindInsertPosition(const DiveRecord& rec, int n) const
{
    // Dives without date belong at the front.
    if (n == 0 || !HasDate(rec))
        return 1;
    for (int i = 1; i <= m_diveCount; ++i) {
        if (i == n)
            continue;
        const DiveRecord& dive = m_dives[static_cast<std::size_t>(i - 1)];
        // The result is the position after dive n has been taken out, so a dive found behind n
        // counts one less. If dive 2 of 5 gets a date between dives 4 and 5, the search stops at i
        // = 5 and returns 4. A dive whose date still fits gets n itself.
        if (HasDate(dive) && SortsAfter(dive, rec))
            return i < n ? i : i - 1;
    }
    // No other dated dive is later, so it belongs at the end.
    return m_diveCount;
}

bool CLogbook::EditAndInsertDive(DiveRecord& rec)
{
    if (!m_diveEditor)
        return false;
    // Position 0 tells the editor that the dive is not in the logbook; EditCurrentDive passes the
    // real position. The user's changes go back to the caller through rec, even when the insert
    // fails.
    const bool confirmed = m_diveEditor->Edit(rec, 0);
    bool inserted = false;
    if (confirmed && InsertDive(rec)) {
        AddToValueLists(rec);
        inserted = true;
    }
    // The sites collected for one place are dropped after the edit, whether it was confirmed or
    // cancelled.
    theSitesOfPlace.Clear();
    return inserted;
}

bool CLogbook::NewDive()
{
    if (!m_diveEditor)
        return false;
    // Only the first new dive starts with today's date. Later ones start with the date last
    // confirmed, which helps when several dives of one day are entered in a row.
    if (!m_newDiveDateSet) {
        int day = 0;
        int month = 0;
        int year = 0;
        theDateUtil.GetToday(&day, &month, &year);
        m_newDiveDate = theDateUtil.ToDayNumber(day, month, year);
        m_newDiveDateSet = true;
    }
    DiveRecord rec;
    InitDive(rec);
    ApplyNewDiveDefaults(rec);
    rec.date = m_newDiveDate;

    bool inserted = false;
    if (m_diveEditor->Edit(rec, 0)) {
        // Remembered before the insert, so the date is kept even when the logbook is full.
        m_newDiveDate = rec.date;
        if (InsertDive(rec)) {
            AddToValueLists(rec);
            inserted = true;
        }
    }
    theSitesOfPlace.Clear();
    return inserted;
}

bool CLogbook::EditCurrentDive()
{
    if (!m_diveEditor)
        return false;
    const int n = m_currentDive;
    // The editor works on a copy, so cancelling leaves the logbook untouched.
    DiveRecord rec;
    if (!GetDive(rec, n))
        return false;

    const bool confirmed = m_diveEditor->Edit(rec, n);
    if (confirmed) {
        // The edit may have changed the date or start time. SetDive is enough while the position
        // stays the same; otherwise MoveDive also renumbers the dives.
        const int to = FindInsertPosition(rec, n);
        if (to == n)
            SetDive(rec, n);
        else
            MoveDive(rec, n, to);
        AddToValueLists(rec);
    }
    theSitesOfPlace.Clear();
    return confirmed;
}

bool CLogbook::DeleteCurrentDive()
{
    const int n = m_currentDive;
    if (n < 1 || n > m_diveCount)
        return false;
    // The question shows the running number, not the position: in a logbook that starts at 101,
    // the third dive is named as 103.
    const std::string question =
        WithNumber(Text(62589, "Plong\xE9" "e #%d vraiment effacer?"), GetDiveNumber(n));
    if (!Messages().AskOkCancel(question))
        return false;
    RemoveDive(n);
    return true;
}

bool CLogbook::DeleteDive(int n)
{
    // Same course as DeleteCurrentDive, but for any position and with another question. Nothing
    // changes until the user confirms.
    if (n < 1 || n > m_diveCount)
        return false;
    const std::string question =
        WithNumber(Text(62590, "Plong\xE9" "e #%d va \xEAtre \xE9" "ffacer"), GetDiveNumber(n));
    if (!Messages().AskOkCancel(question))
        return false;
    RemoveDive(n);
    return true;
}

int CLogbook::GetDiveNumber(int n) const
{
    if (n < 1 || n > m_diveCount)
        return 0;
    return m_dives[static_cast<std::size_t>(n - 1)].diveNumber;
}

int CLogbook::GetSurfaceInterval(int n) const
{
    // Returns the empty mark for an unknown position, since 0 could be taken for a real interval.
    if (n < 1 || n > m_diveCount)
        return DiveRecord::kEmpty;
    return m_dives[static_cast<std::size_t>(n - 1)].surfaceInterval;
}

bool CLogbook::RenumberAll(int start)
{
    // Worked out in long long, so the sum cannot overflow. 100 dives from 32700 would end at 32799
    // and are refused before any number changes. An empty logbook counts as one dive, so that
    // start itself is still checked.
    const long long last = static_cast<long long>(start) + std::max(m_diveCount, 1) - 1;
    if (start < std::numeric_limits<std::int16_t>::min() ||
        last > std::numeric_limits<std::int16_t>::max()) {
        Messages().ShowMessage(WithNumber(
            "Num\xE9ro de plong\xE9" "e trop grand: le dernier num\xE9ro ne peut d\xE9passer %d.",
            std::numeric_limits<std::int16_t>::max()));
        return false;
    }
    for (int i = 0; i < m_diveCount; ++i)
        m_dives[static_cast<std::size_t>(i)].diveNumber = static_cast<std::int16_t>(start + i);
    // Set here because RecomputeTotals is not called; new numbers change neither the dive time nor
    // the consumption.
    m_firstDiveNumber = start;
    Refresh();
    m_previewRefresh = 1;
    theViewListRefill = 1;
    theProfileListRefill = 1;
    return true;
}

void CLogbook::ShiftTimes(int first, int last, int minutes)
{
    // The range is cut to the existing dives, so a range outside the logbook shifts nothing.
    first = std::max(first, 1);
    last = std::min(last, m_diveCount);
    for (int n = first; n <= last; ++n) {
        DiveRecord& dive = m_dives[static_cast<std::size_t>(n - 1)];
        if (!CDateUtil::IsValidDayNumber(dive.date) || dive.startTime == DiveRecord::kEmpty)
            continue;
        // On the calendar: no daylight-saving hour is gained or lost, and dates before
        // 1970 move like any other.
        const std::int64_t total =
            static_cast<std::int64_t>(dive.date) * kMinutesPerDay + dive.startTime + minutes;
        // Day 100 at 23:30 is minute 1410; 45 minutes more make 1455, which gives day 101, minute
        // 15.
        std::int64_t day = total / kMinutesPerDay;
        std::int64_t minute = total % kMinutesPerDay;
        // C++ division rounds towards zero. A total of -10 gives day 0 and minute -10, which
        // become day -1 and minute 1430 here, so that the test below can refuse it.
        if (minute < 0) {
            minute += kMinutesPerDay;
            --day;
        }
        // The sign is tested before the cast, which would turn -1 into a huge day number. A dive
        // that would leave the valid dates keeps its old date and time.
        if (day < 0 || !CDateUtil::IsValidDayNumber(static_cast<std::uint32_t>(day)))
            continue;
        dive.date = static_cast<std::uint32_t>(day);
        dive.startTime = static_cast<std::int16_t>(minute);
    }
    Refresh();
    m_previewRefresh = 1;
    theViewListRefill = 1;
    theProfileListRefill = 1;
}

void CLogbook::RebuildLists(int withLists)
{
    // Marks the preview and both lists as outdated; this and the totals happen on every call, the
    // value lists only when withLists is not 0.
    m_previewRefresh = 1;
    theViewListRefill = 1;
    theProfileListRefill = 1;
    if (withLists) {
        for (CCountedStrings* list : kRebuiltLists)
            list->Clear();
    }
    // An emptied logbook stops at the cleared lists. Otherwise m_headerCount must already match
    // the dives, so InsertDive and RemoveDive set it before they call this.
    if (m_diveCount > 0 && withLists) {
        for (CCountedStrings* list : kRebuiltLists)
            list->Init(m_headerCount);
        for (int i = 0; i < m_diveCount; ++i)
            AddToValueLists(m_dives[static_cast<std::size_t>(i)]);
    }
    RecomputeTotals();
}

void CLogbook::RebuildOtherActivities()
{
    // Refills this one list from all dives. Names that IsSpecialActivityName accepts by now drop
    // out of it.
    theOtherActivities.Clear();
    theOtherActivities.Init(m_headerCount);
    for (int i = 0; i < m_diveCount; ++i)
        AddOtherActivities(m_dives[static_cast<std::size_t>(i)].activityText);
}

void CLogbook::RecomputeTotals()
{
    // Reset first, so an empty logbook shows zeros; its m_firstDiveNumber stays as it was.
    m_meanConsumption = 0.0f;
    m_totalDiveTime = 0;
    if (m_diveCount <= 0)
        return;
    double consumptionSum = 0.0;
    int consumptionCount = 0;
    for (int i = 0; i < m_diveCount; ++i) {
        const DiveRecord& dive = m_dives[static_cast<std::size_t>(i)];
        if (dive.diveTime != DiveRecord::kEmpty)
            m_totalDiveTime += dive.diveTime;
        // A consumption of 0 means none was entered and must not pull the mean down: 15, 0 and 18
        // give 16.5, not 11.
        if (dive.airConsumption != 0.0f) {
            consumptionSum += dive.airConsumption;
            ++consumptionCount;
        }
    }
    m_firstDiveNumber = m_dives.front().diveNumber;
    if (consumptionCount > 0) {
        m_meanConsumption = static_cast<float>(consumptionSum / consumptionCount);
        m_meanConsumptionNew = 1;
    }
}

std::string CLogbook::FormatTotalDiveTime(std::string* out) const
{
    char buf[32];
    // The hours run on past 24: 135 minutes give "2:15" and 6000 give "100:00".
    std::snprintf(buf, sizeof buf, "%d:%02d", m_totalDiveTime / 60, m_totalDiveTime % 60);
    if (out)
        *out = buf;
    return buf;
}

void CLogbook::CollectSitesOfPlace(const std::string& place)
{
    std::string dosPlace = place;
    // The comparison with dive.place is byte by byte, so the place must first be in the same code
    // page as the records.
    theCodePage.ToOem(dosPlace);
    theSitesOfPlace.Clear();
    theSitesOfPlace.Init(m_diveCount);
    for (int i = 0; i < m_diveCount; ++i) {
        const DiveRecord& dive = m_dives[static_cast<std::size_t>(i)];
        // An empty place collects the sites of all dives.
        if (dosPlace.empty() || dosPlace == dive.place)
            theSitesOfPlace.Add(dive.site);
    }
}

void CLogbook::AddPartners(const char* text)
{
    SplitNames(text, [](const std::string& name) { thePartners.Add(name); });
}

void CLogbook::AddOtherActivities(const char* text)
{
    SplitNames(text, [](const std::string& word) {
        // Names of special activities stay out of the list of other activities.
        if (!IsSpecialActivityName(word))
            theOtherActivities.Add(word);
    });
}

void CLogbook::AddToValueLists(const DiveRecord& rec)
{
    // Only adds and never removes, so it has to run once for each new or changed record;
    // RebuildLists clears the lists before it goes through all dives.
    thePlaces.Add(rec.place);
    theSuitModels.Add(rec.suitModel);
    theSites.Add(rec.site);
    std::string volume;
    Fields().FormatTankVolumeAligned(volume, rec);
    theTankVolumes.Add(volume);
    AddPartners(rec.partners);
    AddOtherActivities(rec.activityText);
}

void CLogbook::ApplyNewDiveDefaults(DiveRecord& rec) const
{
    const CAppSettings& s = theSettings;
    // Defaults apply only when switched on, and a default of 0 or an empty text leaves the field
    // as it was.
    if (s.m_defaultUse == 0)
        return;
    if (s.m_defaultTankMaterial != 0)
        rec.tankMaterial = Default16(s.m_defaultTankMaterial);
    if (s.m_defaultWeights != 0)
        rec.weights = Default16(s.m_defaultWeights);
    if (s.m_defaultTankVolume != 0)
        rec.tankVolume = Default16(s.m_defaultTankVolume);
    // Unlike the other values, the level does not replace one that the record already has.
    if (s.m_defaultLevel != 0 && rec.altitudeClass == 0)
        rec.altitudeClass = static_cast<std::uint8_t>(s.m_defaultLevel);
    if (s.m_defaultSuitType != 0)
        rec.suit = static_cast<std::uint8_t>(s.m_defaultSuitType);
    if (!s.m_defaultSuit.empty()) {
        // Cut to leave one byte for the terminator, as a longer setting would write past the
        // field.
        const std::size_t length = std::min(s.m_defaultSuit.size(), sizeof rec.suitModel - 1);
        std::memcpy(rec.suitModel, s.m_defaultSuit.data(), length);
        rec.suitModel[length] = '\0';
    }
    // Adds to the bits already set. The mask lets only bits 2 to 7 through: a setting of 0x07 adds
    // 0x04.
    if (s.m_defaultDiveType != 0)
        rec.diveTypeBits |= static_cast<std::uint16_t>(s.m_defaultDiveType & 0xFC);
}

namespace {

using Criteria = CLogbook::SearchCriteria;

// The conditions of one search, each on one dive.
struct DiveMatch {
    // Both are references, so a DiveMatch must not outlive the dive and the criteria it was made
    // from.
    const DiveRecord& dive;
    const Criteria& c;

    // A dive without date meets no date criterion.
    bool DateFrom() const { return HasDate(dive) && dive.date >= c.dateFrom; }
    bool DateTo() const { return HasDate(dive) && dive.date <= c.dateTo; }
    bool Place() const { return c.place == dive.place; }
    bool Site() const { return c.site == dive.site; }
    // Without the test for empty, the mark 32767 would satisfy every minimum depth. The dive times
    // need the same test.
    bool DepthMin() const { return dive.maxDepth != DiveRecord::kEmpty && dive.maxDepth >= c.depthMin; }
    bool DepthMax() const { return dive.maxDepth != DiveRecord::kEmpty && dive.maxDepth <= c.depthMax; }
    bool Partner() const { return Contains(dive.partners, c.partner); }
    bool ActivityText() const { return Contains(dive.activityText, c.activityText); }
    bool TimeMin() const { return dive.diveTime != DiveRecord::kEmpty && dive.diveTime >= c.diveTimeMin; }
    bool TimeMax() const { return dive.diveTime != DiveRecord::kEmpty && dive.diveTime <= c.diveTimeMax; }
    bool ConsumptionMin() const
    {
        // A dive without consumption meets neither bound. Both sides are rounded alike, so a
        // stored 14.96 meets a minimum of 15.0.
        return dive.airConsumption != 0.0f &&
               OneDecimal(dive.airConsumption) >= OneDecimal(c.consumptionMin);
    }
    bool ConsumptionMax() const
    {
        return dive.airConsumption != 0.0f &&
               OneDecimal(dive.airConsumption) <= OneDecimal(c.consumptionMax);
    }
    // The masks drop bits that the search does not cover; criteria with only such bits count as
    // not given.
    std::uint16_t DiveTypeMask() const { return c.diveTypeBits & 0x01FF; }
    std::uint16_t ActivityMask() const { return c.activityBits & 0x0FFF; }
    std::uint32_t SpecialMask() const { return c.specialActivities & 0x7F; }
    std::uint32_t SpecialBits() const { return Fields().GetSpecialActivityBits(dive); }
};

} // namespace

int CLogbook::MatchAll(int n, const SearchCriteria& c) const
{
    if (n < 1 || n > m_diveCount)
        return 0;
    const DiveMatch m{m_dives[static_cast<std::size_t>(n - 1)], c};
    const DiveRecord& dive = m.dive;
    bool given = false;
    // A criterion that is not given passes without being noted. The && chain stops at the first
    // failure, which is harmless for `given`, as it matters only when everything held.
    auto check = [&given](bool isGiven, auto&& holds) {
        if (!isGiven)
            return true;
        given = true;
        return static_cast<bool>(holds());
    };

    // For the bit criteria every wanted bit must be set: 0x05 matches a dive with 0x07 but not one
    // with 0x04.
    const bool all =
        check(c.dateFrom != 0, [&] { return m.DateFrom(); }) &&
        check(c.dateTo != 0, [&] { return m.DateTo(); }) &&
        check(!c.place.empty(), [&] { return m.Place(); }) &&
        check(!c.site.empty(), [&] { return m.Site(); }) &&
        check(c.depthMin != 0, [&] { return m.DepthMin(); }) &&
        check(c.depthMax != 0, [&] { return m.DepthMax(); }) &&
        check(!c.partner.empty(), [&] { return m.Partner(); }) &&
        check(!c.activityText.empty(), [&] { return m.ActivityText(); }) &&
        check(m.DiveTypeMask() != 0,
              [&] { return (dive.diveTypeBits & m.DiveTypeMask()) == m.DiveTypeMask(); }) &&
        check(m.ActivityMask() != 0,
              [&] { return (dive.activityBits & m.ActivityMask()) == m.ActivityMask(); }) &&
        check(m.SpecialMask() != 0,
              [&] { return (m.SpecialBits() & m.SpecialMask()) == m.SpecialMask(); }) &&
        check(c.altitudeClass != 0, [&] { return dive.altitudeClass == c.altitudeClass; }) &&
        check(c.weather != 0, [&] { return dive.weather == c.weather; }) &&
        check(c.suit != 0, [&] { return dive.suit == c.suit; }) &&
        check(c.tankVolume != 0, [&] { return dive.tankVolume == c.tankVolume; }) &&
        check(c.diveTimeMin != 0, [&] { return m.TimeMin(); }) &&
        check(c.diveTimeMax != 0, [&] { return m.TimeMax(); }) &&
        check(c.consumptionMin != 0.0f, [&] { return m.ConsumptionMin(); }) &&
        check(c.consumptionMax != 0.0f, [&] { return m.ConsumptionMax(); });
    // Empty criteria match no dive, although every check passed.
    return all && given ? 1 : 0;
}

int CLogbook::MatchAny(int n, const SearchCriteria& c) const
{
    if (n < 1 || n > m_diveCount)
        return 0;
    const DiveMatch m{m_dives[static_cast<std::size_t>(n - 1)], c};
    const DiveRecord& dive = m.dive;

    // A range holds when every bound given holds; it counts only when a bound is given.
    auto range = [](bool fromGiven, bool toGiven, auto&& from, auto&& to) {
        // Without this, a range with no bounds would hold for every dive. Both bounds form one
        // criterion: with 20 to 30 given, a depth of 40 does not match just because it is above
        // 20.
        if (!fromGiven && !toGiven)
            return false;
        return (!fromGiven || from()) && (!toGiven || to());
    };

    if (range(c.dateFrom != 0, c.dateTo != 0, [&] { return m.DateFrom(); },
              [&] { return m.DateTo(); }))
        return 1;
    if (!c.place.empty() && m.Place())
        return 1;
    if (!c.site.empty() && m.Site())
        return 1;
    if (range(c.depthMin != 0, c.depthMax != 0, [&] { return m.DepthMin(); },
              [&] { return m.DepthMax(); }))
        return 1;
    if (!c.partner.empty() && m.Partner())
        return 1;
    if (c.weather != 0 && dive.weather == c.weather)
        return 1;
    if (c.altitudeClass != 0 && dive.altitudeClass == c.altitudeClass)
        return 1;
    if (c.suit != 0 && dive.suit == c.suit)
        return 1;
    if (c.tankVolume != 0 && dive.tankVolume == c.tankVolume)
        return 1;
    if (!c.activityText.empty() && m.ActivityText())
        return 1;
    if (range(c.diveTimeMin != 0, c.diveTimeMax != 0, [&] { return m.TimeMin(); },
              [&] { return m.TimeMax(); }))
        return 1;
    if (range(c.consumptionMin != 0.0f, c.consumptionMax != 0.0f,
              [&] { return m.ConsumptionMin(); }, [&] { return m.ConsumptionMax(); }))
        return 1;
    // One common bit is enough here, unlike in MatchAll. An empty mask gives 0 by itself and needs
    // no test of its own.
    if ((dive.diveTypeBits & m.DiveTypeMask()) != 0)
        return 1;
    if ((dive.activityBits & m.ActivityMask()) != 0)
        return 1;
    // The mask is tested first, so the special activities are worked out only when they are
    // searched for.
    if (m.SpecialMask() != 0 && (m.SpecialBits() & m.SpecialMask()) != 0)
        return 1;
    return 0;
}
