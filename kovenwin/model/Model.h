#pragma once
// The replayed decompression model of the dive computer: eight nitrogen compartments whose
// parameters are chosen per sample by three factor classes the computer recorded
// (micro-bubbles, cold, workload), with a micro-bubble term, a skin-temperature term and a
// second, forward-running copy of the state that predicts the ascent.
//
// There is one model, Model, with all its state in view. The program block reads the
// REAL, FIKT and EPS tables once (OpenRealTables, ReadEpsTable); ResetModel prepares the
// model for a dive of the work buffer, reading the ASC and DoTox tables; SimulateStep
// computes sample ReplayIndex and writes its results into the buffer's sample. Steps run
// in sample order from 0 without gaps.
//
// Every real of the state is a six-byte real; the arithmetic between stores is double.

#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/model/ModelConstants.h"
#include "kovenwin/model/ModelTables.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TDiveRec;

class TReplayModel {
public:
    // --- tables ---
    // The folder the ASC and DoTox tables are read from at every reset; empty: the bytes
    // already in Files are used (tables given from memory).
    std::string TableFolder;
    TTableFiles Files;

    // Program start: KvREAL.TAB and KvFIKT.TAB read whole (the files stand open for the
    // run), then KvEPS.TAB. False when one was refused: problems names each (appended).
    bool OpenRealTables(const std::string& folder, std::vector<TTableProblem>* problems);
    bool ReadEpsTable(const std::string& folder, std::vector<TTableProblem>* problems);
    // Program end.
    void CloseRealTables();
    // REAL, FIKT and EPS are there: the model can be reset.
    bool RealTablesOpen() const;

    void ReadRealParams(int a, int b, int c);
    void ReadFictParams(int a, int b);
    // False when the file was refused (the table then stays as it was).
    bool ReadAscTable(std::vector<TTableProblem>* problems);
    bool LoadOxToxTable(std::vector<TTableProblem>* problems);

    // --- preparing a dive ---
    void PrecomputeCompartments();
    void InitModelFromDive();
    bool InitModelTables(std::vector<TTableProblem>* problems);
    // Prepares the replay of the buffer's dive from sample 0. False, with the refused
    // files in problems, when a table is missing: the model then cannot step (Ready).
    bool ResetModel(TDiveBuffer& buffer, const TDiveRec* dive, std::vector<TTableProblem>* problems);
    // The last reset succeeded: SimulateStep may run.
    bool Ready() const { return ready_; }

    // --- the step ---
    // Computes sample ReplayIndex (0 .. LastSample) of the buffer.
    void SimulateStep();

    // --- state ---
    Real48 SurfaceN2, SurfacePressure, AmbientPressure, InspiredN2;
    std::array<Real48, kCompartments + 1> Tension{};  // 1..8
    Real48 WeightedTension, EffectiveN2, MicroBubbles, BubbleHalfLife;
    Real48 SkinTemp, SkinTargetWater, SkinTargetAir, OxDose, AscentMeanN2;
    std::uint8_t LevelIndex = 0;
    std::uint8_t FactorA = 0, FactorB = 0;
    std::array<Real48, 4> FastRealRate{}, FastProgRate{};  // 1..3
    std::array<std::array<Real48, 11>, kCompartments + 1> ToleratedMatrix{};  // [1..8][0..10]
    std::uint8_t DecoDive = 0;
    std::uint8_t ModelBusy = 0;

    std::array<TAscentEntry, kAscentEntries> AscentTable{};
    std::array<std::array<Real48, 8>, kCompartments + 1> BubbleWeights{};
    TParamRecord RealParams{}, ProgParams{};
    std::array<Real48, kOxToxEntries> OxToxTable{};
    // Metric until a level set was chosen.
    std::array<std::uint8_t, 11> LevelLabels = SeaLevelSet.MetricLabels;
    std::array<Real48, 12> LevelPressure{}, LevelThreshold{};

    int SampleIndex = 0;
    Real48 DepthPressure;
    std::uint8_t ChosenWorkClass = 0;
    std::array<Real48, kCompartments + 1> ProgTension{};
    Real48 ProgDepthPressure, ProgAmbientPressure, ProgInspiredN2, ProgWeightedTension;
    Real48 ProgEffectiveN2, ProgMicroBubbles, ProgSkinTemp;
    Real48 AscentTime;
    std::array<Real48, kCompartments + 1> NoStopLimit{};
    std::uint8_t PrevColdClass = 0, LastColdClass = 0;

    // The time and the nitrogen of an ascent from a depth pressure to the surface.
    double AscentMinutes(double x) const;
    double AscentN2(double x) const;

    // The buffer and dive of the last reset.
    TDiveBuffer* Buffer() const { return buffer_; }
    const TDiveRec* Dive() const { return dive_; }

    // Every six-byte real of the state and the tables in memory (tests).
    std::vector<const Real48*> Reals() const;

private:
    const TSample& sample(int i) const;
    TSample& sampleOut();
    double nitrogenFraction() const;
    void ComputeDepthPressure();
    void BubbleStep();
    void SkinStep();
    void TissueStep();
    void DecoStep();
    void OxygenStep();
    void SaveToPrognosis();
    void PrognosisBubbleStep();
    void PrognosisSkinStep();
    void PrognosisTissueStep();
    void NoStopLimits();
    void NoStopTime();
    void SkinProbe();
    void readFictAndPrecompute();
    // The micro-bubbles grown by the supersaturation of the weighted tension and decayed
    // by their half-life (the real state's and the prognosis's alike).
    void bubblesStep(Real48& bubbles, double weighted, double ambient, double depth) const;
    bool clearAt(int level) const;
    double weightedTension(const std::array<Real48, kCompartments + 1>& tension, int workClass) const;

    TDiveBuffer* buffer_ = nullptr;
    const TDiveRec* dive_ = nullptr;
    bool ready_ = false;
};

extern TReplayModel Model;

// One call of the replay in idle time: the next sample computed (ReplayIndex advanced to
// it), or, once the last sample is done, the end (ReplayIndex one past it). Nothing while
// the model cannot step or a step runs, or when the replay is over.
enum class TReplayAdvance { Nothing, Stepped, Finished };
TReplayAdvance AdvanceReplay(TReplayModel& model);

// The longest time counted at one stop level before the stop search gives up.
constexpr int kMaxStopMinutes = 99;
