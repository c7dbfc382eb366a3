// Profile decoding: the raw form of seven bytes a minute into 20-second samples, the
// maximum and mean depth, and the surface air consumption.
#include "mavix/core/Logbook.h"

#include "mavix/core/StringTable.h"

#include <cstring>

namespace {

// Unpacks stored profile bytes into depth and level samples and derives depths and air consumption
// from them. DecodeProfile reads through RawBytes, walks groups of three samples and smooths the
// levels between groups, then hands its totals to consumptionOf. ComputeAirConsumption repeats
// only that last step from samples already decoded, so it needs an earlier decoding and its
// meanDepth. The methods taking a dive number look it up with DiveAt and answer 0 or an empty text
// when there is none.
constexpr float kDepthUnit = 0.15625f;   // metres per step of a depth sample
constexpr float kStartDepth = 1.3f;      // sample 0, just below the surface

// The stored raw bytes of a dive; every position beyond them reads as zero.
class RawBytes {
public:
    explicit RawBytes(const DiveRecord& rec)
        : data_(rec.rawData)
    {
        // The same 17 or 19 as in reading and writing; a wrong choice would misjudge the number of
        // data bytes by two.
        const int lowest = CLogbook::HasGasWord(rec) ? 19 : 17;
        int n = rec.rawLength - lowest;
        if (n < 0)
            n = 0;
        if (n > DiveRecord::kRawDataSize)
            n = DiveRecord::kRawDataSize;
        size_ = n;
    }
    int operator[](int i) const { return i >= 0 && i < size_ ? data_[i] : 0; }

private:
    const std::uint8_t* data_;
    int size_;
};

// The air consumption from the gas used, or nothing (false) when an input is empty or a
// divisor is not positive.
bool consumptionOf(const DiveRecord& rec, int underWater, float meanDepth, float& result)
{
    if (rec.tankVolume == DiveRecord::kEmpty || rec.pressureUsed == DiveRecord::kEmpty)
        return false;
    // Both fields are in hundredths: 15000 and 1200 give 150 * 12 = 1800.
    const float gas = (rec.pressureUsed / 100.0f) * (rec.tankVolume / 100.0f);
    if (gas < 0.0f)
        return false;
    if (rec.diveTypeBits & (1u << 9)) {
        // Semi-closed rebreather: what left the tank, per minute.
        if (rec.diveTime == DiveRecord::kEmpty || rec.diveTime <= 0)
            return false;
        result = gas / static_cast<float>(rec.diveTime);
        return true;
    }
    // Pressure grows by 1 for every 10 m, from 1 at the surface. With 1800 of gas, a mean of 20 m
    // and 120 samples, pressure is 3, minutes is 39.67 and the result about 15.1.
    const float pressure = meanDepth * 0.1f + 1.0f;
    const float minutes = static_cast<float>(underWater) * (1.0f / 3.0f) - 0.33f;
    // Written as a negated comparison so that a NaN is rejected as well. No sample under water
    // gives -0.33 minutes and ends here.
    if (!(pressure > 0.0f) || !(minutes > 0.0f))
        return false;
    result = gas / pressure / minutes;
    return true;
}

} // namespace

