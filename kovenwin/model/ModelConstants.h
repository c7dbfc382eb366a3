#pragma once
// The constant tables and the small helpers of the model replay: half-times, surface
// pressures by altitude class, the stop-level sets, the cold classes, the oxygen
// corrections, and the rounding to binary places that gives the replay the dive
// computer's fixed-point results.
//
// Table values and constants are six-byte reals (narrowed once, here); the helpers
// compute in double and their results are narrowed where they are stored.

#include "kovenwin/model/ModelTables.h"

#include <array>
#include <cstdint>

// Half-times of compartments 1..8, minutes (index 0 unused).
extern const std::array<double, kCompartments + 1> HalfTimes;

// Surface nitrogen and surface pressure of altitude classes 1..4, bar (index 0 unused).
struct TSurfacePair {
    double SurfaceN2;
    double SurfacePressure;
};
extern const std::array<TSurfacePair, 5> SurfaceByAltitude;
// The altitude class the model uses for a dive's: 1..4 as they are, anything else 1.
int ModelAltitudeClass(int altitudeClass);

// A set of stop levels: labels in display units (metric, imperial), and the pressure and
// threshold of each level, bar of water above the surface (index 0..11).
struct TLevelSet {
    std::array<std::uint8_t, 11> MetricLabels;
    std::array<std::uint8_t, 11> ImperialLabels;
    std::array<double, 12> Pressure;
    std::array<double, 12> Threshold;
};
extern const TLevelSet SeaLevelSet;   // altitude class 1
extern const TLevelSet MountainSet;   // altitude classes 2..4

// Skin temperature to cold class 0..7, and the upper skin temperature of a cold class.
int ColdClassOf(double t);
double ColdClassTop(int k);

// Oxygen correction by workload class 0..7.
extern const std::array<double, 8> PpO2Correction;

extern const double kCoreSkinTemp;       // 36.0 degrees
extern const double kWaterVapour;        // 0.063 bar
extern const double kAirN2;              // 203/256
extern const double kBubbleHalfLifeBase; // 29.266 minutes

// Whole numbers as the 16-bit programs make them: Round halves to even, Trunc toward
// zero, both saturated at the 32-bit range (NaN gives 0).
int RoundLong(double x);
int TruncLong(double x);

// x rounded (ties to even), truncated toward zero, or one step above the truncated value,
// to k binary places.
double RoundBits(double x, int k);
double TruncBits(double x, int k);
double NextBits(double x, int k);

// The share of a pressure difference that compartment p (1..8) takes up in t minutes, and
// its inverse growth; t is first cut to whole half minutes.
double Uptake(double t, int p);
double Backtrack(double t, int p);
