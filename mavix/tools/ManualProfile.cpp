/*
 * Builds a plausible dive from maximum depth and time alone, then carries it into the record in
 * two forms. BuildManualProfile makes positive depths, FillManualSamples turns them into negative
 * samples and derives the averages, and EncodeProfileRows packs the same depths into raw bytes.
 * The samples lag the built depths by one place, since sample 0 holds the start.
 */
#include "mavix/tools/ManualProfile.h"

#include "mavix/tools/RawProfile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr double kRate = 3.33;   // metres a sample, down and up
constexpr float kStart = 1.3f;   // the first built value starts from here

} // namespace

int BuildManualProfile(ManualDepths& depths, std::int16_t maxDepth, int diveTime)
{
    depths.fill(0.0f);
    const float bottom = maxDepth / 100.0f;
    // The inner clamp bounds the time before it is multiplied: -1 gives no samples, 0 gives 3 and
    // 211 gives the full 636.
    const int count = std::clamp(3 * std::clamp(diveTime, -1, kMaxManualDiveTime) + 3, 0,
                                 DiveRecord::kMaxSamples);
    enum class Phase { Descending, Bottom, Ascending };
    Phase phase = Phase::Descending;
    // Each descending sample moves this start of the ascent one place forward, so both slopes get
    // equal length. For 10 m and 5 minutes there are 18 samples: the bottom is reached at index 2
    // and the ascent starts at 14.
    int mirror = count - 1;
    float d = kStart;
    for (int i = 0; i < count; ++i) {
        if (i >= mirror) {
            phase = Phase::Ascending;
            d = static_cast<float>(d - kRate);
        } else if (phase == Phase::Descending) {
            d = static_cast<float>(d + kRate);
            --mirror;
        } else if (phase == Phase::Ascending) {
            d = static_cast<float>(d - kRate);
        }
        depths[static_cast<std::size_t>(i)] = d;
        if (phase == Phase::Descending && d >= bottom) {
            depths[static_cast<std::size_t>(i)] = bottom;
            d = bottom;
            phase = Phase::Bottom;
        }
        if (phase == Phase::Ascending && !(depths[static_cast<std::size_t>(i)] > 0.0f)) {
            depths[static_cast<std::size_t>(i)] = 0.0f;
            // Stopping here leaves the remaining depths at the 0 they were filled with; the
            // returned count still includes them.
            break;
        }
    }
    return count;
}

void FillManualSamples(DiveRecord& rec, const ManualDepths& depths, int count)
{
    DiveSample* s = rec.samples;
    s[0].depth = -kStart;
    s[0].workLevel = 3;
    for (int i = 1; i < DiveRecord::kMaxSamples; ++i) {
        s[i].depth = -depths[static_cast<std::size_t>(i - 1)];
        s[i].workLevel = 6;
    }
    rec.sampleCount = static_cast<std::int16_t>(std::clamp(count, 0, DiveRecord::kMaxSamples));
    rec.profileMaxDepth = rec.maxDepth / 100.0f;
    // Comes last because it reads the samples and the count set above.
    rec.meanDepth = AverageDepthAndSac(rec);
}

float AverageDepthAndSac(DiveRecord& rec)
{
    const int n = std::clamp<int>(rec.sampleCount, 0, DiveRecord::kMaxSamples);
    if (n == 0)
        return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += rec.samples[i].depth;
    const float mean = sum / static_cast<float>(n) * -1.0f;
    if (rec.tankVolume != DiveRecord::kEmpty && rec.pressureUsed != DiveRecord::kEmpty) {
        // The time between the first and last sample: 18 samples give about 5.67 minutes.
        const float minutes = static_cast<float>(n) * 0.33333334f - 0.33f;
        const float pressure = mean * 0.1f + 1.0f;
        if (minutes != 0.0f && pressure != 0.0f) {
            const float gas = rec.pressureUsed / 100.0f * (rec.tankVolume / 100.0f);
            rec.airConsumption = gas / pressure / minutes;
        }
    }
    return mean;
}

void EncodeProfileRows(DiveRecord& rec, const ManualDepths& depths)
{
    const RawLayout layout = RawLayout::Of(rec);
    for (int i = 0; i < 8; ++i)
        rec.rawHeader[i] = static_cast<std::uint16_t>(2927 + i);
    rec.rawHead = 0;
    std::memset(rec.rawData, 0, sizeof rec.rawData);
    WriteRawPrefix(rec);
    if (rec.altitudeClass == 0)
        rec.altitudeClass = 1;
    const int t = std::clamp<int>(rec.diveTime, 0, kMaxManualDiveTime);
    for (int r = 0; r < t + 3; ++r) {
        float row[3];
        for (int k = 0; k < 3; ++k) {
            const int v = 3 * r + k;
            // At 211 minutes the last rows ask for values past 636, which count as surface.
            row[k] = v < DiveRecord::kMaxSamples ? depths[static_cast<std::size_t>(v)] : 0.0f;
        }
        WriteRawRow(rec, layout, r, row, 0x20, 0x20);
    }
    // The stored length ends two bytes into row t + 1; this call clears what the loop wrote after
    // that.
    SetStoredRawBytes(rec, layout, layout.RowOffset(t + 1) + 2);
}