void CLogbook::DecodeProfile(DiveRecord& rec, bool oxygenClass) const
{
    const RawBytes raw(rec);
    DiveSample* s = rec.samples;
    // Later steps rely on untouched levels being zero, and samples of an earlier decoding must not
    // show through.
    std::memset(s, 0, sizeof rec.samples);

    // Depths are stored as negative numbers, while the maximum and the sum below use the positive
    // depth.
    s[0].depth = -kStartDepth;
    int count = 1;
    float maxDepth = 0.0f;
    float sum = 0.0f;
    int underWater = 0;
    int groups = 0;
    int p = oxygenClass ? 6 : 5;
    int k = 1;
    std::uint8_t lastFirst = 0;   // H
    std::uint8_t lastThird = 0;   // T
    const int bound = rec.rawLength - 15;

    do {
        const int b0 = raw[p];
        const int b1 = raw[p + 1];
        // Ten bits of depth, with six flag bits below them: bytes 32 and 0x85 give 32 * 4 + 2 =
        // 130, so 20.3125 m, and flags 5.
        const int value = b0 * 4 + (b1 >> 6);
        const float depth = -(static_cast<float>(value) * kDepthUnit);
        s[k].depth = depth;
        s[k].flags = static_cast<std::uint8_t>(b1 & 0x3F);
        ++count;
        if (value != 0)
            ++underWater;
        if (-depth > maxDepth)
            maxDepth = -depth;
        sum += -depth;

        const bool thirdOfGroup = k % 3 == 0;
        if (thirdOfGroup) {
            // One byte carries three levels for the whole group: 0x5B gives first level 6, work
            // level 5 * 3 = 15 and third level 3 * 6 = 18.
            const int x = raw[p + 2];
            const std::uint8_t v = (x & 0x08) ? 6 : 0;
            const std::uint8_t u = static_cast<std::uint8_t>(((x >> 4) & 7) * 3);
            const std::uint8_t t = static_cast<std::uint8_t>((x & 7) * 6);
            ++groups;
            if (t != 0)
                lastThird = t;
            s[k].workLevel = u;
            s[k].thirdLevel = t;
            // The first group has no predecessor to ramp from, so its levels apply flat, back to
            // sample 0.
            if (groups == 1) {
                if (u != 0)
                    s[0].workLevel = s[k - 1].workLevel = s[k - 2].workLevel = u;
                if (t != 0)
                    s[0].thirdLevel = s[k - 1].thirdLevel = s[k - 2].thirdLevel = t;
                if (v != 0)
                    s[0].firstLevel = s[k - 2].firstLevel = s[k - 1].firstLevel = s[k].firstLevel = v;
            } else {
                // Work level: a ramp from the last sample of the group before.
                const int w = s[k - 3].workLevel;
                if (w == u) {
                    s[k - 2].workLevel = s[k - 1].workLevel = u;
                } else {
                    // From 6 to 15 the samples read 9, 12, 15. Levels are multiples of 3, so the
                    // division is exact, and falling ramps work because the arithmetic is done in
                    // int.
                    s[k - 2].workLevel = static_cast<std::uint8_t>(w + (u - w) / 3);
                    s[k - 1].workLevel = static_cast<std::uint8_t>(w + 2 * (u - w) / 3);
                }
                // First level: holds, or rises by 6 over the group.
                const int c = s[k - 3].firstLevel;
                if (v == 0) {
                    if (c != 0)
                        s[k - 2].firstLevel = s[k - 1].firstLevel = s[k].firstLevel = static_cast<std::uint8_t>(c);
                } else if (c != 0) {
                    // From 6 the group reads 8, 10, 12.
                    s[k].firstLevel = static_cast<std::uint8_t>(c + 6);
                    s[k - 2].firstLevel = static_cast<std::uint8_t>(c + 2);
                    s[k - 1].firstLevel = static_cast<std::uint8_t>(c + 4);
                    lastFirst = static_cast<std::uint8_t>(c + 6);
                } else {
                    s[k].firstLevel = 6;
                    lastFirst = 6;
                    // A first rise from zero is spread as 1 to 5 over the five samples before this
                    // one, reaching into the previous group. This branch needs k of at least 6, so
                    // the index never drops below 1.
                    for (int n = 1; n <= 5; ++n)
                        s[k - 6 + n].firstLevel = static_cast<std::uint8_t>(n);
                }
                // Third level: a ramp towards a new value; a drop to 0 has none.
                if (t != 0) {
                    const int prev = s[k - 3].thirdLevel;
                    if (prev == t) {
                        s[k - 2].thirdLevel = s[k - 1].thirdLevel = t;
                    } else if (prev != 0) {
                        s[k - 2].thirdLevel = static_cast<std::uint8_t>(prev + (t - prev) / 3);
                        s[k - 1].thirdLevel = static_cast<std::uint8_t>(prev + 2 * (t - prev) / 3);
                    } else {
                        // The same reach back for the third level: a new value of 18 gives 3, 6,
                        // 9, 12, 15 before it.
                        for (int n = 1; n <= 5; ++n)
                            s[k - 6 + n].thirdLevel = static_cast<std::uint8_t>(t / 6 * n);
                    }
                }
            }
        }

        ++k;
        p += 2;
        // A group takes 7 bytes, or 8 for the oxygen class, whose extra byte is passed over
        // unread.
        if (thirdOfGroup) {
            p += 1;
            if (oxygenClass)
                p += 1;
        }
    } while (p <= bound && count < DiveRecord::kMaxSamples);

    // Up to two samples after the last whole group have no level byte of their own. With only two
    // samples the loop starts at 0.
    for (int i = count >= 3 ? count - 3 : 0; i < count; ++i) {
        s[i].firstLevel = lastFirst;
        s[i].thirdLevel = lastThird;
    }

    rec.sampleCount = static_cast<std::int16_t>(count);
    rec.profileMaxDepth = maxDepth;
    // sum leaves out sample 0, so its 1.3 m is added here. The divisor is one more than the
    // samples: 10, 20 and 10 m give 41.3 / 5 = 8.26.
    rec.meanDepth = (sum + kStartDepth) / static_cast<float>(count + 1);
    float consumption;
    if (consumptionOf(rec, underWater, rec.meanDepth, consumption))
        rec.airConsumption = consumption;
}

