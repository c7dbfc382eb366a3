/*
 * Turns a dive's raw profile bytes into the samples and figures of a dive buffer. ComputeProfile
 * reads the start state, unpacks rows of three depth words, closes with a surface sample and then
 * derives gas pressures, means and consumption from the samples. The oxygen mix and the
 * consumption slope are globals it writes on the way; MixO2Fraction changes from row to row and
 * ends with the last value read. ReplaySummary reads sample times that ComputeProfile leaves at
 * their initial values, so they must be filled in between.
 */
#include "kovenwin/core/DiveBuffer.h"

#include "kovenwin/core/DiveRec.h"

#include <algorithm>

std::unique_ptr<TDiveBuffer> DiveBuffer;
std::uint8_t MixO2Percent = 0;
double MixO2Fraction = 0;
double ConsumptionSlope = 0;

namespace {

// The surface half of the four altitude classes' pressure pairs (bar).
constexpr std::array<double, 4> kSurfaceByAltitude = {0.921875, 0.828125, 0.73828125, 0.62109375};
// Oxygen fractions x 256 of the nitrox models' sixteen gases.
constexpr std::array<int, 16> kNitroxFraction = {53, 56, 61, 67, 72, 77, 82, 87,
                                                 92, 97, 102, 108, 113, 118, 123, 128};
// Fraction of oxygen in air, as the computers count it.
constexpr double kAirFraction = 0.20703125;
// Samples whose depth word is above this lie below the surface.
constexpr std::uint16_t kBelowSurface = 205;
constexpr double kNoModPressure = 32767;

// The raw profile; bytes beyond it read as 0 (a profile shorter than its header).
class Raw {
public:
    // Keeps a reference only, so the bytes must outlive it.
    explicit Raw(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::uint8_t operator[](long k) const
    {
        return k >= 0 && k < static_cast<long>(bytes_.size()) ? bytes_[static_cast<std::size_t>(k)] : 0;
    }
    // The start state uses this low-byte-first order, while the depth words of the rows stand high
    // byte first.
    std::uint16_t le(long k) const { return static_cast<std::uint16_t>((*this)[k] | (*this)[k + 1] << 8); }
    std::uint16_t be(long k) const { return static_cast<std::uint16_t>((*this)[k] << 8 | (*this)[k + 1]); }
    long size() const { return static_cast<long>(bytes_.size()); }

private:
    const std::vector<std::uint8_t>& bytes_;
};

// Step 4 gives 1.40.
double OxygenLimit(int step) { return 1.20 + 0.05 * step; }

} // namespace

bool TSample::HasFlags(unsigned mask) const
{
    // 255 is no bit mask here but asks for a full oxygen dose; another mask needs all its bits set
    // in the depth word.
    if (mask == 255)
        return OxDosePercent >= 100;
    return (DepthWord & mask) == mask;
}

double SurfacePressure(int altitudeClass)
{
    return altitudeClass >= 1 && altitudeClass <= 4 ? kSurfaceByAltitude[static_cast<std::size_t>(altitudeClass - 1)]
                                                    : kSurfaceByAltitude[0];
}

int BubbleClassOf(double value)
{
    // Upper limits, each included in its class: 0.5 gives 1, 1.5 gives 3 and anything above 10
    // gives 7.
    constexpr double kLimits[] = {0.0625, 0.5, 1.0, 2.5, 4.5, 7.0, 10.0};
    int c = 0;
    for (double limit : kLimits) {
        if (value <= limit)
            return c;
        ++c;
    }
    return 7;
}

void TDiveRec::ComputeProfile(TDiveBuffer& b, const TDiveRec& dive)
{
    // Without a profile the buffer and the globals keep what they held.
    if (!dive.HasProfile())
        return;
    const Raw raw(dive.Profile);
    const bool familyF = dive.IsFamilyF();
    const bool familyA = dive.IsFamilyA();
    const double surface = SurfacePressure(dive.AltitudeClass);

    // The start state.
    b.AirTemp = raw[0] / 4.0;
    for (std::size_t i = 0; i < b.StartTension.size(); ++i)
        b.StartTension[i] = raw.le(1 + 2 * static_cast<long>(i)) / 4096.0;
    // Two 12-bit values share byte 18, each with its top four bits there. With 0x80 in byte 17,
    // 0x12 in byte 18 and 0 in byte 19, the level is 384 / 256 = 1.5 and the second value 512 /
    // 4096 = 0.125.
    b.StartBubbleLevel = ((raw[18] >> 4) * 256 + raw[17]) / 256.0;
    b.StartBubbles = ((raw[18] & 0x0F) * 256 + raw[19]) / 4096.0;
    b.StartSkinTemp = (raw[20] + (raw[21] >> 4) * 256) / 64.0;
    if (familyF) {
        // Gas 6 is shown as 32 percent but calculated with 82 / 256, about 0.32.
        const int gas = raw[23] & 0x0F;
        b.StartOxDose = raw[22] / 2.0;
        MixO2Percent = static_cast<std::uint8_t>(gas == 0 ? 21 : 20 + 2 * gas);
        MixO2Fraction = kNitroxFraction[static_cast<std::size_t>(gas)] / 256.0;
        b.PO2Limit = OxygenLimit(raw[23] >> 4);
    } else if (familyA) {
        b.StartOxDose = raw[22] / 2.0;
        MixO2Percent = raw[23];
        MixO2Fraction = raw[23] / 100.0;
        b.PO2Limit = OxygenLimit(raw[24] & 0x0F);
    } else {
        MixO2Fraction = kAirFraction;
    }

    // The samples: a fixed start, one every depth word, then the surface.
    b.Samples.fill(TSample{});
    b.LastSample = 0;
    const long start = familyA ? 25 : familyF ? 24 : 22;
    const long rowBytes = familyA ? 8 : 7;
    const long rest = raw.size() - start;
    // The index of the surface sample; depth words fill the samples from 1 up to the one before
    // it. A rest of 18 bytes in rows of 7 gives 2 * 3 + 4 / 2 = 8. The lower bound of 1 keeps a
    // sample ahead of the surface one even for a profile without rows.
    const long count = std::clamp((rest / rowBytes) * 3 + (rest % rowBytes) / 2, 1L,
                                  static_cast<long>(TDiveBuffer::kMaxLastSample));
    int cold = std::min(raw[21] & 0x0F, 7);
    // The class word packs the bubble class from bit 6, a three-bit value from bit 3 and cold in
    // the lowest three bits, hence the cap at 7. Class 3 with cold 2 gives 192 + 8 + 2 = 202.
    auto classWord = static_cast<std::uint16_t>(BubbleClassOf(b.StartBubbleLevel) * 64 + 8 + cold);
    b.Samples[0].DepthWord = 0x200;
    b.Samples[0].ClassWord = classWord;
    b.Samples[0].OxygenFraction = MixO2Fraction;
    b.LastSample = 1;
    // Takes one depth word; true once the last sample before the surface is in.
    auto take = [&](long at) {
        TSample& s = b.Samples[b.LastSample];
        s.DepthWord = raw.be(at);
        s.ClassWord = classWord;
        s.OxygenFraction = MixO2Fraction;
        ++b.LastSample;
        return b.LastSample >= count;
    };
    // The first two words of a row still use the class and oxygen of the row before; the row's own
    // bytes take effect with its third word. Sample 3 is therefore the first with new values, then
    // 6, 9 and so on.
    for (long p = start; b.LastSample < count; p += rowBytes) {
        if (take(p) || take(p + 2))
            break;
        // The row's class byte (and oxygen byte) stand after its third depth word.
        const std::uint8_t x = raw[p + 6];
        if (familyA)
            MixO2Fraction = raw[p + 7] / 100.0;
        // Bit 3 alone raises cold by one and bit 7 alone lowers it; both or neither leave it.
        if ((x & 0x88) == 0x08)
            cold = std::min(cold + 1, 7);
        else if ((x & 0x88) == 0x80)
            cold = std::max(cold - 1, 0);
        classWord = static_cast<std::uint16_t>((x & 7) * 64 + ((x >> 4) & 7) * 8 + cold);
        if (take(p + 4))
            break;
    }
    const int last = b.LastSample;
    TSample& surfaceSample = b.Samples[static_cast<std::size_t>(last)];
    surfaceSample.DepthWord = 0;
    surfaceSample.ClassWord = b.Samples[static_cast<std::size_t>(last - 1)].ClassWord;
    surfaceSample.OxygenFraction = b.Samples[static_cast<std::size_t>(last - 1)].OxygenFraction;

    b.MaxDepthPressure = 0;
    for (int i = 0; i <= last; ++i)
        b.MaxDepthPressure = std::max(b.MaxDepthPressure, b.Samples[static_cast<std::size_t>(i)].DepthPressure());

    // A limit of 1.40 with a fraction of 0.32 and a surface of 0.921875 gives about 3.45. A
    // fraction of zero would divide by zero and gets the fixed high value.
    auto modPressure = [&](double fraction) {
        return fraction == 0 ? kNoModPressure : b.PO2Limit / fraction - surface;
    };
    if (dive.IsNitrox())
        b.ModPressure = modPressure(b.Samples[1].OxygenFraction);

    // The gas: fractions between the rows' ends, oxygen pressure and its limit.
    if (familyF || familyA) {
        // Only every third sample holds a fraction that was read. The two between move to 20 and
        // 80 percent of the way: from 0.30 to 0.40 they get 0.32 and 0.38.
        for (int r = 0; 3 * r + 3 <= last; ++r) {
            const auto i = static_cast<std::size_t>(3 * r);
            const double d = b.Samples[i + 3].OxygenFraction - b.Samples[i].OxygenFraction;
            b.Samples[i + 1].OxygenFraction = b.Samples[i].OxygenFraction + 0.2 * d;
            b.Samples[i + 2].OxygenFraction = b.Samples[i + 3].OxygenFraction - 0.2 * d;
        }
        for (int i = 0; i <= last; ++i) {
            TSample& s = b.Samples[static_cast<std::size_t>(i)];
            s.ModPressure = modPressure(s.OxygenFraction);
            s.OxygenPressure = (s.DepthPressure() + surface) * s.OxygenFraction;
            if (s.OxygenPressure > b.PO2Limit)
                s.DepthWord |= TSample::kOxygenPressureFlag;
        }
    }

    // Means and consumption.
    long n = 0;
    // Sums the depth without its low six bits, in steps of 1/64, which the mean divides out again.
    long units = 0;
    long work = 0;
    int maxWork = 0;
    for (int i = 0; i <= last; ++i) {
        TSample& s = b.Samples[static_cast<std::size_t>(i)];
        if (s.DepthWord > kBelowSurface) {
            ++n;
            units += s.DepthWord >> 6;
            work += s.WorkClass();
        }
        // Near the surface bits 3 to 5 are cleared, before the maximum is taken from the sample.
        if ((s.DepthWord >> 6) <= 3)
            s.ClassWord &= static_cast<std::uint16_t>(~0x38u);
        maxWork = std::max(maxWork, s.WorkClass());
    }
    b.MaxWorkClass = static_cast<std::uint8_t>(maxWork);
    b.MeanDepthPressure = n > 0 ? (units / 64.0) / static_cast<double>(n) : 0;
    // The unsigned cast lets AirUsed exceed 32767. 15000 with a tank of 1200 gives 150 * 12 =
    // 1800.
    const double gas = static_cast<std::uint16_t>(dive.AirUsed) / 100.0 * dive.TankVolume / 100.0;
    // The first form divides by the dive time alone; the other also by the mean pressure including
    // the surface. Its factors run left to right as doubles, so 310 / 293 is never a whole-number
    // division.
    if (dive.IsScr())
        b.Consumption = dive.DiveTime != 0 ? gas / dive.DiveTime : 0;
    else
        b.Consumption = n > 0 ? gas / (b.MeanDepthPressure + surface + 0.04) / static_cast<double>(n) * 3 * 310 / 293 : 0;
    // Chosen so that k * work + 8 averages to the consumption: with 20, a work sum of 30 and 10
    // samples, k is 12 / 30 * 10 = 4, and the mean work of 3 gives 4 * 3 + 8 = 20.
    const double k = work != 0 ? (b.Consumption - 8) / static_cast<double>(work) * static_cast<double>(n) : 0;
    double modelled = 0;
    for (long i = 0; i < n; ++i)
        modelled += k * b.Samples[static_cast<std::size_t>(i)].WorkClass() + 8;
    b.ConsumptionRatio = n > 0 && modelled != 0 ? b.Consumption / modelled * static_cast<double>(n) : 0;
    ConsumptionSlope = k;
}

std::uint8_t ReplaySummary(TDiveRec& dive, const TDiveBuffer& buffer, bool decoDive)
{
    const auto samples = buffer.Samples.begin();
    // One past the surface sample, capped so that it stays inside the array.
    const auto end = samples + std::min<int>(buffer.LastSample, TDiveBuffer::kMaxLastSample) + 1;
    if (decoDive) {
        unsigned longest = 0;
        for (auto s = samples; s != end; ++s)
            longest = std::max<unsigned>(longest, s->TotalAscentMinutes);
        // Bits 0x08 and 0x04 exclude each other, so setting one clears the other. The returned
        // byte carries 0x80 as the mark of this case: 25 minutes give 0x99.
        dive.DiveType = static_cast<std::uint16_t>((dive.DiveType | 0x08) & ~0x04);
        return static_cast<std::uint8_t>((longest & 0xFF) | 0x80);
    }
    // Starting at 255 keeps the result within a byte, whatever the samples hold.
    unsigned shortest = 255;
    for (auto s = samples; s != end; ++s)
        shortest = std::min<unsigned>(shortest, s->NoStopMinutes);
    dive.DiveType = static_cast<std::uint16_t>((dive.DiveType | 0x04) & ~0x08);
    return static_cast<std::uint8_t>(shortest);
}
