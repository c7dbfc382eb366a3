// One step of the model replay: the real state advanced by one 20-second sample, and the
// prognosis run forward in whole minutes on a copy of it for the no-stop time, the
// ceiling and the stops.

#include "kovenwin/model/Model.h"

#include "kovenwin/core/DiveRec.h"
#include "kovenwin/core/ProgramState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kBubbleGain = 0.02734375;
constexpr double kBubbleCap = 0.3125;
constexpr double kSurfaceMargin = 0.03125;
constexpr double kLoadingCap = 2.55;
const double kDepthOffset = Real48::narrow(0.055);  // off the mean of two samples
// About 0.0469, the part of the gap to the target that the skin temperature closes in one step.
const double kSkinShare = 1.0 - std::exp(-0.04800922998602972);
const double kWaterThreshold = Real48::narrow(0.65);
const double kShallow = Real48::narrow(0.05);
const double kLoadingLimit = Real48::narrow(kLoadingCap);

std::size_t at(int i) { return static_cast<std::size_t>(i); }

} // namespace

const TSample& TReplayModel::sample(int i) const
{
    // Indexes outside the dive fall back to its first or last sample. LastSample must not be
    // negative, since clamp needs its bounds in order.
    return buffer_->Samples[at(std::clamp(i, 0, int(buffer_->LastSample)))];
}

TSample& TReplayModel::sampleOut()
{
    return buffer_->Samples[at(std::clamp(SampleIndex, 0, int(buffer_->LastSample)))];
}

double TReplayModel::nitrogenFraction() const
{
    return Real48::narrow(1.0 - Real48::narrow(sample(SampleIndex).OxygenFraction));
}

// Each tension is cut to sixteenths before weighting and the sum is rounded to sixteenths. The
// weights depend on the workload class; the prognosis passes class 1 in place of a recorded one.
double TReplayModel::weightedTension(const std::array<Real48, kCompartments + 1>& tension, int workClass) const
{
    Real48 sum = 0.0;
    for (int p = 1; p <= kCompartments; ++p)
        sum = sum + TruncBits(tension[at(p)], 4) * BubbleWeights[at(p)][at(workClass & 7)];
    return RoundBits(sum, 4);
}

void TReplayModel::readFictAndPrecompute()
{
    ReadFictParams(FactorA, FactorB);
    PrecomputeCompartments();
}

// Tells whether the prognosis may leave this level for the one above it. The tolerated tension
// there must be strictly greater than the tension in all eight compartments; equality keeps the
// stop, which matches the <= in the ceiling search. The level must be at least 1.
bool TReplayModel::clearAt(int level) const
{
    for (int p = 1; p <= kCompartments; ++p)
        if (!(ToleratedMatrix[at(p)][at(level - 1)] > ProgTension[at(p)]))
            return false;
    return true;
}

// ---------------------------------------------------------------- the real state

void TReplayModel::SimulateStep()
{
    if (!ready_ || !buffer_)
        return;
    // Makes AdvanceReplay refuse a further step until this one has finished.
    ModelBusy = 1;
    SampleIndex = std::clamp(ReplayIndex, 0, int(buffer_->LastSample));
    const int n = SampleIndex;
    const TSample& s = sample(n);
    // The order matters: ambient pressure is built from the depth pressure, and inspired nitrogen
    // from the ambient pressure.
    ComputeDepthPressure();
    AmbientPressure = SurfacePressure + DepthPressure;
    InspiredN2 = NextBits((AmbientPressure - kWaterVapour) * nitrogenFraction(), 8);
    // The recorded workload counts only from the threshold of the level below the last ceiling
    // downward; shallower than that, class 1 is used. LevelIndex still holds the previous step's
    // ceiling here, as DecoStep runs later.
    const int c = DepthPressure >= LevelThreshold[at(std::min(LevelIndex + 1, 11))] ? s.WorkClass() : 1;
    // The parameter records are read again only when a class has changed. Sample 0 has no
    // predecessor and forces the first read.
    if (n == 0 || s.BubbleClass() != sample(n - 1).BubbleClass() || s.ColdClass() != sample(n - 1).ColdClass() ||
        c != ChosenWorkClass) {
        ReadRealParams(s.BubbleClass(), s.ColdClass(), c);
        ReadFictParams(s.BubbleClass(), s.ColdClass());
    }
    ChosenWorkClass = static_cast<std::uint8_t>(c);
    // Three samples make a minute, and the bubble and skin formulas are per minute. They run
    // before the tissue step, which mixes WeightedTension and MicroBubbles into the effective
    // nitrogen.
    if (n % 3 == 0) {
        BubbleStep();
        SkinStep();
    }
    TissueStep();
    DecoStep();
    if (dive_ && (dive_->IsFamilyF() || dive_->IsFamilyA()))
        OxygenStep();
    ModelBusy = 0;
}

