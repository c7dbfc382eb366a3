#include "mavix/tools/DiveMergeSplit.h"

#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/tools/RawProfile.h"
#include "platform/base/Single.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

enum : unsigned {
    IDS_NOT_MERGED = 62727,
    IDS_MERGED = 62728,
    IDS_NOT_SPLIT = 62729,
    IDS_SPLIT = 62730,
};

constexpr std::int16_t kEmpty = DiveRecord::kEmpty;
constexpr int kMaxMergeInterval = 120;  // minutes at the surface between the two dives

// Sums and differences of 16-bit fields stop at the largest valid value (32767 is empty).
std::int16_t Clamp16(long long value)
{
    return static_cast<std::int16_t>(std::clamp<long long>(value, INT16_MIN, kEmpty - 1));
}

// The text of a numbered message with its "%d" replaced, in order, by the numbers.
std::string Message(unsigned id, std::initializer_list<int> numbers)
{
    std::string text = StringTable::Load(id);
    std::size_t from = 0;
    for (int number : numbers) {
        const std::size_t at = text.find("%d", from);
        if (at == std::string::npos)
            break;
        const std::string digits = std::to_string(number);
        text.replace(at, 2, digits);
        from = at + digits.size();
    }
    return text;
}

void Show(const std::string& text) { theLogbook.Messages().ShowMessage(text); }

bool IsOxygenClass(const DiveRecord& rec) { return IsO2ComputerType(rec.computerType) != 0; }

} // namespace

// ---------------------------------------------------------------- merge

bool CDiveMerger::MergeWithNext(int i)
{
    DiveRecord a;
    DiveRecord b;
    theLogbook.GetDive(a, i);
    theLogbook.GetDive(b, i + 1);
    const int l1 = a.rawLength;
    const int l2 = b.rawLength;
    const RawLayout layout = RawLayout::Of(a);
    const int first = theLogbook.GetDiveNumber(i);
    const int second = theLogbook.GetDiveNumber(i + 1);

    // The pressures used are not looked at.
    if (l1 == 0 || l2 == 0 || b.surfaceInterval > kMaxMergeInterval || a.maxDepth == kEmpty ||
        b.maxDepth == kEmpty || a.diveTime == kEmpty || b.diveTime == kEmpty ||
        l1 + l2 > DiveRecord::kRawDataSize || a.computerType != b.computerType ||
        !(RawLayout::Of(b) == layout)) {
        Show(Message(IDS_NOT_MERGED, {first, second}));
        return false;
    }

    // The values of the joined dive; the rest stays the first dive's.
    a.maxDepth = std::max(a.maxDepth, b.maxDepth);
    a.diveTime = Clamp16(static_cast<long long>(a.diveTime) + b.diveTime);
    if (b.waterTemperature != kEmpty && (a.waterTemperature == kEmpty || b.waterTemperature < a.waterTemperature))
        a.waterTemperature = b.waterTemperature;
    if (a.pressureUsed != kEmpty && b.pressureUsed != kEmpty)
        a.pressureUsed = Clamp16(static_cast<long long>(a.pressureUsed) + b.pressureUsed);
    a.alarmBits = static_cast<std::uint16_t>(a.alarmBits | b.alarmBits);

    // The first dive's rows, a partial last row completed with zero bytes, one row at the
    // surface whose third sample lies at 1.3 m, then the second dive's rows.
    const int h = layout.overhead;
    const int g = layout.group;
    ClearRawBeyondStored(a);
    const int rowBytes = std::max(0, l1 - h - layout.prefix);
    const int e = (rowBytes + g - 1) / g * g;
    const int junction = layout.prefix + e;
    std::memset(a.rawData + junction, 0, static_cast<std::size_t>(g));
    EncodeRawDepth(a.rawData[junction + 4], a.rawData[junction + 5], 1.3f);
    const int secondRows = std::max(0, l2 - h - layout.prefix);
    std::memcpy(a.rawData + junction + g, b.rawData + layout.prefix, static_cast<std::size_t>(secondRows));
    // The length covers a prefix's worth of zero bytes after the second dive's rows, and
    // never less than those rows.
    const int length = std::max(l1 + l2 - h + g, e + l2 + g);
    SetStoredRawBytes(a, layout, length - h);

    if (!theLogbook.DeleteDive(i + 1))
        return false;
    theLogbook.DecodeProfile(a, IsOxygenClass(a));
    theLogbook.SetDive(a, i);
    Show(Message(IDS_MERGED, {first, second}));
    return true;
}

// ---------------------------------------------------------------- split

