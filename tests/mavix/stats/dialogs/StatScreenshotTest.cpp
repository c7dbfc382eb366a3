// Images of the statistics windows over a fixture logbook, for a person to look at
// (build/screenshots/stat-<template>.png).
#include "tests/mavix/stats/StatFixture.h"

#include "mavix/stats/dialogs/StatisticDlg.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QDir>
#include <QPainter>

using namespace stattest;

namespace {

// SUITE_BIN_DIR has to be a string literal, since it is joined to the text after it at compile
// time. Making the path "." creates the directory itself and does no harm when it exists.
std::string shotPath(const std::string& name)
{
    QDir dir(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(QString::fromStdString(name)).toStdString();
}

class StatScreenshots : public StatTest {};

} // namespace

TEST_F(StatScreenshots, EveryChart)
{
    std::vector<DiveRecord> dives;
    // The steps differ from field to field so that the charts get varied bars. Days stay in 1 to
    // 28, valid in any month, and years run from 2016 to 2016 + 59 / 8 = 2023.
    for (int i = 0; i < 60; ++i) {
        DiveRecord d = Dive(Day(1 + i % 28, 1 + (i * 5) % 12, 2016 + i / 8), i % 3 == 0 ? kFresh : kSea);
        d.maxDepth = static_cast<std::int16_t>(800 + (i * 397) % 5200);
        d.diveTime = static_cast<std::int16_t>(15 + (i * 7) % 70);
        d.waterTemperature = static_cast<std::int16_t>(400 + (i * 211) % 2400);
        d.suit = static_cast<std::uint8_t>(1 + i % 6);
        d.weather = static_cast<std::uint8_t>(1 + (i / 2) % 6);
        d.activityBits = static_cast<std::uint16_t>(1u << (i % 12));
        d.airConsumption = 12.0f + float((i * 13) % 17);
        SetText(d.suitModel, sizeof d.suitModel, i % 2 ? "Bare 7mm" : "Aqualung Solafx");
        dives.push_back(d);
    }
    Fill(dives);
    for (int choice = 0; choice < CStatisticDlg::kCharts; ++choice) {
        theStatChartChoice = choice;
        CStatisticDlg dlg;
        platform::DialogDriver drv(dlg);
        platform::Dialog* w = dlg.Chart(choice).Window();
        // The window is dereferenced just below, so a null one has to end the test here.
        ASSERT_NE(w, nullptr);
        platform::DialogDriver chart(*w);
        EXPECT_TRUE(chart.saveImage(shotPath("stat-" + std::to_string(w->templateId()) + ".png")));
        if (choice == 0) {
            // The launcher with the chart beside it, as they stand on the screen.
            const QImage launcher = drv.grab();
            const QImage beside = chart.grab();
            const QRect a(dlg.corner(), launcher.size());
            const QRect b(w->corner(), beside.size());
            // Both corners are taken in one coordinate system, and subtracting the corner of the
            // union moves the picture to the origin. With corners (100, 50) and (500, 80), the
            // launcher lands at (0, 0) and the chart at (400, 30).
            const QRect all = a.united(b);
            QImage screen(all.size(), QImage::Format_RGB32);
            // A new QImage holds undefined pixels, and the two windows need not cover the whole
            // union.
            screen.fill(QColor(0, 100, 130));
            QPainter p(&screen);
            p.drawImage(a.topLeft() - all.topLeft(), launcher);
            p.drawImage(b.topLeft() - all.topLeft(), beside);
            p.end();
            EXPECT_TRUE(screen.save(QString::fromStdString(shotPath("stat-161.png"))));
        }
    }
}
