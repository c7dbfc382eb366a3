/*
 * Keeps the logbook's dives in one owning vector whose order is the row order. New dives are
 * screened by stamp, numbered on from the last row and appended; sorting, a separate step, puts
 * them in date order and numbers the whole list again. Numbers counted on from another pass
 * through one clamp. The start-number dialog is a single function shared by all logbooks.
 */
#include "kovenwin/core/DiveCollection.h"

#include "kovenwin/core/Desktop.h"

#include <algorithm>
#include <unordered_set>

namespace {

TDiveCollection::StartNumberAsker& asker()
{
    static TDiveCollection::StartNumberAsker instance;
    return instance;
}

// Callers add in long long, so counting on from 32766 is cut off here instead of wrapping in 16
// bits.
std::int16_t clampNumber(long long n)
{
    return static_cast<std::int16_t>(std::clamp<long long>(n, -32768, TDiveCollection::kMaxNumber));
}

} // namespace

int TDiveCollection::IndexOf(const TDiveRec* dive) const
{
    for (std::size_t i = 0; i < dives_.size(); ++i)
        if (dives_[i].get() == dive)
            return static_cast<int>(i);
    return -1;
}

void TDiveCollection::Add(std::unique_ptr<TDiveRec> dive)
{
    dives_.push_back(std::move(dive));
}

std::unique_ptr<TDiveRec> TDiveCollection::Extract(int i)
{
    auto dive = std::move(dives_[static_cast<std::size_t>(i)]);
    // The slot holds a null pointer by now, so erasing frees no dive; the rows after i move up by
    // one.
    dives_.erase(dives_.begin() + i);
    return dive;
}

void TDiveCollection::Delete(int i)
{
    Extract(i);
}

void TDiveCollection::Clear()
{
    dives_.clear();
}

TDiveCollection::TAddResult TDiveCollection::AddNew(std::unique_ptr<TDiveRec> dive, std::int32_t referenceStamp)
{
    // Dives not from a computer skip both tests. Discarding comes before the limit, so a known
    // dive is answered Discarded even when the logbook is full.
    if (dive->IsFromComputer() && (DiveStampExists(dive->Stamp) || !IsNewerDive(*dive, referenceStamp)))
        return TAddResult::Discarded;
    if (Count() >= kMaxDives)
        return TAddResult::Full;
    dive->Number = NextDiveNumber();
    dives_.push_back(std::move(dive));
    return TAddResult::Added;
}

std::vector<TDiveCollection::TAddResult> TDiveCollection::AddNewDives(std::vector<std::unique_ptr<TDiveRec>> dives,
                                                                      std::int32_t referenceStamp)
{
    std::unordered_set<std::int32_t> stamps;
    for (const auto& d : dives_)
        stamps.insert(d->Stamp);
    std::vector<TAddResult> results;
    for (auto& dive : dives) {
        if (dive->IsFromComputer() && (stamps.count(dive->Stamp) || !IsNewerDive(*dive, referenceStamp))) {
            results.push_back(TAddResult::Discarded);
        } else if (Count() >= kMaxDives) {
            results.push_back(TAddResult::Full);
        } else {
            // Entered at once, so that a second dive with the same stamp in this batch is
            // discarded too, as repeated AddNew calls would do.
            stamps.insert(dive->Stamp);
            dive->Number = NextDiveNumber();
            dives_.push_back(std::move(dive));
            results.push_back(TAddResult::Added);
        }
    }
    return results;
}

bool TDiveCollection::DiveStampExists(std::int32_t stamp) const
{
    return std::any_of(dives_.begin(), dives_.end(), [stamp](const auto& d) { return d->Stamp == stamp; });
}

bool TDiveCollection::IsNewerDive(const TDiveRec& dive, std::int32_t referenceStamp)
{
    return dive.Stamp > referenceStamp || Desktop.DivesChoice != 0;
}

std::int16_t TDiveCollection::NextDiveNumber() const
{
    if (dives_.empty())
        return StartNumber;
    return clampNumber(static_cast<long long>(dives_.back()->Number) + 1);
}

void TDiveCollection::SortByDate()
{
    if (dives_.size() < 2)
        return;
    // Read before sorting, because another dive may stand first afterwards.
    StartNumber = dives_.front()->Number;
    std::stable_sort(dives_.begin(), dives_.end(),
                     [](const auto& a, const auto& b) { return CompareDives(*a, *b) < 0; });
    Renumber(StartNumber);
}

int TDiveCollection::CompareDives(const TDiveRec& a, const TDiveRec& b)
{
    if (a.Date != b.Date)
        return a.Date < b.Date ? -1 : 1;
    if (a.Time != b.Time)
        return a.Time < b.Time ? -1 : 1;
    return 0;
}

void TDiveCollection::Renumber(int n)
{
    for (std::size_t i = 0; i < dives_.size(); ++i)
        dives_[i]->Number = clampNumber(static_cast<long long>(n) + static_cast<long long>(i));
}

bool TDiveCollection::NumberingHasGaps() const
{
    if (dives_.size() < 2)
        return false;
    // Repeated numbers count as a gap too: three dives renumbered from 32765 get 32765, 32766 and
    // 32766, and the last fails against 32767.
    const long long first = dives_.front()->Number;
    for (std::size_t i = 0; i < dives_.size(); ++i)
        if (dives_[i]->Number != first + static_cast<long long>(i))
            return true;
    return false;
}

bool TDiveCollection::AskStartNumber(int& n) const
{
    // The dialog works on a copy, so a number typed before Cancel never reaches n.
    int number = n;
    if (asker() && asker()(number, std::max(Count(), 1))) {
        n = number;
        return true;
    }
    n = 1;
    return false;
}

void TDiveCollection::SetStartNumberAsker(StartNumberAsker a)
{
    asker() = std::move(a);
}
