// Images of the lists, the monthly behaviour and the forecast for a person to look at,
// written beside the test programs (build/screenshots/dlg-<template>.png).
#include "tests/mavix/stats/CountFixture.h"

#include "mavix/stats/dialogs/ForecastDlg.h"
#include "mavix/stats/dialogs/FrequencyStatDlgs.h"
#include "mavix/stats/dialogs/MonthStatDlg.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QDir>

namespace {

using counttest::CountTest;
using counttest::DayOf;
using counttest::Dive;
using counttest::kFresh;
using counttest::kSea;

// The folder lies beside the one compiled in as SUITE_BIN_DIR. mkpath also succeeds when the
// folder already exists, so the call can be repeated for each image.
std::string ShotPath(const char* name)
{
    QDir dir(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

class CountScreenshots : public CountTest {
protected:
    void SetUp() override
    {
        CountTest::SetUp();
        Today(20, 9, 2024);
        struct Spot {
            const char* place;
            const char* site;
            unsigned water;
        } const spots[] = {
            {"Marseille", "Planier", kSea},  {"Marseille", "Riou", kSea},
            {"Cassis", "Figuier", kSea},     {"Annecy", "Roseli\xE8re", kFresh},
            {"Annecy", "Talloires", kFresh}, {"Le Bourget", "Tresserve", kFresh},
            {"Hyp\xE9rion", "Bassin", 0},
        };
        // The entries mix "&", a comma, "+" and ";" between names, and repeat names such as Marc
        // alone and in company.
        const char* const partners[] = {"Anne & Marc", "Marc", "Paul, Anne", "J\x81rgen + Marc",
                                        "Anne", "\x8Elise; Paul", "Marc & Zo\x82"};
        std::vector<DiveRecord> dives;
        int n = 0;
        // The limit on k is worked out again on each pass. With month * year % 4 equal to 0, 1, 2
        // or 3 a month gets 4, 3, 2 or 1 dives: March 2019 gives 6057 % 4 = 1, so three dives, on
        // the 2nd, 8th and 14th. The last year stops in August, before the day set above.
        for (int year = 2019; year <= 2024; ++year)
            for (int month = 3; month <= 11; ++month)
                for (int k = 0; k < 1 + (month * year + k) % 4 && (year < 2024 || month <= 8); ++k) {
                    // A step of 3 through seven spots reaches them all before one repeats, as 3
                    // and 7 share no factor.
                    const Spot& s = spots[(n * 3 + month) % 7];
                    dives.push_back(Dive(DayOf(2 + 6 * k, month, year), s.place, s.site,
                                         partners[n % 7], s.water));
                    ++n;
                }
        Fill(dives);
    }
};

// Only the saving is checked, not the look: a changed layout still passes and has to be seen in
// the images. Each dialog has its own block, so it is gone before the next one is built.
TEST_F(CountScreenshots, ListsMonthsAndForecast)
{
    {
        CPartnerStatDlg dlg;
        platform::DialogDriver drv(dlg);
        drv.clickColumn(1112, 1);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-192.png")));
    }
    {
        CSiteStatDlg dlg;
        platform::DialogDriver drv(dlg);
        drv.click(1026);
        drv.step(1417, -1);
        drv.choose(1112, 1);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-191.png")));
    }
    {
        CMonthStatDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-204.png")));
    }
    {
        // Declared before the dialog, so that it outlives it and can still be asked at the end for
        // prompts that were not expected.
        platform::UiScript script;
        CForecastDlg dlg;
        platform::DialogDriver drv(dlg);
        drv.click(1177);
        drv.click(1178);
        drv.setText(1173, "400");
        drv.click(1175);
        drv.click(1177);
        drv.click(1178);
        drv.setText(1173, "500");
        drv.click(1177);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-157.png")));
        EXPECT_TRUE(script.unexpected().empty());
    }
}

} // namespace