int CDiveSplitter::PressureUsedUpTo(int n, const DiveRecord& rec)
{
    if (rec.tankVolume == kEmpty)
        return 0;
    const double full = rec.tankVolume * 0.01 * 200;
    if (!(full > 0))
        return 0;
    const double consumption = rec.airConsumption;
    double gas = full;
    for (int s = 0; s <= n; ++s) {
        const DiveSample sample = s < DiveRecord::kMaxSamples ? rec.samples[s] : DiveSample{};
        gas -= LevelAdjustedConsumption(consumption, sample.workLevel) *
               (std::fabs(sample.depth) * 0.1 + 1) * (1.0 / 3.0);
    }
    if (gas < 0)
        gas = 0;
    return 200 - platform::truncToInt(gas * 200 / full);
}

bool CDiveSplitter::SplitAt(int i, int m)
{
    DiveRecord a;
    theLogbook.GetDive(a, i);
    const int number = theLogbook.GetDiveNumber(i);
    const int count = std::clamp<int>(a.sampleCount, 0, DiveRecord::kMaxSamples);
    const float depthAtCut = m > 0 && 3 * m < count ? a.samples[3 * m].depth : 0.0f;
    if (m <= 0 || 3 * m > count || depthAtCut < -1.3f) {
        Show(Message(IDS_NOT_SPLIT, {number}));
        return false;
    }

    // The pressure used shared by what a 200-bar fill gives up to the cut, never more
    // than was used; none without a consumption, a pressure used or a tank.
    std::int16_t p1 = kEmpty;
    std::int16_t p2 = kEmpty;
    if (a.airConsumption != 0.0f && a.pressureUsed != kEmpty && a.tankVolume != kEmpty &&
        a.tankVolume != 0) {
        const long long used = a.pressureUsed;
        const long long share = std::min<long long>(100LL * PressureUsedUpTo(3 * m, a), used);
        p1 = Clamp16(share);
        p2 = Clamp16(used - share);
    }

    // Each part's deepest sample; samples up to 3m + 1 belong to the first.
    float deepest1 = 0.0f;
    float deepest2 = 0.0f;
    for (int k = 0; k < count; ++k) {
        const float depth = -a.samples[k].depth;
        float& deepest = (k + 1) / 3 <= m ? deepest1 : deepest2;
        if (depth > deepest)
            deepest = depth;
    }

    DiveRecord b = a;
    if (a.startTime != kEmpty) {
        long long start = static_cast<long long>(a.startTime) + m + 5;
        const long long days = start >= 0 ? start / 1440 : 0;
        start -= days * 1440;
        b.startTime = Clamp16(start);
        if (a.date < CDateUtil::kNoDateFrom)
            b.date = static_cast<std::uint32_t>(a.date + days);
    }
    b.surfaceInterval = 5;
    if (a.diveTime != kEmpty) {
        const long long left = static_cast<long long>(a.diveTime) - m;
        b.diveTime = left < 0 ? kEmpty : Clamp16(left);
    }
    b.maxDepth = Clamp16(platform::toHundredths(deepest2));
    b.pressureUsed = p2;

    // The second part's rows: the first dive's from minute m + 1 on, without the leading
    // rows whose first byte is 0 (shallower than 0.625 m).
    const RawLayout layout = RawLayout::Of(a);
    const int p = layout.prefix;
    const int stored = layout.StoredBytes(a.rawLength);
    int copied = 0;
    for (int offset = p + layout.group * m; offset < stored; ++offset) {
        const std::uint8_t byte = a.rawData[offset];
        if (copied == 0 && ((offset - p) % layout.group != 0 || byte == 0))
            continue;
        b.rawData[p + copied] = byte;
        ++copied;
    }
    SetStoredRawBytes(b, layout, p + copied);

    a.diveTime = static_cast<std::int16_t>(std::min(m, kEmpty - 1));
    a.maxDepth = Clamp16(platform::toHundredths(deepest1));
    a.pressureUsed = p1;
    SetStoredRawBytes(a, layout, p + layout.group * m);

    // A full logbook refuses the second part before anything changes.
    if (theLogbook.m_diveCount >= CLogbook::kMaxDives)
        return theLogbook.InsertDive(b);
    Show(Message(IDS_SPLIT, {number}));
    const bool oxygen = IsOxygenClass(a);
    theLogbook.DecodeProfile(a, oxygen);
    theLogbook.DecodeProfile(b, oxygen);
    if (!theLogbook.InsertDive(b))
        return false;
    // A second part without date goes first, before the first part.
    const int at = theLogbook.m_currentDive <= i ? i + 1 : i;
    a.diveNumber = static_cast<std::int16_t>(theLogbook.GetDiveNumber(at));
    theLogbook.SetDive(a, at);
    return true;
}
