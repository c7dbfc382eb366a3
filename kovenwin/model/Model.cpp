/*
 * Loads the tables of the replay model and sets its state to the start of a dive. The table
 * readers go through take, which reads a file or accepts one already in Files, and then copy the
 * data into fields. ResetModel needs the three tables of RealTablesOpen; it picks the parameter
 * records by the first sample, runs InitModelFromDive and InitModelTables, and sets ready_ only if
 * the ascent and OxTox tables were also read.
 */
#include "kovenwin/model/Model.h"

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveRec.h"

#include <algorithm>

TReplayModel Model;

namespace {

bool take(TTableFiles& files, const std::string& folder, const TTableFile& file,
          std::vector<TTableProblem>* problems)
{
    // The preset text serves the case of an empty folder, where Has answers only yes or no. Read
    // is handed the same record for a failure of its own.
    TTableProblem problem{file.Name, "it is missing", TTableProblem::TKind::Missing, {}};
    if (folder.empty() ? files.Has(file) : files.Read(folder, file, &problem))
        return true;  // read, or given from memory
    if (problems)
        problems->push_back(problem);
    return false;
}

} // namespace

// ---------------------------------------------------------------- table files

bool TReplayModel::OpenRealTables(const std::string& folder, std::vector<TTableProblem>* problems)
{
    // Both files are taken before the results are joined, so one call reports the problems of
    // both.
    const bool real = take(Files, folder, kRealFile, problems);
    const bool fikt = take(Files, folder, kFiktFile, problems);
    return real && fikt;
}

bool TReplayModel::ReadEpsTable(const std::string& folder, std::vector<TTableProblem>* problems)
{
    if (!take(Files, folder, kEpsFile, problems))
        return false;
    BubbleWeights = Files.BubbleWeights();
    return true;
}

void TReplayModel::CloseRealTables()
{
    // The table of kEpsFile stays, so opening these two again is enough for RealTablesOpen.
    Files.Forget(kFiktFile);
    Files.Forget(kRealFile);
    ready_ = false;
}

bool TReplayModel::RealTablesOpen() const
{
    return Files.Has(kRealFile) && Files.Has(kFiktFile) && Files.Has(kEpsFile);
}

void TReplayModel::ReadRealParams(int a, int b, int c)
{
    // The masks keep each index within 0 to 7 by wrapping: 9 reads as 1.
    RealParams = Files.RealRecord(RealRecordNumber(a & 7, b & 7, c & 7));
}

void TReplayModel::ReadFictParams(int a, int b)
{
    ProgParams = Files.FiktRecord(FiktRecordNumber(a & 7, b & 7));
}

bool TReplayModel::ReadAscTable(std::vector<TTableProblem>* problems)
{
    if (!take(Files, TableFolder, kAscFile, problems))
        return false;
    AscentTable = Files.AscentTable();
    return true;
}

bool TReplayModel::LoadOxToxTable(std::vector<TTableProblem>* problems)
{
    if (!take(Files, TableFolder, kDoToxFile, problems))
        return false;
    OxToxTable = Files.OxToxTable();
    return true;
}

double TReplayModel::AscentMinutes(double x) const
{
    // Entries are 0.1 of x apart: x = 2.5 reads entry 25. Below 0 the first entry answers, past
    // the end the last.
    return AscentTable[static_cast<std::size_t>(std::clamp(TruncLong(10.0 * x), 0, kAscentEntries - 1))]
        .AscentMinutes;
}

double TReplayModel::AscentN2(double x) const
{
    return AscentTable[static_cast<std::size_t>(std::clamp(TruncLong(10.0 * x), 0, kAscentEntries - 1))]
        .AscentN2;
}

// ---------------------------------------------------------------- preparing a dive

void TReplayModel::PrecomputeCompartments()
{
    for (int p = 1; p <= kCompartments; ++p) {
        // The result rests on ProgParams and SurfacePressure, so both must be set before. With a
        // threshold of 0.5, a surface pressure of 1.0, B = 0.5 and A = 0.2 it is 3.2.
        const TCompartmentParams& q = ProgParams[static_cast<std::size_t>(p)];
        for (std::size_t j = 0; j <= 10; ++j) {
            // A B of 0 tolerates everything.
            ToleratedMatrix[static_cast<std::size_t>(p)][j] =
                q.B == 0.0 ? Real48::largest() : (LevelThreshold[j] + SurfacePressure) / q.B + q.A;
        }
    }
}

void TReplayModel::InitModelFromDive()
{
    const TDiveBuffer& b = *buffer_;
    SkinTemp = b.StartSkinTemp;
    SkinTargetAir = (b.AirTemp + kCoreSkinTemp) / 2.0;
    const bool noMinTemp = !dive_ || dive_->MinTemp == TDiveRec::kEmpty;
    // MinTemp is in hundredths: 1250 counts as 12.5. Without a dive or a recorded minimum the
    // target is the starting skin temperature itself.
    SkinTargetWater = noMinTemp ? SkinTemp.value() : (dive_->MinTemp / 100.0 + kCoreSkinTemp) / 2.0;
    MicroBubbles = b.StartBubbles;
    for (int p = 1; p <= kCompartments; ++p)
        Tension[static_cast<std::size_t>(p)] = b.StartTension[static_cast<std::size_t>(p - 1)];
    const TSurfacePair& surface =
        SurfaceByAltitude[static_cast<std::size_t>(ModelAltitudeClass(dive_ ? dive_->AltitudeClass : 1))];
    SurfacePressure = surface.SurfacePressure;
    AmbientPressure = SurfacePressure;
    SurfaceN2 = surface.SurfaceN2;
    InspiredN2 = SurfaceN2;
    AscentMeanN2 = SurfaceN2;
    WeightedTension = SurfaceN2 + 1.0 / 32.0;
    EffectiveN2 = WeightedTension;
    LevelIndex = 0;
    // Writes into the caller's buffer, which therefore needs at least one sample.
    buffer_->Samples[0].NoStopMinutes = 99;
    PrecomputeCompartments();
    DecoDive = 0;
}

