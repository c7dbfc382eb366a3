// The split dialog (158) offscreen: a click on the chart picks the minute shown in 1178,
// green or red by the rule; "OK" splits there; "Annuler", or "OK" before a minute was
// picked, do nothing. And its picture for a person to look at.
#include "RawDives.h"

#include "mavix/tools/DiveMergeSplit.h"
#include "mavix/tools/dialogs/SplitDiveDlg.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QDir>
#include <QWidget>

#include <cmath>
#include <memory>

namespace {

using platform::DialogDriver;
using platform::UiScript;

// 40 minutes down to 18.75 m, at the surface over minutes 9 to 11 (samples 28 ... 33) and
// from sample 114 on.
float Sawtooth(int k)
{
    if ((k >= 28 && k <= 33) || k >= 114)
        return 0.0f;
    return k < 28 ? std::min(18.75f, 3.125f * static_cast<float>(k)) : 12.5f;
}

class SplitDialogTest : public RawDiveTest {
protected:
    void SetUp() override
    {
        RawDiveTest::SetUp();
        Fill({RawDive(4, 40, Sawtooth)});
    }

    // Presses the left button over sample s of the chart, 30 pixels below the plot's top.
    static void PickSample(DialogDriver& driver, const CSplitDiveDlg& dlg, int s)
    {
        const CGraphCursor& c = dlg.m_cursor;
        const double step = static_cast<double>(c.m_right - c.m_left + 1) /
                            (dlg.m_fields.GetSampleCount(dlg.m_diveIndex) + 1);
        const int column = static_cast<int>(std::ceil((s + 0.5) * step));
        driver.pressLeft(QPoint(c.m_left + column - 1, c.m_top + 30));
        driver.releaseLeft(QPoint(c.m_left + column - 1, c.m_top + 30));
    }

    static QColor MinuteColor(const DialogDriver& driver)
    {
        return driver.control(CSplitDiveDlg::kIdMinute)->palette().color(QPalette::WindowText);
    }
};

} // namespace

TEST_F(SplitDialogTest, ClickPicksTheMinuteInGreenOrRed)
{
    CSplitDiveDlg dlg(1);
    DialogDriver driver(dlg);
    EXPECT_EQ(driver.text(1178), "0");
    EXPECT_TRUE(dlg.m_cursor.IsPlotRectSet());
    const struct {
        int sample;
        int minute;
        bool green;
    } cases[] = {
        {30, 10, true},    // at the surface, 30 minutes left
        {60, 20, false},   // at 12.5 m
        {115, 38, false},  // at the surface, but not ten minutes left
        {118, 39, false},
    };
    for (const auto& c : cases) {
        PickSample(driver, dlg, c.sample);
        EXPECT_EQ(dlg.m_cursorSample, c.sample);
        EXPECT_EQ(driver.text(1178), std::to_string(c.minute));
        EXPECT_EQ(dlg.m_chosenMinute, c.minute);
        EXPECT_EQ(MinuteColor(driver), c.green ? QColor(0, 255, 0) : QColor(255, 64, 64)) << c.sample;
    }
    // A move without the button follows the mouse and picks nothing.
    const CGraphCursor& cursor = dlg.m_cursor;
    driver.moveMouse(QPoint(cursor.m_left + 20, cursor.m_top + 10));
    EXPECT_EQ(dlg.m_chosenMinute, 39);
    EXPECT_EQ(cursor.m_shown, 1);
    EXPECT_EQ(cursor.m_lastX, cursor.m_left + 20);
}

TEST_F(SplitDialogTest, OkSplitsAtThePickedMinuteOnly)
{
    struct Case {
        const char* name;
        int sample;   // -1: none picked
        int button;
        int dives;
    };
    const Case cases[] = {
        {"OK at minute 10", 30, 1, 2},
        {"Annuler", 30, 2, 1},
        {"OK without a minute", -1, 1, 1},
        {"OK at 12.5 m: refused by the split", 60, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill({RawDive(4, 40, Sawtooth)});
        Messages() = CRecordedMessages();
        UiScript script;
        script.handleModal([&c](platform::Dialog& d) {
            DialogDriver driver(d);
            if (c.sample >= 0)
                PickSample(driver, static_cast<CSplitDiveDlg&>(d), c.sample);
            driver.click(c.button);
        });
        CDiveSplitter().Split(1);
        ASSERT_EQ(script.modals().size(), 1u);
        EXPECT_EQ(script.modals()[0].templateId, 158);
        EXPECT_EQ(script.modals()[0].title, "S\xE9parer plong\xE9" "es");
        EXPECT_EQ(theLogbook.m_diveCount, c.dives);
        if (c.dives == 2) {
            EXPECT_EQ(Dive(1).diveTime, 10);
        }
        EXPECT_EQ(theLogbook.IsModified(), c.dives == 2 ? 1 : 0);
    }
}

TEST_F(SplitDialogTest, Screenshot)
{
    CSplitDiveDlg dlg(1);
    DialogDriver driver(dlg);
    PickSample(driver, dlg, 30);
    QDir dir(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    EXPECT_TRUE(driver.saveImage(dir.filePath(QStringLiteral("dlg-158.png")).toStdString()));
}
