// Images of the dialogs for a person to look at, written beside the test programs
// (build/screenshots/dlg-<template>.png).
#include "DiveDlgFixture.h"

#include "mavix/core/ComputerTypes.h"
#include "mavix/ui/AlarmDlg.h"
#include "mavix/ui/NewDiveDlg.h"
#include "mavix/ui/OptionsDlg.h"
#include "mavix/ui/ColorDlgs.h"
#include "mavix/ui/ComputerTypesDlg.h"
#include "platform/ui/TestDriver.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds the dialogs with prepared data and saves a picture of each through
// DialogDriver::saveImage, with shotPath() supplying the target path. The picture tests check that
// saving succeeds, not what the picture shows. Dialogs take their content from the shared
// theComputerTypes, theLogbook and theSettings or from their own members, so these are set before
// the driver is made. One test saves nothing and inspects the labels instead.
std::string shotPath(const char* name)
{
    // SUITE_BIN_DIR must be a string literal, as it is joined to the rest at compile time.
    // mkpath(".") then creates the folder with any missing parents and does no harm if it exists.
    QDir dir(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

} // namespace

TEST(Screenshots, ComputerTypeDialogs)
{
    // Starts from a fresh list, so the pictures do not depend on what an earlier test left in the
    // global.
    theComputerTypes = CComputerTypes();
    {
        CComputerTypesDlg dlg;
        platform::DialogDriver drv(dlg);
        drv.choose(1039, 7);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-209.png")));
    }
    {
        CComputerTypeDlg dlg;
        // Find() turns the type number 244 into the position that GetEntry() expects, and the
        // entry is copied into the dialog before the driver is made.
        theComputerTypes.GetEntry(theComputerTypes.Find(244), dlg.m_entry);
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-210.png")));
    }
    {
        CComputerTreeDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-200.png")));
    }
}

// A label shows its '&' as a mnemonic only with a buddy; without one the '&' is drawn.
TEST(Screenshots, LabelMnemonicsAreNotDrawnAsAmpersands)
{
    auto check = [](platform::Dialog& dlg) {
        for (const QLabel* label : dlg.findChildren<QLabel*>()) {
            const QString text = label->text();
            // Qt draws "&&" as one plain ampersand, so a text containing it is skipped as a whole,
            // even if it has a single '&' too.
            if (text.contains(QLatin1Char('&')) && !text.contains(QLatin1String("&&"))) {
                EXPECT_NE(label->buddy(), nullptr)
                    << dlg.windowTitle().toStdString() << ": " << text.toStdString();
            }
        }
    };
    CProfileColorDlg d133;
    CTableColorDlg d135;
    CStatColorDlg d137;
    CComputerTypesDlg d209;
    CComputerTypeDlg d210;
    CComputerTreeDlg d200;
    CDiveEditDlg d139;
    CAlarmDlg d213;
    CNewDiveDlg d215;
    COptionsDlg d205;
    // The list type is spelled out because the pointers have different classes and a bare brace
    // list could not settle on a common one.
    for (platform::Dialog* dlg : std::initializer_list<platform::Dialog*>{
             &d133, &d135, &d137, &d209, &d210, &d200, &d139, &d213, &d215, &d205})
        check(*dlg);
}

TEST(Screenshots, ColourDialogs)
{
    {
        CProfileColorDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-133.png")));
    }
    {
        CTableColorDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-135.png")));
    }
    {
        CStatColorDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-137.png")));
    }
}

TEST_F(DiveDlgTest, ScreenshotsOfTheDiveDialogs)
{
    DiveRecord first = HandDive(1, 5);
    DiveRecord second = HandDive(2, 6, "Cassis", "Figuier");
    // sizeof works here because partners is an array inside the record; it passes the field's full
    // size as the limit.
    CopyText(second.partners, sizeof second.partners, "Paul, Anna");
    CopyText(second.activityText, sizeof second.activityText, "Pl. solo, Epave");
    second.activityBits = 0x0011;   // leisure, night
    second.diveTypeBits = 0x0094;   // no deco, single ascent, sea water
    second.altitudeClass = 1;
    Fill({first, second, ComputerDive(3, 7)});
    // Fetches the dive from the logbook by number, so Fill() must have run first.
    auto shoot = [](int dive, const char* name) {
        CDiveEditDlg dlg;
        DiveRecord rec;
        theLogbook.GetDive(rec, dive);
        dlg.SetRecord(rec, dive);
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath(name)));
    };
    shoot(2, "dlg-139.png");
    shoot(3, "dlg-139-locked.png");
    // Set after the first two pictures, since it is global and affects the dialogs built later.
    // Dive 2 is taken again, so its two pictures differ by this setting alone.
    theSettings.m_advanced = 1;
    shoot(2, "dlg-139-advanced.png");
    {
        CAlarmDlg dlg;
        dlg.m_alarms = 0x0009;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-213.png")));
    }
    {
        // The settings go in before the dialog is built. 1500 is the stored form of a volume of
        // 15.
        theSettings.m_defaultUse = 1;
        theSettings.m_defaultTankVolume = 1500;
        theSettings.m_defaultWeights = 600;
        theSettings.m_defaultSuitType = 4;
        CNewDiveDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-215.png")));
    }
    {
        theSettings.m_browser = "/usr/bin/firefox";
        theSettings.m_comPort = 2;
        COptionsDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-205.png")));
    }
}
