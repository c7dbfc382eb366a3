#include "kovenwin/share/ExampleLogbook.h"

#include "kovenwin/core/DiveCollection.h"
#include "platform/base/DayCalendar.h"

#include <algorithm>
#include <cmath>

namespace {

struct ExampleDive {
    int day, month, year;
    int startMinutes;
    const char* location;  // Windows-1252
    const char* site;
    int altitudeClass;
    int intervalMinutes;   // 32767: none
    int weather, suit;
    int airTempCentiC;
    int tankCentiLitres;
    int maxDepthCm;
    int minutes;
    int minTempCentiC;
    int airUsedCentiBar;
    unsigned diveType;
    unsigned activity;
    const char* other;
    const char* buddy;
    const char* remarks;
    unsigned computerType;  // 0: typed in
    unsigned alarms;
    bool decoStop;
};

constexpr int kNone = 32767;

const ExampleDive kDives[] = {
    {18, 5, 2019, 10 * 60 + 15, "Z\xFCrichsee", "Mythenquai", 1, kNone, 1, 4, 1900, 1200, 1650, 42, 1200, 12000,
     0x0040, 0x0003, "", "Anna, Beat", "Sicht 4 m, viele Barsche.", 0x44, 0, false},
    {18, 5, 2019, 14 * 60 + 5, "Z\xFCrichsee", "Rote Fabrik", 1, 130, 1, 4, 2100, 1200, 1210, 38, 1300, 9000,
     0x0040, 0x0011, "", "Anna", "Zweiter Tauchgang des Tages.", 0x44, 0x01, false},
    {7, 9, 2020, 9 * 60 + 30, "Walensee", "Mols", 1, kNone, 2, 5, 1700, 1500, 3120, 47, 800, 15000,
     0x0068, 0x0004, "", "Beat, Claudia", "Tiefer Tauchgang mit Dekostopp auf 3 m.", 0x44, 0x08, true},
    {12, 6, 2021, 11 * 60, "Elba", "Scoglio dello Sparviero", 0, kNone, 1, 3, 2600, 1500, 2480, 51, 1700, 14000,
     0x0194, 0x0101, "Wrack Elviscot", "Claudia", "Nitrox 32, Wrack auf 24 m.", 0xF4, 0, false},
    {13, 6, 2021, 15 * 60 + 40, "Elba", "Capo di Sant'Andrea", 0, 95, 1, 3, 2700, 1500, 1840, 55, 1900, 11000,
     0x0194, 0x0800, "", "Claudia, Dario", "Seegraswiese, Oktopus\r\nFotos mit Blitz.", 0xF4, 0, false},
    {3, 2, 2022, 13 * 60 + 10, "Lago Maggiore", "Punta Santa Maria", 2, kNone, 6, 6, -250, 1000, 2200, 33, 450, kNone,
     0x0050, 0x0040, "Eistauchen", "Beat", "Trockenanzug, 4 \xB0" "C.", 0, 0, false},
};

// The raw profile of a dive computer, as the computer stores it: the head byte (the air
// temperature x 4), eight header words (the compartment tensions at the start, x 4096 bar),
// for the nitrox types the gas word, then the rest of the computer's start state (micro-
// bubble level and value, skin temperature and cold class; the nitrox types add the oxygen
// dose and the gas code with the oxygen limit) and a group of three 20-second depth words
// and a class byte for each minute.
std::vector<std::uint8_t> rawProfile(const ExampleDive& d, bool nitrox)
{
    std::vector<std::uint8_t> p;
    p.push_back(static_cast<std::uint8_t>(std::clamp(d.airTempCentiC / 25, 0, 255)));
    // Surface tensions of nitrogen, higher after an earlier dive in the slow compartments.
    const bool repetitive = d.intervalMinutes != kNone;
    for (int i = 0; i < 8; ++i) {
        const unsigned word = 3072u + (repetitive ? 150u + static_cast<unsigned>(i) * 90u : 0u);
        p.push_back(static_cast<std::uint8_t>(word & 0xFF));
        p.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    // No micro-bubbles, skin at 37 degrees (37 x 64 = 0x940), cold class 0.
    for (std::uint8_t b : {0, 0, 0, 0x40, 0x90})
        p.push_back(b);
    if (nitrox) {
        p.push_back(0);     // no oxygen dose yet
        p.push_back(0x46);  // gas code 6 (32 % oxygen), oxygen limit step 4 (1.40 bar)
    }
    const double bottom = d.maxDepthCm / 100.0;
    const double total = d.minutes;
    for (int minute = 0; minute < d.minutes; ++minute) {
        for (int third = 0; third < 3; ++third) {
            const double t = minute + (third + 1) / 3.0;
            double depth;
            unsigned flags = 0;
            if (t < 3) {
                depth = bottom * t / 3;
            } else if (t < total * 0.5) {
                depth = bottom - 0.8 * (1 + std::sin(t * 0.7));
            } else if (t < total - 5) {
                const double f = (t - total * 0.5) / (total * 0.5 - 5);
                depth = bottom - (bottom - 5) * f;
            } else if (t < total - 1) {
                depth = d.decoStop ? 3.0 : 5.0;
                if (d.decoStop)
                    flags = 0x01;
            } else {
                depth = 5.0 * (total - t);
            }
            const unsigned units = static_cast<unsigned>(std::clamp(depth, 0.0, 159.0) * 6.4 + 0.5);
            p.push_back(static_cast<std::uint8_t>(units >> 2));
            p.push_back(static_cast<std::uint8_t>(((units & 3) << 6) | (flags & 0x3F)));
        }
        // Level byte: a work level in bits 4-6 while at the bottom.
        p.push_back(static_cast<std::uint8_t>(minute > 2 && minute < d.minutes / 2 ? 0x20 : 0x00));
    }
    return p;
}

} // namespace

std::unique_ptr<TDiveCollection> MakeExampleLogbook()
{
    auto book = std::make_unique<TDiveCollection>();
    book->Identity = 0x00047A11;
    std::int32_t stamp = 40000000;
    for (const ExampleDive& e : kDives) {
        auto d = std::make_unique<TDiveRec>();
        d->Date = static_cast<std::int32_t>(platform::dayNumberOf(e.year, e.month, e.day));
        d->Time = static_cast<std::int16_t>(e.startMinutes);
        d->Location.set(e.location);
        d->Site.set(e.site);
        d->AltitudeClass = static_cast<std::uint8_t>(e.altitudeClass);
        d->Interval = static_cast<std::int16_t>(e.intervalMinutes);
        d->Weather = static_cast<std::uint8_t>(e.weather);
        d->AirTemp = static_cast<std::int16_t>(e.airTempCentiC);
        d->Suit = static_cast<std::uint8_t>(e.suit);
        d->TankVolume = static_cast<std::int16_t>(e.tankCentiLitres);
        d->MaxDepth = static_cast<std::int16_t>(e.maxDepthCm);
        d->DiveTime = static_cast<std::int16_t>(e.minutes);
        d->MinTemp = static_cast<std::int16_t>(e.minTempCentiC);
        d->AirUsed = static_cast<std::int16_t>(e.airUsedCentiBar);
        d->DiveType = static_cast<std::uint16_t>(e.diveType);
        d->Activity = static_cast<std::uint16_t>(e.activity);
        d->OtherActivity.set(e.other);
        d->Buddy.set(e.buddy);
        d->Remarks.set(e.remarks);
        d->Alarms = static_cast<std::uint16_t>(e.alarms);
        if (e.computerType != 0) {
            stamp += 7 * 24 * 3600 * 2 + e.startMinutes * 120;
            d->Stamp = stamp;
            d->ComputerType = static_cast<std::uint16_t>(e.computerType);
            d->DiveType |= e.intervalMinutes == kNone ? 0x01 : 0x02;
            d->Profile = rawProfile(e, (e.computerType & 0xF0) == 0xF0);
        }
        book->Add(std::move(d));
    }
    book->SortByDate();
    book->Renumber(101);
    return book;
}

bool WriteExampleLogbook(const std::string& path, std::string* error)
{
    return MakeExampleLogbook()->SaveToFile(path, nullptr, true, error);
}