void TReplayModel::ComputeDepthPressure()
{
    const int n = SampleIndex;
    if (n == 0)
        DepthPressure = sample(0).DepthPressure() / 2.0;
    else
        DepthPressure = (sample(n).DepthPressure() + sample(n - 1).DepthPressure()) / 2.0 - kDepthOffset;
    if (DepthPressure < 0.0)
        DepthPressure = 0.0;
}

// Runs one minute of bubble growth and decay. With a weighted tension of 1.5 at ambient 1.0 and
// depth 0, s is 240/256 and v is 1.40625, so the excess of 0.40625 adds 45/4096. Without
// supersaturation (v at most 1) only the decay acts.
void TReplayModel::bubblesStep(Real48& bubbles, double weighted, double ambient, double depth) const
{
    const Real48 s = TruncBits(1.0 / NextBits(ambient, 4), 8);
    const Real48 v = TruncBits(weighted * s, 8);
    if (v > 1.0) {
        const Real48 u = TruncBits((v - 1.0) * kBubbleGain, 12);
        const Real48 w = TruncBits(depth + 1.0, 4);
        bubbles = TruncBits(w * u, 12) + bubbles;
        if (bubbles > kBubbleCap)
            bubbles = kBubbleCap;
    }
    // A half-life of 29.266 minutes gives a factor of 250/256. Cutting the product to 12 places
    // lets the smallest amounts die out: 1/4096 becomes 0.
    const Real48 d = RoundBits(std::exp(-std::numbers::ln2 / BubbleHalfLife), 8);
    bubbles = TruncBits(d * bubbles, 12);
    if (bubbles <= 0.0)
        bubbles = 0.0;
}

void TReplayModel::BubbleStep()
{
    // Uses the workload class as recorded, not the depth-dependent ChosenWorkClass that selects
    // the tissue parameters.
    WeightedTension = weightedTension(Tension, sample(SampleIndex).WorkClass());
    bubblesStep(MicroBubbles, WeightedTension, AmbientPressure, DepthPressure);
}

void TReplayModel::SkinStep()
{
    const int n = SampleIndex;
    const double target = DepthPressure >= kWaterThreshold ? SkinTargetWater : SkinTargetAir;
    SkinTemp = TruncBits(SkinTemp + (target - SkinTemp) * kSkinShare, 6);
    if (n == 0)
        return;
    // The recorded cold class overrules the computed temperature. On a change the temperature is
    // put on the top of the colder of the two classes, so both 2 to 3 and 3 to 2 give 26.0;
    // without a change it is held between the edges of the class.
    const int bp = sample(n - 1).ColdClass();
    const int bc = sample(n).ColdClass();
    if (bc > bp) {
        SkinTemp = ColdClassTop(bc);
    } else if (bc < bp) {
        SkinTemp = ColdClassTop(bp);
    } else {
        if (SkinTemp < ColdClassTop(bc + 1))
            SkinTemp = ColdClassTop(bc + 1);
        if (SkinTemp > ColdClassTop(bc))
            SkinTemp = ColdClassTop(bc);
    }
}