void CLogbook::ComputeAirConsumption(DiveRecord& rec) const
{
    rec.airConsumption = 0.0f;
    int underWater = 0;
    const int count = rec.sampleCount < DiveRecord::kMaxSamples ? rec.sampleCount : DiveRecord::kMaxSamples;
    // Starts at 1 because sample 0 has the artificial start depth and would count as under water.
    // That matches the count made while decoding.
    for (int i = 1; i < count; ++i)
        if (rec.samples[i].depth != 0.0f)
            ++underWater;
    float consumption;
    if (consumptionOf(rec, underWater, rec.meanDepth, consumption))
        rec.airConsumption = consumption;
}

double LevelAdjustedConsumption(double consumption, double workLevel)
{
    // Without this test a level of 0 would give 0.8 times the consumption. Level 6 gives exactly
    // the consumption, level 15 gives 1.3 times.
    if (workLevel == 0.0)
        return 0.0;
    return (workLevel * (1.0 / 3.0) * 0.1 + 0.8) * consumption;
}

int IsManualProfileHeader(const DiveRecord& rec)
{
    // Zeros and signature words may be mixed, and a header of zeros alone passes too.
    for (int i = 0; i < 8; ++i)
        if (rec.rawHeader[i] != 0 && rec.rawHeader[i] != 2927 + i)
            return 0;
    return 1;
}

int IsSampleFlagBit0(std::uint8_t flags) { return (flags >> 0) & 1; }
int IsSampleFlagBit1(std::uint8_t flags) { return (flags >> 1) & 1; }
int IsSampleFlagBit2(std::uint8_t flags) { return (flags >> 2) & 1; }
int IsSampleFlagBit3(std::uint8_t flags) { return (flags >> 3) & 1; }
int IsSampleFlagBit4(std::uint8_t flags) { return (flags >> 4) & 1; }
int IsSampleFlagBit5(std::uint8_t flags) { return (flags >> 5) & 1; }

int HasSampleWarning(std::uint8_t flags)
{
    // The mask leaves out bits 0 and 5.
    return (flags & 0x1E) != 0 ? 1 : 0;
}

int CLogbook::GetRawProfileLength(int dive) const
{
    const DiveRecord* rec = DiveAt(dive);
    // The length held in memory: for a loaded profile with a tail this is 1617 or 1619, not the
    // longer length in the file.
    return rec ? rec->rawLength : 0;
}

int CLogbook::IsManualProfile(int dive) const
{
    const DiveRecord* rec = DiveAt(dive);
    return rec ? IsManualProfileHeader(*rec) : 0;
}

int CLogbook::GetProfileKind(int dive) const
{
    const DiveRecord* rec = DiveAt(dive);
    // The length is tested first because an all-zero header would otherwise pass as manual.
    if (!rec || rec->rawLength == 0)
        return 0;
    return IsManualProfileHeader(*rec) ? 2 : 1;
}

void CLogbook::FormatProfileKind(std::string& out, int dive) const
{
    out.clear();
    if (!DiveAt(dive))
        return;
    // Both arrays are indexed by the result of GetProfileKind, so their order must follow 0, 1, 2.
    static const unsigned kIds[] = {62593, 62591, 62592};
    static const char* const kTexts[] = {"Pas de profil", "Profil", "Profil manuel"};
    const int kind = GetProfileKind(dive);
    if (!StringTable::Find(kIds[kind], out))
        out = kTexts[kind];
}

int CLogbook::CanDrawManualProfile(int dive) const
{
    const DiveRecord* rec = DiveAt(dive);
    if (!rec || rec->maxDepth == DiveRecord::kEmpty || rec->diveTime == DiveRecord::kEmpty)
        return 0;
    // A recorded profile rules the manual drawing out; no profile or a hand-made one allows it,
    // given both depth and time.
    return rec->rawLength == 0 || IsManualProfileHeader(*rec) ? 1 : 0;
}
