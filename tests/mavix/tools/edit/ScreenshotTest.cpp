// Images of the dialogs of the dive tools over the example logbook, for a person to look
// at, written beside the test programs (build/screenshots/dlg-<template>.png).

#include "tests/mavix/tools/ToolsFixture.h"

#include "mavix/share/ExampleLogbook.h"
#include "mavix/tools/dialogs/DiveRangeDlg.h"
#include "mavix/tools/dialogs/ExcelExportDlg.h"
#include "mavix/tools/dialogs/FillDivesDlg.h"
#include "mavix/tools/dialogs/SearchDiveDlg.h"
#include "mavix/tools/dialogs/SearchReplaceDlg.h"
#include "mavix/tools/dialogs/SelectionDlg.h"
#include "mavix/tools/dialogs/TableViewDlg.h"

#include <QDir>
#include <QLabel>

namespace {

using platform::DialogDriver;

// Opens the dive tool dialogs over a sample logbook, brings some of them to a filled state with
// scripted clicks and typed text, and saves their pictures under fixed names. SetUp must run
// first, because the dialogs and their ranges draw on the global theLogbook. Each dialog lives in
// its own block with its driver, so both are gone before the next one is built. A picture is
// checked only for having been saved; a second test builds the dialogs without a driver and looks
// at their label texts.
std::string ShotPath(const char* name)
{
    QDir dir(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

class ScreenshotTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no picture is taken
        // without the example logbook.
        ASSERT_TRUE(WriteExampleLogbook(Path("Exemple.log"), &error)) << error;
        // The current dive is counted from 1, so this is m_dives[2].
        theLogbook.m_currentDive = 3;
    }
};

TEST_F(ScreenshotTest, DialogsOfTheDiveTools)
{
    {
        CFillDivesDlg dlg;
        DialogDriver drv(dlg);
        drv.setText(1413, "5");
        drv.setText(1414, "6");
        drv.enter(1044, "Port-Cros");
        drv.choose(1051, 4);
        drv.click(1033);
        drv.click(1077);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-202.png")));
    }
    {
        CSearchReplaceDlg dlg;
        DialogDriver drv(dlg);
        drv.click(1026);
        drv.setText(1388, "Marc");
        drv.setText(1391, "Marc-Antoine");
        drv.click(1386);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-195.png")));
    }
    {
        CDiveRangeDlg dlg;
        // GetDiveNumber turns a position, 1 to m_diveCount, into the number the dive carries, so
        // the range spans the logbook however it is numbered.
        dlg.m_first = theLogbook.GetDiveNumber(1);
        dlg.m_last = theLogbook.GetDiveNumber(theLogbook.m_diveCount);
        DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-196.png")));
    }
    {
        CSelectionDlg dlg;
        DialogDriver drv(dlg);
        drv.choose(1049, 1);
        drv.setText(1161, "20");
        drv.click(1157);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-155.png")));
    }
    {
        // The same dialog class in its other form; the separate file name keeps it from
        // overwriting dlg-155.png.
        CSelectionDlg dlg(nullptr, true);
        DialogDriver drv(dlg);
        drv.click(1140);
        drv.click(1157);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-155-search.png")));
    }
    {
        CSearchDiveDlg dlg;
        dlg.m_field = 0;
        dlg.m_text = "Banyuls";
        DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-152.png")));
    }
    {
        CTableViewDlg dlg;
        DialogDriver drv(dlg);
        dlg.resize(980, 240);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-159.png")));
    }
    {
        CExcelExportDlg dlg;
        dlg.m_first = theLogbook.GetDiveNumber(1);
        dlg.m_last = theLogbook.GetDiveNumber(theLogbook.m_diveCount);
        // Bits 0, 1, 3, 4, 5 and 7, together 187; in the table export bit 0 is the dive number,
        // bit 3 the place and bit 5 the maximum depth.
        dlg.m_fieldBits = (1u << 0) | (1u << 1) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 7);
        DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-198.png")));
    }
}

// A label shows its '&' as a mnemonic only with a buddy; without one the '&' is drawn.
TEST_F(ScreenshotTest, LabelsShowNoAmpersands)
{
    CFillDivesDlg d202;
    CSearchReplaceDlg d195;
    CDiveRangeDlg d196;
    CSelectionDlg d155;
    CSearchDiveDlg d152;
    CTableViewDlg d159;
    CExcelExportDlg d198;
    for (platform::Dialog* dlg : std::initializer_list<platform::Dialog*>{
             &d202, &d195, &d196, &d155, &d152, &d159, &d198})
        for (const QLabel* label : dlg->findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains(QLatin1Char('&')) && !label->buddy())
                << dlg->templateId() << ": " << label->text().toStdString();
}

} // namespace
