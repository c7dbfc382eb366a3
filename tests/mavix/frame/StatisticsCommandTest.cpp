// F6 through the main frame: the statistics launcher modal to the frame with its chart
// window beside it and without owner; both corners kept after it closes; the command off
// without dives.

#include "FrameFixture.h"

#include "mavix/stats/dialogs/StatisticDlg.h"
#include "platform/base/IniProfile.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

namespace {

class StatisticsCommandTest : public FrameTest {};

} // namespace

TEST_F(StatisticsCommandTest, F6OpensTheLauncherWithItsChartBeside)
{
    FillThree();
    theStatChartChoice = 0;
    platform::UiScript script;
    bool shown = false;
    script.handleModal([&](platform::Dialog& d) {
        auto* launcher = dynamic_cast<CStatisticDlg*>(&d);
        ASSERT_NE(launcher, nullptr);
        EXPECT_EQ(d.parentWidget(), &Frame());
        platform::DialogDriver drv(d);
        platform::Dialog* chart = launcher->Chart(0).Window();
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->templateId(), 163);
        EXPECT_EQ(chart->parentWidget(), nullptr);
        EXPECT_TRUE(chart->isVisible());
        drv.click(1028);  // dives per duration
        ASSERT_NE(launcher->Chart(3).Window(), nullptr);
        EXPECT_EQ(launcher->Chart(3).Window()->itemText(1184 + 6 * 4), "3");  // 42 minutes
        shown = true;
        drv.click(1);
    });
    ASSERT_TRUE(Frame().isCommandEnabled(32808));
    Frame().sendCommand(32808);
    EXPECT_TRUE(shown);
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_EQ(script.modals()[0].templateId, 161);
    EXPECT_EQ(script.modals()[0].title, "Statistiques");
    EXPECT_TRUE(script.unexpected().empty());
    const platform::IniProfile ini = platform::IniProfile::current();
    for (const char* key : {"StatMainWindow_x", "StatMainWindow_y", "StatSubWindow_x",
                            "StatSubWindow_y"})
        EXPECT_NE(ini.getInt(theSettings.m_screenSection, key, -1), -1) << key;
    theStatChartChoice = 0;

    Fill({});
    EXPECT_FALSE(Frame().isCommandEnabled(32808));
}
