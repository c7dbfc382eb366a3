// How the statistics keep up with a full logbook of 32767 dives with profiles.
//
// One figure, a ratio to the plain load of the same logbook measured in this run: every
// gathering of a statistics session, as the windows ask for them - the four charts that
// gather when the launcher opens (dives and air consumption per year and per month), each
// other chart shown once, and the four value-kind charts (activity included) switched
// through depth, duration and air consumption. Goal: at most 0.5.
//
// The dives span forty years up to today, with every water category, suits, weathers,
// activity flags and texts, and consumptions computed from their profiles by the load.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/stats/StatAirCharts.h"
#include "mavix/stats/StatCountCharts.h"
#include "mavix/stats/StatValueCharts.h"
#include "platform/base/LeArchive.h"

#include "BenchSupport.h"
#include "FullLogbook.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kRepeats = 3;

DiveRecord MakeDive(int i, std::uint32_t firstDay)
{
    static const char* const kTexts[] = {"Wrack, Riff", "Solo", "Grotte & Nuit", "",
                                         "Photo+Check;Courant", "Ch.d\x82" "co, Lac"};
    static const char* const kModels[] = {"Semi 7mm", "Etanche Trilam", "Shorty 3mm",
                                          "Humide 5mm", "Etanche N\x82opr\x8Ane"};
    static const std::uint16_t kWater[] = {0x40, 0x80, 0xC0, 0x00};
    DiveRecord r;
    CLogbook::InitDive(r);
    r.date = firstDay + static_cast<std::uint32_t>(static_cast<long long>(i) * 40 * 365 /
                                                   CLogbook::kMaxDives);
    r.startTime = static_cast<std::int16_t>(480 + (i % 3) * 180);
    r.diveNumber = static_cast<std::int16_t>(i + 1);
    r.diveTypeBits = static_cast<std::uint16_t>(kWater[i % 4] | (i % 2 ? 0x04 : 0x08) |
                                                (i % 7 == 0 ? 0x100 : 0) | (i % 3 ? 0x10 : 0x20));
    r.surfaceInterval = i % 3 == 0 ? DiveRecord::kEmpty : std::int16_t(60 + i % 300);
    r.suit = static_cast<std::uint8_t>(i % 7);
    r.weather = static_cast<std::uint8_t>((i / 3) % 7);
    r.activityBits = static_cast<std::uint16_t>((1u << (i % 12)) | (i % 5 == 0 ? 0x10 : 0));
    CopyText(r.activityText, sizeof r.activityText, kTexts[i % 6]);
    CopyText(r.suitModel, sizeof r.suitModel, kModels[i % 5]);
    r.maxDepth = static_cast<std::int16_t>(800 + (i * 37) % 5200);
    r.diveTime = static_cast<std::int16_t>(20 + (i * 13) % 70);
    r.waterTemperature = static_cast<std::int16_t>(-100 + (i * 37) % 2800);
    r.tankVolume = 1200;
    r.pressureUsed = static_cast<std::int16_t>(12000 + (i * 11) % 6000);
    r.computerType = 68;
    r.rawLength = 17 + DiveRecord::kRawDataSize;
    r.rawLayout = DiveRecord::kLayoutPlain;
    for (int b = 0; b < DiveRecord::kRawDataSize; ++b)
        r.rawData[b] = static_cast<std::uint8_t>((b * 7 + i) & 0x7F);
    return r;
}

double Best(const std::function<void()>& work) { return BestOf(kRepeats, work); }

// The gatherings of one session; returns how many there were.
int Session()
{
    int gatherings = 0;
    // The launcher's constructor: these gather once.
    auto years = std::make_unique<CStatYearChart>();
    auto months = std::make_unique<CStatMonthChart>();
    auto airYears = std::make_unique<CStatAirYearChart>();
    auto airMonths = std::make_unique<CStatAirMonthChart>();
    gatherings += 4;
    // Each band chart shown once.
    for (auto band : {CStatBandChart::Band::Depth, CStatBandChart::Band::Duration,
                      CStatBandChart::Band::Temperature}) {
        CStatBandChart chart(band);
        chart.Collect();
        ++gatherings;
    }
    // Each value-kind chart shown once, then switched through kinds 2-4.
    CStatSuitChart suits;
    CStatWeatherChart weather;
    CStatDiveTypeChart types;
    CStatActivityChart activities;
    for (CStatValueChart* chart : std::initializer_list<CStatValueChart*>{&suits, &weather, &types, &activities}) {
        chart->Collect();
        ++gatherings;
        for (int kind : {CStatAccumulator::kDepth, CStatAccumulator::kDuration, CStatAccumulator::kAir}) {
            chart->CollectKind(kind);
            ++gatherings;
        }
    }
    return gatherings;
}

} // namespace

int main()
{
    DiveVocabulary::LoadStrings();
    theSettings.m_metric = 1;
    int day = 0;
    int month = 0;
    int year = 0;
    theDateUtil.GetToday(&day, &month, &year);
    const std::uint32_t firstDay = theDateUtil.ToDayNumber(day, month, year - 40) + 1;
    const std::string bytes =
        LogbookBytes(CLogbook::kMaxDives, [firstDay](int i) { return MakeDive(i, firstDay); });

    const double load = Best([&] {
        platform::LeReader ar(std::string(), bytes);
        if (!theLogbook.Load(ar)) {
            std::printf("load failed: %s\n", theLogbook.RecordedMessages().lastMessage.c_str());
            std::exit(1);
        }
    });
    int withConsumption = 0;
    for (int i = 0; i < theLogbook.m_diveCount; ++i)
        if (theLogbook.m_dives[std::size_t(i)].airConsumption != 0.0f)
            ++withConsumption;

    int gatherings = 0;
    const double session = Best([&] { gatherings = Session(); });

    std::printf("Statistics over %d dives (%d with an air consumption)\n", theLogbook.m_diveCount,
                withConsumption);
    Line("load of the logbook", load, 0.0);
    Line("a session of " + std::to_string(gatherings) + " gatherings", session, load);
    std::printf("ratio %.2f (goal: at most 0.50)\n", session / load);
    return 0;
}
