#pragma once
// The planner and the comparison opened as the test driver opens a dialog, over a private
// INI profile, an empty logbook and the run's planner state as at program start.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/tools/Deco92.h"
#include "mavix/tools/ProfileClipboard.h"
#include "mavix/tools/dialogs/Deco92Dlg.h"
#include "mavix/tools/dialogs/NoDecoCompareDlg.h"
#include "platform/base/IniProfile.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

// What to type into the planner before "&Calculer"; nullptr leaves a field as it is.
struct PlanInput {
    const char* depth = nullptr;
    const char* bottomTime = nullptr;
    int mountain = 0;
    bool repetitive = false;
    const char* group = nullptr;
    const char* interval = nullptr;
    const char* airUse = nullptr;
    const char* cylinder = nullptr;
    const char* pressure = nullptr;
};

class Deco92Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setCurrentProfile(dir.filePath("Mavix.ini").toStdString());
        theSettings = CAppSettings();
        DiveVocabulary::LoadStrings();
        theLogbook.Reset();
        theProfileClipboard = CProfileClipboard();
        theDeco92Plan = Deco92Plan();
        theDeco92FirstUse = 1;
        std::fill(std::begin(CNoDecoCompareDlg::s_shown), std::end(CNoDecoCompareDlg::s_shown), 1);
    }
    void TearDown() override
    {
        driver.reset();
        planner.reset();
        theLogbook.Reset();
        theProfileClipboard = CProfileClipboard();
        platform::setCurrentProfile("");
    }

    // The planner, opened (shown, not modal) as the driver opens a dialog.
    CDeco92Dlg& Open()
    {
        driver.reset();
        planner = std::make_unique<CDeco92Dlg>();
        driver = std::make_unique<platform::DialogDriver>(*planner);
        Pump();
        return *planner;
    }
    platform::DialogDriver& Driver() { return *driver; }

    // Types the input and presses "&Calculer". The switch of a repetitive dive reads the
    // fields when it is clicked, so they are typed first.
    void Calculate(const PlanInput& in)
    {
        platform::DialogDriver& d = Driver();
        auto type = [&](int id, const char* text) {
            if (text)
                d.setText(id, text);
        };
        type(CDeco92Dlg::kIdAirUse, in.airUse);
        type(CDeco92Dlg::kIdCylinder, in.cylinder);
        type(CDeco92Dlg::kIdPressure, in.pressure);
        type(CDeco92Dlg::kIdDepth, in.depth);
        type(CDeco92Dlg::kIdBottomTime, in.bottomTime);
        d.click(in.mountain ? CDeco92Dlg::kIdMountain : CDeco92Dlg::kIdSeaLevel);
        if (d.isChecked(CDeco92Dlg::kIdRepetitive) != in.repetitive)
            d.click(CDeco92Dlg::kIdRepetitive);
        type(CDeco92Dlg::kIdGroup, in.group);
        type(CDeco92Dlg::kIdInterval, in.interval);
        d.click(CDeco92Dlg::kIdCalculate);
        Pump();
    }

    static void Pump()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    static std::string ShotPath(const char* name)
    {
        QDir shots(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
        shots.mkpath(QStringLiteral("."));
        return shots.filePath(QString::fromLatin1(name)).toStdString();
    }

    QTemporaryDir dir;
    std::unique_ptr<CDeco92Dlg> planner;
    std::unique_ptr<platform::DialogDriver> driver;
};