bool TReplayModel::InitModelTables(std::vector<TTableProblem>* problems)
{
    FactorA = 0;
    FactorB = 0;
    // This record is borrowed for its three rates only. It overwrites the one ResetModel read,
    // which is why the records of the first sample are read again below.
    ReadRealParams(0, 0, 1);
    for (std::size_t i = 1; i <= 3; ++i)
        FastRealRate[i] = RealParams[i].Rate;
    ReadFictParams(0, 0);
    for (std::size_t i = 1; i <= 3; ++i)
        FastProgRate[i] = ProgParams[i].Rate;
    bool ok = ReadAscTable(problems);

    const TSample& s0 = sample(0);
    ReadRealParams(s0.BubbleClass(), s0.ColdClass(), s0.WorkClass());
    ReadFictParams(s0.BubbleClass(), s0.ColdClass());

    const int k = ModelAltitudeClass(dive_ ? dive_->AltitudeClass : 1);
    const TLevelSet& set = k == 1 ? SeaLevelSet : MountainSet;
    // Any other unit leaves the labels as they were.
    if (Desktop.Units == 0)
        LevelLabels = set.MetricLabels;
    else if (Desktop.Units == 1)
        LevelLabels = set.ImperialLabels;
    for (std::size_t i = 0; i < 12; ++i) {
        LevelPressure[i] = set.Pressure[i];
        LevelThreshold[i] = set.Threshold[i];
    }

    // The call stands left of && so that the table is loaded, and its problem reported, even when
    // the ascent table failed.
    ok = LoadOxToxTable(problems) && ok;
    OxDose = buffer_->StartOxDose;
    // For k = 1 the ratio is 1 and the half-life is the base itself.
    BubbleHalfLife = SurfaceByAltitude[static_cast<std::size_t>(k)].SurfaceN2 /
                     SurfaceByAltitude[1].SurfaceN2 * kBubbleHalfLifeBase;
    return ok;
}

bool TReplayModel::ResetModel(TDiveBuffer& buffer, const TDiveRec* dive,
                              std::vector<TTableProblem>* problems)
{
    // Only the addresses are kept, so the buffer and the dive must live as long as the model works
    // on them. A null dive is allowed and counts as altitude class 1.
    buffer_ = &buffer;
    dive_ = dive;
    ready_ = false;
    if (!RealTablesOpen())
        return false;
    const TSample& s0 = sample(0);
    ReadRealParams(s0.BubbleClass(), s0.ColdClass(), s0.WorkClass());
    ReadFictParams(s0.BubbleClass(), s0.ColdClass());
    InitModelFromDive();
    ready_ = InitModelTables(problems);
    ModelBusy = 0;
    return ready_;
}

std::vector<const Real48*> TReplayModel::Reals() const
{
    // The pointers lead into this object: they show later changes and end with it. The order is
    // that of the calls below, so a field added in the middle shifts the position of those after
    // it.
    std::vector<const Real48*> r;
    auto add = [&r](const auto& array) {
        // The loop variable must be a reference; with a copy, the address stored would be that of
        // the copy.
        for (const Real48& v : array)
            r.push_back(&v);
    };
    for (const Real48* v : {&SurfaceN2, &SurfacePressure, &AmbientPressure, &InspiredN2, &WeightedTension,
                            &EffectiveN2, &MicroBubbles, &BubbleHalfLife, &SkinTemp, &SkinTargetWater,
                            &SkinTargetAir, &OxDose, &AscentMeanN2, &DepthPressure, &ProgDepthPressure,
                            &ProgAmbientPressure, &ProgInspiredN2, &ProgWeightedTension, &ProgEffectiveN2,
                            &ProgMicroBubbles, &ProgSkinTemp, &AscentTime})
        r.push_back(v);
    add(Tension);
    add(ProgTension);
    add(NoStopLimit);
    add(FastRealRate);
    add(FastProgRate);
    for (const auto& row : ToleratedMatrix)
        add(row);
    for (const auto& row : BubbleWeights)
        add(row);
    for (const TAscentEntry& e : AscentTable) {
        r.push_back(&e.AscentMinutes);
        r.push_back(&e.AscentN2);
    }
    for (const TParamRecord* rec : {&RealParams, &ProgParams})
        for (const TCompartmentParams& q : *rec) {
            r.push_back(&q.Rate);
            r.push_back(&q.A);
            r.push_back(&q.B);
        }
    add(OxToxTable);
    add(LevelPressure);
    add(LevelThreshold);
    return r;
}
