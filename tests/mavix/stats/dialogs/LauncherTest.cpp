// The launcher and its chart windows driven offscreen: the choice opening its chart beside
// the launcher and then at the corner stored last, the choice and both corners kept, the
// chart taking a click while the launcher runs modal to its owner, charts that stay open,
// the legend and the colour dialog, printing with the chart closed and brought back.
#include "StatDlgFixture.h"

#include "mavix/stats/dialogs/StatCountDlgs.h"
#include "platform/base/IniProfile.h"

#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace stattest;

namespace {

// The launcher's radio buttons and the templates of their charts, by chart index.
const int kChoiceIds[] = {1024, 1026, 1027, 1028, 1029, 1030, 1031, 1033, 1032, 1139, 1140};
const int kTemplates[] = {163, 164, 165, 167, 168, 169, 170, 171, 174, 175, 176};

class LauncherTest : public StatDlgTest {
protected:
    void SetUp() override
    {
        StatDlgTest::SetUp();
        std::vector<DiveRecord> dives;
        for (int i = 0; i < 6; ++i) {
            DiveRecord d = Dive(Day(3 + i, 4, 2023 + i % 2), i % 2 ? kSea : kFresh);
            d.suit = 3;
            d.airConsumption = 15.0f + float(i);
            dives.push_back(d);
        }
        Fill(dives);
    }
    int Stored(const char* key) const
    {
        return platform::IniProfile::current().getInt(theSettings.m_screenSection, key, -1);
    }
};

} // namespace

TEST_F(LauncherTest, ChoicesOpenTheirChartBesideTheLauncherThenWhereTheLastOneStood)
{
    CStatisticDlg dlg;
    dlg.moveCorner(QPoint(40, 30));
    platform::DialogDriver drv(dlg);
    ASSERT_EQ(dlg.OpenIndex(), 0);
    platform::Dialog* first = dlg.Chart(0).Window();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->templateId(), 163);
    EXPECT_EQ(first->corner(), dlg.corner() + QPoint(150, 24));
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_TRUE(first->isVisible());

    first->moveCorner(QPoint(333, 222));  // the user moves the chart
    for (int index = 1; index < CStatisticDlg::kCharts; ++index) {
        drv.click(kChoiceIds[index]);
        EXPECT_EQ(dlg.OpenIndex(), index);
        EXPECT_EQ(theStatChartChoice, index);
        EXPECT_EQ(dlg.Chart(index - 1).Window(), nullptr) << index;
        platform::Dialog* w = dlg.Chart(index).Window();
        ASSERT_NE(w, nullptr) << index;
        EXPECT_EQ(w->templateId(), kTemplates[index]);
        EXPECT_EQ(w->corner(), QPoint(333, 222)) << index;
    }
    EXPECT_EQ(Stored("StatSubWindow_x"), 333);
    EXPECT_EQ(Stored("StatSubWindow_y"), 222);
}

TEST_F(LauncherTest, ReopeningShowsTheLastChoiceAtBothStoredCorners)
{
    {
        CStatisticDlg dlg;
        platform::DialogDriver drv(dlg);
        drv.click(1030);  // suits
        dlg.moveCorner(QPoint(61, 52));
        dlg.Chart(5).Window()->moveCorner(QPoint(410, 95));
        drv.click(1);  // "&Quitter"
        EXPECT_TRUE(drv.ended());
        EXPECT_EQ(dlg.OpenIndex(), -1);
        EXPECT_EQ(dlg.Chart(5).Window(), nullptr);
    }
    EXPECT_EQ(Stored("StatMainWindow_x"), 61);
    EXPECT_EQ(Stored("StatMainWindow_y"), 52);
    EXPECT_EQ(Stored("StatSubWindow_x"), 410);
    EXPECT_EQ(Stored("StatSubWindow_y"), 95);

    CStatisticDlg again;
    platform::DialogDriver drv(again);
    EXPECT_TRUE(drv.isChecked(1030));
    EXPECT_EQ(again.OpenIndex(), 5);
    EXPECT_EQ(again.corner(), QPoint(61, 52));
    EXPECT_EQ(again.Chart(5).Window()->corner(), QPoint(410, 95));
}

// Without a script: the launcher's own modal run.
class LauncherRunTest : public StatTest {};