void TReplayModel::TissueStep()
{
    const int n = SampleIndex;
    TSample& out = sampleOut();
    // r is the share of nitrogen taken from the weighted tension instead of the inspired gas.
    // Bubbles of 0.25 at depth pressure 1.0 give 0.25 / 2.0625, cut to 31/256, so about 12 percent
    // comes from the tissues.
    const Real48 r = TruncBits(TruncBits(MicroBubbles, 8) / NextBits(DepthPressure + 1.0, 4), 8);
    EffectiveN2 = RoundBits(TruncBits(WeightedTension * r, 12) + TruncBits(InspiredN2 * (1.0 - r), 12), 8);

    // When this sample and the one before both have flag 0x08, the tensions stand still and the
    // uptake mask is copied, while the loadings are still computed anew.
    const bool carry = n > 0 && sample(n).HasFlags(0x08) && sample(n - 1).HasFlags(0x08);
    std::array<Real48, kCompartments + 1> change{};
    if (!carry) {
        // With 8 places a difference under 1/256 bar would be cut to zero; near the surface 16
        // places keep such small differences working.
        const int k = DepthPressure < kShallow ? 16 : 8;
        for (int e = 1; e <= kCompartments; ++e) {
            const Real48 d = TruncBits(EffectiveN2 - Tension[at(e)], k);
            const Real48 rate =
                Tension[at(e)] < EffectiveN2 && e <= 3 ? FastRealRate[at(e)] : RealParams[at(e)].Rate;
            change[at(e)] = TruncBits(d * rate, 20);
            // Release stops once a tension is within 0.03125 bar of the surface nitrogen.
            if (change[at(e)] < 0.0 && Tension[at(e)] <= SurfaceN2 + kSurfaceMargin)
                change[at(e)] = 0.0;
        }
    }

    out.UptakeMask = 0;
    for (int e = 1; e <= kCompartments; ++e) {
        Tension[at(e)] = Tension[at(e)] + change[at(e)];
        if (carry)
            out.UptakeMask = sample(n - 1).UptakeMask;
        else if (change[at(e)] > 0.0)
            out.UptakeMask = static_cast<std::uint8_t>(out.UptakeMask | (1u << (e - 1)));
        const TCompartmentParams& q = RealParams[at(e)];
        Real48 ratio = 0.0;
        // A zero B gives loading 0 and avoids the division. A tolerated tension of zero or less
        // gives the cap of 2.55, which as 255 percent just fits the byte.
        if (q.B != 0.0) {
            const double tolerated = AmbientPressure / q.B + q.A;
            ratio = tolerated <= 0.0 ? kLoadingLimit : std::clamp(Tension[at(e)] / tolerated, 0.0, kLoadingLimit);
        }
        out.Loading[at(e - 1)] = static_cast<std::uint8_t>(std::clamp(RoundLong(ratio * 100.0), 0, 255));
    }
}

void TReplayModel::OxygenStep()
{
    const TSample& s = sample(SampleIndex);
    // 1.4 bar at workload class 2 gives (1.4 + 0.039) * 64 = 92.1, entry 92. Larger indexes stop
    // at the last entry, 116.
    const int idx = std::min(TruncLong((s.OxygenPressure + PpO2Correction[at(s.WorkClass())]) * 64.0) & 0xFF,
                             kOxToxEntries - 1);
    OxDose = OxDose + OxToxTable[at(idx)];
    if (OxDose < 0.0)
        OxDose = 0.0;
    // Shown in steps of 5 up to 125, so a dose of 37 shows as 35. OxDose itself is not capped.
    sampleOut().OxDosePercent = static_cast<std::uint8_t>(std::min(RoundLong(OxDose / 5.0), 25) * 5);
}

// ---------------------------------------------------------------- the prognosis

void TReplayModel::SaveToPrognosis()
{
    ProgTension = Tension;
    ProgDepthPressure = DepthPressure;
    ProgSkinTemp = SkinTemp;
    ProgInspiredN2 = InspiredN2;
    ProgEffectiveN2 = EffectiveN2;
    ProgWeightedTension = WeightedTension;
    ProgMicroBubbles = MicroBubbles;
    ProgAmbientPressure = AmbientPressure;
    FactorA = static_cast<std::uint8_t>(sample(SampleIndex).BubbleClass());
    FactorB = static_cast<std::uint8_t>(sample(SampleIndex).ColdClass());
    readFictAndPrecompute();
}

void TReplayModel::PrognosisBubbleStep()
{
    ProgWeightedTension = weightedTension(ProgTension, 1);
    bubblesStep(ProgMicroBubbles, ProgWeightedTension, ProgAmbientPressure, ProgDepthPressure);
}

void TReplayModel::PrognosisSkinStep()
{
    const double target = ProgDepthPressure >= kWaterThreshold ? SkinTargetWater : SkinTargetAir;
    ProgSkinTemp = TruncBits(ProgSkinTemp + (target - ProgSkinTemp) * kSkinShare, 6);
    // The predicted skin may not cool below the lower edge of the last sample's cold class. Only
    // FactorB is set here; the caller has to reload the parameters for it.
    const int bl = sample(buffer_->LastSample).ColdClass();
    if (ProgSkinTemp < ColdClassTop(bl + 1))
        ProgSkinTemp = ColdClassTop(bl + 1);
    FactorB = static_cast<std::uint8_t>(ColdClassOf(ProgSkinTemp));
}

