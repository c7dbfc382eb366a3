#pragma once
// KOVENWIN dives with raw profiles, for tests, screenshots and benchmarks: the profile laid
// out byte by byte as the dive computer sends it (air temperature, start tensions, start
// micro-bubbles and skin temperature, the gas bytes of the nitrox and oxygen models, then
// one row a minute of three big-endian depth words and a class byte), from a plan of
// waypoints, without the program's decoder.

#include "kovenwin/core/DiveRec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace kvprofile {

// A point of the plan: minutes from the start and depth pressure in bar of water.
struct Waypoint {
    double minutes;
    double bar;
};

enum class Gas { Air, Nitrox32, Scr };

struct Plan {
    std::vector<Waypoint> points;
    Gas gas = Gas::Air;
    int workClass = 2;          // during the first half of the dive
    unsigned flags = 0;         // warning flags of every depth word below 0.3 bar
    int coldSteps = 1;          // rows after which the cold class rises once
    double airTemp = 22.0;      // degrees
    double skinTemp = 33.0;
    double startTension = 0.7;  // bar, every compartment

    double depthAt(double t) const
    {
        if (points.empty() || t <= points.front().minutes)
            return points.empty() ? 0 : points.front().bar;
        for (std::size_t i = 1; i < points.size(); ++i)
            if (t <= points[i].minutes) {
                const Waypoint& a = points[i - 1];
                const Waypoint& b = points[i];
                return a.bar + (b.bar - a.bar) * (t - a.minutes) / std::max(b.minutes - a.minutes, 1e-9);
            }
        return points.back().bar;
    }
    double minutes() const { return points.empty() ? 0 : points.back().minutes; }
};

inline std::uint16_t depthWord(double bar, unsigned flags)
{
    const auto units = static_cast<unsigned>(std::clamp(bar, 0.0, 15.9) * 64 + 0.5);
    return static_cast<std::uint16_t>(units << 6 | (flags & 0x3F));
}

inline std::vector<std::uint8_t> rawProfile(const Plan& plan)
{
    std::vector<std::uint8_t> b;
    b.push_back(static_cast<std::uint8_t>(plan.airTemp * 4));
    const auto tension = static_cast<unsigned>(plan.startTension * 4096);
    for (int i = 0; i < 8; ++i) {
        b.push_back(static_cast<std::uint8_t>(tension));
        b.push_back(static_cast<std::uint8_t>(tension >> 8));
    }
    const auto skin = static_cast<unsigned>(plan.skinTemp * 64);
    b.push_back(0);                                       // bubble level 0
    b.push_back(0);                                       // its high nibble, bubbles' high nibble
    b.push_back(0);                                       // bubbles 0
    b.push_back(static_cast<std::uint8_t>(skin));
    b.push_back(static_cast<std::uint8_t>((skin >> 8) << 4));  // cold class 0
    if (plan.gas == Gas::Nitrox32) {
        b.push_back(0);                                   // oxygen dose x 2
        b.push_back(static_cast<std::uint8_t>(2 << 4 | 6));  // limit 1.30 bar, 32 %
    } else if (plan.gas == Gas::Scr) {
        b.push_back(0);
        b.push_back(40);                                  // 40 % oxygen
        b.push_back(static_cast<std::uint8_t>(4 << 4 | 4));  // SCR, limit 1.40 bar
    }
    const int rows = static_cast<int>(std::ceil(plan.minutes()));
    for (int m = 0; m < rows; ++m) {
        for (int k = 1; k <= 3; ++k) {
            const double d = plan.depthAt(m + k / 3.0);
            const std::uint16_t w = depthWord(d, d >= 0.3 ? plan.flags : 0);
            b.push_back(static_cast<std::uint8_t>(w >> 8));
            b.push_back(static_cast<std::uint8_t>(w));
        }
        std::uint8_t x = static_cast<std::uint8_t>((m < rows / 2 ? plan.workClass : 1) << 4 | (m >= rows / 2 ? 1 : 0));
        if (plan.coldSteps > 0 && m > 0 && m % 20 == 0 && m / 20 <= plan.coldSteps)
            x |= 0x08;  // one cold class more
        b.push_back(x);
        if (plan.gas == Gas::Scr)
            b.push_back(static_cast<std::uint8_t>(m < rows / 2 ? 40 : 36));
    }
    return b;
}

// A dive of the plan: computer type, date, time, depth and duration as a computer dive.
inline std::unique_ptr<TDiveRec> dive(const Plan& plan, int number = 1)
{
    auto d = std::make_unique<TDiveRec>();
    d->Number = static_cast<std::int16_t>(number);
    d->Date = 153000 + number;
    d->Time = 600;
    d->Stamp = 100000 + number;
    d->AltitudeClass = 1;
    d->Interval = TDiveRec::kEmpty;
    d->AirTemp = static_cast<std::int16_t>(plan.airTemp * 100);
    d->TankVolume = 1200;
    d->AirUsed = 14000;
    d->MinTemp = 1400;
    d->DiveTime = static_cast<std::int16_t>(plan.minutes());
    double deepest = 0;
    for (const Waypoint& p : plan.points)
        deepest = std::max(deepest, p.bar);
    d->MaxDepth = static_cast<std::int16_t>(deepest * 1000);
    d->ComputerType = plan.gas == Gas::Air ? 0x44 : plan.gas == Gas::Nitrox32 ? 0xF4 : 0xA4;
    d->DiveType = static_cast<std::uint16_t>(0x01 | (plan.gas == Gas::Nitrox32 ? 0x100 : 0) |
                                             (plan.gas == Gas::Scr ? 0x200 : 0));
    d->Location.set("Walensee");
    d->Site.set("Mols");
    d->Profile = rawProfile(plan);
    return d;
}

// A decompression dive: down to 36 m, 30 minutes there, up to a stop at 3 m, out.
inline Plan decoPlan()
{
    return Plan{{{0, 0}, {3, 3.6}, {33, 3.6}, {37, 0.3}, {62, 0.3}, {63, 0}}};
}

// A dive of about 660 samples with long stops.
inline Plan longPlan()
{
    return Plan{{{0, 0}, {4, 4.5}, {44, 4.5}, {50, 0.9}, {80, 0.9}, {85, 0.6}, {130, 0.6}, {135, 0.3}, {219, 0.3}, {219.9, 0}}};
}

} // namespace kvprofile
