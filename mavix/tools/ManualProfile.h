#pragma once
// The hand-made profile of a dive without a computer profile: built from its maximum
// depth and dive time, reshaped sample by sample in the manual dive dialog, and written as
// raw rows with the hand-made signature (header words 2927 ... 2934).

#include "mavix/core/DiveRecord.h"

#include <array>

using ManualDepths = std::array<float, DiveRecord::kMaxSamples>;

// The longest dive time a hand-made profile takes: its 3t + 3 samples fill the record.
inline constexpr int kMaxManualDiveTime = 211;

// The built profile (positive metres) of a dive of maxDepth hundredths of a metre and
// diveTime minutes: down from 1.3 m at 3.33 m a sample, along the maximum depth, and up at
// the same rate, the ascent as long as the descent (a triangle when the dive is too short
// to reach the bottom). Returns the sample count, 3t + 3 (within 0 ... 636).
int BuildManualProfile(ManualDepths& depths, std::int16_t maxDepth, int diveTime);

// The record's samples from a built profile: sample 0 at -1.3 m with work level 3, sample
// i the built value i - 1 with work level 6; its sample count, profile maximum depth (the
// maximum depth field) and mean depth.
void FillManualSamples(DiveRecord& rec, const ManualDepths& depths, int count);

// The mean depth (positive metres) of the record's samples; the air consumption follows
// when tank volume and pressure used are known.
float AverageDepthAndSac(DiveRecord& rec);

// The raw profile of the record from the depths (positive metres): header words 2927 ...
// 2934, raw head 0, the prefix, t + 3 rows (t the dive time) with flag bits and level
// bytes 0x20, raw length 7t + 31 (overhead + prefix + group * (t + 1) + 2 for the record's
// layout); the raw area beyond the stored bytes is cleared. An altitude class 0 becomes 1.
void EncodeProfileRows(DiveRecord& rec, const ManualDepths& depths);