// Follows TissueStep on the copied state with the prognosis rates, but without the flag 0x08
// standstill and without the hold near the surface tension.
void TReplayModel::PrognosisTissueStep()
{
    const Real48 r = TruncBits(TruncBits(ProgMicroBubbles, 8) / NextBits(ProgDepthPressure + 1.0, 4), 8);
    ProgEffectiveN2 =
        RoundBits(TruncBits(ProgWeightedTension * r, 12) + TruncBits(ProgInspiredN2 * (1.0 - r), 12), 8);
    const int k = ProgDepthPressure < kShallow ? 16 : 8;
    for (int e = 1; e <= kCompartments; ++e) {
        const Real48 d = TruncBits(ProgEffectiveN2 - ProgTension[at(e)], k);
        const Real48 rate =
            ProgTension[at(e)] < ProgEffectiveN2 && e <= 3 ? FastProgRate[at(e)] : ProgParams[at(e)].Rate;
        const Real48 change = TruncBits(d * rate, 20);
        ProgTension[at(e)] = ProgTension[at(e)] + change;
    }
}

void TReplayModel::NoStopLimits()
{
    const double f = nitrogenFraction();
    AscentTime = AscentMinutes(DepthPressure);
    if (AscentTime > 0.0) {
        const Real48 t = (SurfacePressure - kWaterVapour) * f;
        // The ascent nitrogen is scaled from air to the breathed mix by f / kAirN2.
        AscentMeanN2 = AscentN2(DepthPressure) * (f / kAirN2) / AscentTime + t;
    }
    // The mean of the last two cold classes, with ties to even: 2 and 3 give 2, 3 and 4 give 4.
    FactorB = static_cast<std::uint8_t>(std::clamp(RoundLong((PrevColdClass + LastColdClass) / 2.0), 0, 7));
    readFictAndPrecompute();
    for (int p = 1; p <= kCompartments; ++p) {
        const double limit = ToleratedMatrix[at(p)][0];
        NoStopLimit[at(p)] = AscentTime > 0.0 ? AscentMeanN2 + (limit - AscentMeanN2) * Backtrack(AscentTime, p) : limit;
    }
    if (AscentTime > 0.0 && NoStopLimit[kCompartments] < 0.0)
        NoStopLimit[kCompartments] = 0.0;
    FactorB = static_cast<std::uint8_t>(sample(SampleIndex).ColdClass());
}

void TReplayModel::NoStopTime()
{
    SaveToPrognosis();
    TSample& out = sampleOut();
    if (DepthPressure < kWaterThreshold) {
        out.NoStopMinutes = 99;
    } else {
        NoStopLimits();
        // Starting at -1 counts only the minutes completed below the limits: a limit reached in
        // the first simulated minute gives 0. The count ends at 99.
        int i = -1;
        bool found = false;
        do {
            if (FactorB != PrevColdClass)
                readFictAndPrecompute();
            PrognosisBubbleStep();
            PrognosisSkinStep();
            PrognosisTissueStep();
            for (int j = 1; j <= kCompartments && !found; ++j)
                found = ProgTension[at(j)] >= NoStopLimit[at(j)];
            ++i;
            out.NoStopMinutes = static_cast<std::uint16_t>(i);
        } while (!found && i < 99);
    }
    PrevColdClass = LastColdClass;
    LastColdClass = FactorB;
}

// Looks one skin minute ahead, puts the temperature back and keeps the resulting cold class. If
// the class changed, the tolerated tensions are computed anew, so the caller must test clearAt
// again.
void TReplayModel::SkinProbe()
{
    const Real48 skin = ProgSkinTemp;
    const std::uint8_t factor = FactorB;
    PrognosisSkinStep();
    ProgSkinTemp = skin;
    if (FactorB == factor)
        return;
    readFictAndPrecompute();
    if (DepthPressure < LevelThreshold[at(std::min(LevelIndex + 1, 11))] && LevelIndex > 0)
        SkinStep();
}

