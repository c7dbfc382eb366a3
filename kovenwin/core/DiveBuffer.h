#pragma once
// The dive work buffer: the profile of the dive being shown, one decoded sample every
// 20 seconds with its depth, the computer's class values, the breathing gas and its oxygen
// figures, and the dive-wide values (start state, maximum and mean depth, consumption).
// The model replay writes its results into the samples; the graph, the simulation windows
// and printing read them.

#include <array>
#include <cstdint>
#include <memory>

class TDiveRec;

struct TSample {
    // Bits 15-6 depth pressure x 64 (bar of water above the surface), bits 5-0 flags: the
    // computer's warnings, and 0x02 when the oxygen pressure passes the limit.
    std::uint16_t DepthWord = 0;
    // Bits 8-6 micro-bubble class, bits 5-3 workload class, bits 2-0 cold class.
    std::uint16_t ClassWord = 0;
    // Results of the model replay.
    std::uint8_t CeilingLevel = 0;
    std::uint16_t NoStopMinutes = 0;
    std::uint16_t FirstStopMinutes = 0;
    std::uint16_t TotalAscentMinutes = 0;
    std::array<std::uint8_t, 8> Loading{};
    std::uint8_t UptakeMask = 0;
    std::uint8_t OxDosePercent = 0;
    double OxygenFraction = 0;
    double OxygenPressure = 0;  // bar
    double ModPressure = 0;     // depth pressure at which the gas reaches the limit

    // Mask of the flags that mark a warning sample.
    static constexpr std::uint16_t kWarningFlags = 0x1E;
    static constexpr std::uint16_t kOxygenPressureFlag = 0x02;

    double DepthPressure() const { return (DepthWord >> 6) / 64.0; }
    int BubbleClass() const { return (ClassWord >> 6) & 7; }
    int WorkClass() const { return (ClassWord >> 3) & 7; }
    int ColdClass() const { return ClassWord & 7; }
    double NitrogenFraction() const { return 1.0 - OxygenFraction; }
    // Every bit of the mask set in DepthWord; the mask 255 asks whether the model's oxygen
    // dose has reached 100 %.
    bool HasFlags(unsigned mask) const;
};

struct TDiveBuffer {
    static constexpr int kMaxSamples = 661;
    static constexpr int kMaxLastSample = kMaxSamples - 1;

    std::uint16_t LastSample = 0;  // samples 0 ... LastSample are valid
    std::array<double, 8> StartTension{};  // bar
    double StartBubbleLevel = 0;
    double StartBubbles = 0;
    double StartSkinTemp = 0;  // degrees Celsius
    double AirTemp = 0;        // degrees Celsius
    double StartOxDose = 0;
    double PO2Limit = 0;  // bar
    double MaxDepthPressure = 0;
    double ModPressure = 0;
    double MeanDepthPressure = 0;
    std::uint8_t Spare = 0;
    double Consumption = 0;  // surface litres a minute
    std::uint8_t MaxWorkClass = 0;
    double ConsumptionRatio = 0;
    std::array<TSample, kMaxSamples> Samples{};
};

// The one work buffer of the run (the program block makes it).
extern std::unique_ptr<TDiveBuffer> DiveBuffer;
// The oxygen percentage and fraction of the current gas.
extern std::uint8_t MixO2Percent;
extern double MixO2Fraction;
// The slope of the workload-weighted consumption, and samples a minute.
extern double ConsumptionSlope;
constexpr int SamplesPerMinute = 3;

// The surface pressure of an altitude class 1 to 4 (bar); any other class takes class 1's.
double SurfacePressure(int altitudeClass);
// The micro-bubble class of a value, 0 to 7.
int BubbleClassOf(double value);

// The byte the dive keeps after a finished replay: with decompression the largest total
// ascent time with 0x80 added, else the smallest no-stop time (at most 255). It also marks
// the dive as a decompression or a no-stop dive, clearing the other mark.
std::uint8_t ReplaySummary(TDiveRec& dive, const TDiveBuffer& buffer, bool decoDive);
