/*
 * Overlays one set of chosen values on a range of dives. ApplyFillValues walks the whole logbook,
 * copies a record out, replaces the fields whose value is given, and stores the record back. The
 * value lists are rebuilt once after the loop, and only if a dive was written.
 */
#include "mavix/tools/FillDives.h"

#include "mavix/core/Logbook.h"

#include <algorithm>
#include <cstring>

CFillValues theFillValues;
bool theFillValuesCleared = false;

namespace {

// The dive-type bits the fill writes: the three pairs, nitrox and SCR.
constexpr std::uint16_t kDiveTypeMask = 0x03FF;

template <std::size_t N>
void SetText(char (&field)[N], const std::string& text, std::size_t limit)
{
    // The length stops at the first NUL, the limit or N - 1, whichever comes first. The last byte
    // therefore stays 0: with a limit of 60, a 70-character text keeps at most 60.
    const std::size_t n = std::min({strnlen(text.c_str(), text.size()), limit, N - 1});
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), n);
}

} // namespace

void CFillValues::ResetAdvanced()
{
    specialActivityBits = 0;
    weights = kEmpty;
    tankMaterial = 0;
    suitModel.clear();
}

int ApplyFillValues(const CFillValues& v)
{
    int written = 0;
    for (int n = 1; n <= theLogbook.m_diveCount; ++n) {
        DiveRecord rec;
        theLogbook.GetDive(rec, n);
        // The range is tested against the number stored in the record, not the position n. Both
        // ends are included, and from > to matches nothing.
        if (rec.diveNumber < v.from || rec.diveNumber > v.to)
            continue;
        if (!v.place.empty())
            SetText(rec.place, v.place, CFillValues::kPlaceChars);
        if (!v.site.empty())
            SetText(rec.site, v.site, CFillValues::kSiteChars);
        if (v.weather != 0)
            rec.weather = static_cast<std::uint8_t>(v.weather);
        if (v.airTemperature != CFillValues::kEmpty)
            rec.airTemperature = v.airTemperature;
        if (v.suit != 0)
            rec.suit = static_cast<std::uint8_t>(v.suit);
        if (v.tankVolume != CFillValues::kEmpty)
            rec.tankVolume = v.tankVolume;
        // The mask keeps bits 10 to 15 of the fill value out of the record; bits the dive already
        // has there survive.
        rec.diveTypeBits = static_cast<std::uint16_t>(rec.diveTypeBits | (v.diveTypeBits & kDiveTypeMask));
        rec.activityBits = static_cast<std::uint16_t>(rec.activityBits | v.activityBits);
        rec.specialActivityBits = static_cast<std::uint16_t>(rec.specialActivityBits | v.specialActivityBits);
        if (v.weights != CFillValues::kEmpty)
            rec.weights = v.weights;
        if (v.tankMaterial != 0)
            rec.tankMaterial = static_cast<std::int16_t>(v.tankMaterial);
        if (!v.suitModel.empty())
            SetText(rec.suitModel, v.suitModel, CFillValues::kSuitModelChars);
        theLogbook.SetDive(rec, n);
        ++written;
    }
    // New places, sites and suit models join the value lists at once.
    if (written > 0)
        theLogbook.RebuildLists(1);
    return written;
}