void TReplayModel::DecoStep()
{
    const int n = SampleIndex;
    const double f = nitrogenFraction();
    std::array<int, 11> stopMinutes{};  // 1..10
    // The search begins one level below the last ceiling, so the ceiling can deepen by only one
    // level per sample but may rise by several. From ceiling 0, level 1 is tried first, then the
    // surface.
    int r = std::min(LevelIndex + 2, 12);

    bool violated = false;
    do {
        // Repeated for each level tried, because the pass before has overwritten the prognosis
        // tensions.
        SaveToPrognosis();
        --r;
        // The time to level r is the difference of two ascents to the surface. It is zero or
        // negative at or above that level, and the tensions then stay as copied.
        AscentTime = AscentMinutes(DepthPressure) - AscentMinutes(LevelPressure[at(r)]);
        if (AscentTime > 0.0) {
            const Real48 t = (SurfacePressure - kWaterVapour) * f;
            AscentMeanN2 = (AscentN2(DepthPressure) - AscentN2(LevelPressure[at(r)])) * (f / kAirN2) / AscentTime + t;
            for (int p = 1; p <= kCompartments; ++p)
                ProgTension[at(p)] =
                    Tension[at(p)] + (AscentMeanN2 - Tension[at(p)]) * Uptake(AscentTime, p);
        } else {
            AscentTime = 0.0;
            AscentMeanN2 = InspiredN2;
        }
        ProgWeightedTension = weightedTension(ProgTension, 1);
        violated = false;
        // Level r is the ceiling when a compartment does not tolerate level r - 1. At r = 0 there
        // is nothing above to test, and the guard keeps the index from going negative.
        for (int p = 1; p <= kCompartments && r > 0 && !violated; ++p)
            violated = ToleratedMatrix[at(p)][at(r - 1)] <= ProgTension[at(p)];
    } while (!violated && r != 0);

    TSample& out = sampleOut();
    if (r <= 10) {
        LevelIndex = static_cast<std::uint8_t>(r);
        out.CeilingLevel = static_cast<std::uint8_t>(r);
        if (r == 0) {
            NoStopTime();
            return;
        }
        DecoDive = 1;
        out.NoStopMinutes = 99;
        // Works through the stops from the ceiling up, with the tensions running on from one level
        // to the next. AscentTime starts with the way to the first stop and gains each stop
        // minute: 2 minutes up and stops of 1 and 4 minutes make 7.
        for (int level = r; level >= 1; --level) {
            ProgAmbientPressure = SurfacePressure + LevelPressure[at(level)];
            ProgDepthPressure = LevelPressure[at(level)];
            ProgInspiredN2 = NextBits((ProgAmbientPressure - kWaterVapour) * f, 8);
            stopMinutes[at(level)] = 0;
            bool clear = false;
            do {
                ++stopMinutes[at(level)];
                AscentTime = AscentTime + 1.0;
                if (FactorB != PrevColdClass)
                    readFictAndPrecompute();
                PrognosisBubbleStep();
                PrognosisSkinStep();
                // The sample the ascent will have come to: its cold class is the one ahead.
                const long long ahead = static_cast<long long>(RoundLong(AscentTime)) * 3 + n;
                const int v = static_cast<int>(std::clamp<long long>(ahead, 0, buffer_->LastSample));
                const int coldAhead = sample(v).ColdClass();
                if (coldAhead != FactorB) {
                    ProgSkinTemp = ColdClassTop(coldAhead);
                    FactorB = static_cast<std::uint8_t>(coldAhead);
                }
                PrognosisTissueStep();
                clear = clearAt(level);
                // A cleared level is confirmed with the cold class of the following minute, since
                // a change there also changes the limits.
                if (clear) {
                    SkinProbe();
                    clear = clearAt(level);
                }
            } while (!clear && stopMinutes[at(level)] < kMaxStopMinutes);
        }
        out.FirstStopMinutes = static_cast<std::uint16_t>(stopMinutes[LevelIndex]);
        const int total = RoundLong(AscentTime);
        out.TotalAscentMinutes = static_cast<std::uint16_t>(total >= 100 ? 99 : std::max(total, 0));
        PrevColdClass = LastColdClass = static_cast<std::uint8_t>(sample(n).ColdClass());
    } else {
        // Reached when even level 10 is not tolerated, which puts the ceiling below the deepest
        // stop level. It is reported as level 10 with both times at 99.
        LevelIndex = 10;
        out.CeilingLevel = 10;
        out.FirstStopMinutes = 99;
        out.TotalAscentMinutes = 99;
    }
}

// ReplayIndex is raised before the step, so it must stand at -1 for sample 0 to be computed. With
// LastSample 2, three calls then return Stepped, the fourth Finished and later ones Nothing.
TReplayAdvance AdvanceReplay(TReplayModel& model)
{
    if (!model.Ready() || model.ModelBusy || !model.Buffer())
        return TReplayAdvance::Nothing;
    const int last = model.Buffer()->LastSample;
    if (ReplayIndex < last) {
        ++ReplayIndex;
        model.SimulateStep();
        return TReplayAdvance::Stepped;
    }
    if (ReplayIndex == last) {
        ++ReplayIndex;
        return TReplayAdvance::Finished;
    }
    return TReplayAdvance::Nothing;
}