TEST_F(LauncherRunTest, ChartTakesClicksWhileTheLauncherRunsModalToItsOwner)
{
    Fill({Dive(Day(3, 4, 2023)), Dive(Day(4, 4, 2024), kFresh)});
    platform::Dialog owner(platform::DialogTemplate{});  // stands in for the main frame
    owner.resize(300, 200);
    owner.openModeless();
    theStatChartChoice = 2;  // depth
    CStatisticDlg dlg(&owner);
    bool ran = false;
    QTimer::singleShot(0, &dlg, [&] {
        ran = true;
        platform::Dialog* chart = dlg.Chart(2).Window();
        ASSERT_NE(chart, nullptr);
        QWidget* percent = chart->control(1028);
        ASSERT_NE(chart->windowHandle(), nullptr);
        QTest::mouseClick(chart->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          percent->mapTo(chart, percent->rect().center()));
        EXPECT_TRUE(chart->isItemChecked(1028));
        EXPECT_EQ(chart->itemText(1184 + 6 * 3), "100.0");  // 20 m dives: band 4
        // Escape and the window manager's close leave the chart open.
        platform::DialogDriver drv(*chart);
        drv.pressEscape();
        EXPECT_TRUE(drv.requestClose());
        EXPECT_EQ(dlg.Chart(2).Window(), chart);
        EXPECT_TRUE(chart->isVisible());
        dlg.endDialog(platform::kResultOk);
    });
    dlg.runModal();
    EXPECT_TRUE(ran);
    EXPECT_EQ(dlg.windowModality(), Qt::WindowModal);
    EXPECT_EQ(dlg.OpenIndex(), -1);
}

TEST_F(LauncherTest, LegendAndBarsTakeTheColoursOfTheColourDialog)
{
    theStatChartChoice = 2;
    CStatisticDlg dlg;
    platform::DialogDriver drv(dlg);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Pixel(dlg, 1306 + i, 5, 5), theSettings.m_statColorsDefault[i]) << i;

    // Cancelled: nothing changes, and the chart comes back.
    script.handleModal([](platform::Dialog& d) {
        platform::DialogDriver colors(d);
        colors.click(2);
    });
    drv.click(1332);
    EXPECT_EQ(Pixel(dlg, 1307, 5, 5), theSettings.m_statColorsDefault[1]);
    ASSERT_NE(dlg.Chart(2).Window(), nullptr);

    // OK: the sea-water colour chosen in the dialog.
    const ColorRef green = 0x00A000;
    script.answerColor(green);
    script.handleModal([](platform::Dialog& d) {
        platform::DialogDriver colors(d);
        colors.click(1043);
        colors.click(1044);
        colors.click(1);
    });
    drv.click(1332);
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(theSettings.m_statColors[1], green);
    EXPECT_EQ(Pixel(dlg, 1307, 5, 5), green);
    // The reopened chart draws sea water in it: every dive of band 4, half of them at sea.
    platform::Dialog* chart = dlg.Chart(2).Window();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(Pixel(*chart, 1188 + 6 * 3, 2, 5), green);
    EXPECT_EQ(Pixel(*chart, 1188 + 6 * 3, 100, 5), theSettings.m_statColors[0]);
}

TEST_F(LauncherTest, PrintingClosesTheChartAndBringsItBackAtItsCorner)
{
    theStatChartChoice = 4;  // temperature
    CStatisticDlg dlg;
    platform::DialogDriver drv(dlg);
    dlg.Chart(4).Window()->moveCorner(QPoint(250, 140));

    bool openWhilePrinting = true;
    thePrintJob.m_sendCommand = [&](int) {
        openWhilePrinting = dlg.Chart(4).Window() != nullptr;
        result = platform::printDocument(client, platform::PrintMode::Dialog, nullptr);
    };
    script.answerPrint({Pdf("temp.pdf"), "", 0, 0});
    drv.click(11);
    EXPECT_FALSE(openWhilePrinting);
    EXPECT_TRUE(result.printed());
    EXPECT_EQ(result.pages, 1);
    ASSERT_NE(dlg.Chart(4).Window(), nullptr);
    EXPECT_EQ(dlg.Chart(4).Window()->corner(), QPoint(250, 140));
    EXPECT_EQ(pdftest::pageCount(Pdf("temp.pdf")), 1);

    script.cancelPrint();
    drv.click(11);
    EXPECT_EQ(result.status, platform::PrintResult::Status::Cancelled);
    ASSERT_NE(dlg.Chart(4).Window(), nullptr);
    EXPECT_EQ(dlg.Chart(4).Window()->corner(), QPoint(250, 140));
    EXPECT_TRUE(script.unexpected().empty());
}
