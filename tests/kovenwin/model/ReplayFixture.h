#pragma once
// Replays for the tests: tables stated as values (the same parameters in every record, or
// a rule per record) laid out as the files are, and dive buffers stated as samples.

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/DiveRec.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/model/Model.h"
#include "kovenwin/tables/KvTables.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace replay {

inline void put(std::string& out, double v)
{
    const Real48::Bytes b = Real48(v).bytes();
    out.append(reinterpret_cast<const char*>(b.data()), b.size());
}

struct Params {
    double rate, a, b;
};

// The five tables from values. Every REAL and FIKT record holds the same parameters unless
// a rule gives them per record and compartment.
struct Tables {
    Params real{0.05, 0.5, 0.8};
    Params fikt{0.15, 0.5, 0.8};
    std::function<Params(int record, int e)> realRule, fiktRule;
    double weight = 0.125;                                  // EPS: every weight
    std::function<double(int i)> ascMinutes = [](int i) { return i / 10.0; };
    std::function<double(int i)> ascN2 = [](int i) { return 0.79296875 * (i / 10.0) * (i / 10.0) / 2; };
    std::function<double(int i)> tox = [](int) { return 0.0; };

    std::string bytes(const TTableFile& f) const
    {
        std::string out;
        auto records = [&](std::size_t count, const Params& all, const std::function<Params(int, int)>& rule) {
            for (std::size_t r = 0; r < count; ++r)
                for (int e = 1; e <= 8; ++e) {
                    const Params p = rule ? rule(int(r), e) : all;
                    put(out, p.rate);
                    put(out, p.a);
                    put(out, p.b);
                }
        };
        if (&f == &kRealFile)
            records(kRealRecords, real, realRule);
        else if (&f == &kFiktFile)
            records(kFiktRecords, fikt, fiktRule);
        else if (&f == &kEpsFile)
            for (int i = 0; i < 64; ++i)
                put(out, weight);
        else if (&f == &kAscFile)
            for (int i = 0; i < kAscentEntries; ++i) {
                put(out, ascMinutes(i));
                put(out, ascN2(i));
            }
        else
            for (int i = 0; i < kOxToxEntries; ++i)
                put(out, tox(i));
        return out;
    }

    // Gives the tables to the model from memory.
    void load(TReplayModel& m) const
    {
        m.TableFolder.clear();
        for (const TTableFile* f : kTableFiles)
            m.Files.Take(*f, bytes(*f), nullptr);
        m.OpenRealTables("", nullptr);
        m.ReadEpsTable("", nullptr);
    }
};

// The tables the suite ships.
inline void loadShipped(TReplayModel& m)
{
    m.TableFolder.clear();
    for (const TTableFile* f : kTableFiles)
        m.Files.Take(*f, KvTableBytes(*f), nullptr);
    m.OpenRealTables("", nullptr);
    m.ReadEpsTable("", nullptr);
}

constexpr double kAir = 0.20703125;

struct S {
    double depth = 0;     // bar of water
    unsigned flags = 0;   // bits 5-0 of the depth word
    int a = 0, c = 1, b = 0;
    double o2 = kAir;
    double o2Pressure = 0;
};

inline std::uint16_t depthWord(double bar, unsigned flags)
{
    return static_cast<std::uint16_t>((static_cast<unsigned>(bar * 64 + 0.5) << 6) | (flags & 0x3F));
}

// A dive with a buffer of these samples (the last one the end of the dive).
struct Dive {
    TDiveRec rec;
    std::unique_ptr<TDiveBuffer> buffer = std::make_unique<TDiveBuffer>();

    explicit Dive(const std::vector<S>& samples, int altitude = 1, int minTemp = 1500, unsigned type = 0x44)
    {
        rec.AltitudeClass = static_cast<std::uint8_t>(altitude);
        rec.MinTemp = static_cast<std::int16_t>(minTemp);
        rec.ComputerType = static_cast<std::uint16_t>(type);
        rec.Profile = {0};
        TDiveBuffer& b = *buffer;
        b.StartTension.fill(0.75);
        b.StartSkinTemp = 33.0;
        b.AirTemp = 20.0;
        b.LastSample = static_cast<std::uint16_t>(samples.size() - 1);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            TSample& t = b.Samples[i];
            const S& s = samples[i];
            t.DepthWord = depthWord(s.depth, s.flags);
            t.ClassWord = static_cast<std::uint16_t>(s.a << 6 | s.c << 3 | s.b);
            t.OxygenFraction = s.o2;
            t.OxygenPressure = s.o2Pressure;
        }
    }

    const TSample& at(int i) const { return buffer->Samples[std::size_t(i)]; }
};

// n samples at one depth, then the surface.
inline std::vector<S> constant(double depth, int n, S like = {})
{
    like.depth = depth;
    std::vector<S> v(std::size_t(n), like);
    v.push_back(S{});
    return v;
}

// Resets the model for the dive and replays it whole as the idle replay does; the number
// of steps.
inline int replayAll(TReplayModel& m, Dive& d)
{
    ReplayIndex = -1;
    if (!m.ResetModel(*d.buffer, &d.rec, nullptr))
        return -1;
    int steps = 0;
    while (AdvanceReplay(m) == TReplayAdvance::Stepped)
        ++steps;
    return steps;
}

} // namespace replay
