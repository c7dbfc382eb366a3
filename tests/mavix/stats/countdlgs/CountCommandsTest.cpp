// The commands of the lists and the forecast from the main window: enabled by their rules,
// each opening its dialog over the open logbook, the forecast only for a logbook saved in
// a file, whose .prg it writes beside it.
#include "tests/mavix/frame/FrameFixture.h"

#include "mavix/stats/dialogs/ForecastDlg.h"
#include "platform/base/Clock.h"
#include "platform/base/FileIo.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

namespace {

using platform::DialogDriver;
using platform::UiScript;

class CountCommandsTest : public FrameTest {
protected:
    // The fixed clock is static state, so without this the July 2007 date would carry over into
    // later tests. GoogleTest runs TearDown even when an ASSERT has left the test early.
    void TearDown() override
    {
        platform::Clock::clearFixed();
        FrameTest::TearDown();
    }
};

TEST_F(CountCommandsTest, ListsOpenWithDivesAndTheForecastWithAFile)
{
    for (int id : {32812, 32813, 32827, 32786})
        EXPECT_FALSE(Frame().isCommandEnabled(id)) << id;
    FillThree();
    for (int id : {32812, 32813, 32827})
        EXPECT_TRUE(Frame().isCommandEnabled(id)) << id;
    EXPECT_FALSE(Frame().isCommandEnabled(32786));  // untitled

    UiScript script;
    std::vector<std::string> firstRows;
    for (int id : {32812, 32813}) {
        // The handler is queued before sendCommand, because the command opens a modal dialog and
        // the test gets no other chance to reach its controls. It closes the dialog with button 1.
        script.handleModal([&firstRows](platform::Dialog& d) {
            DialogDriver drv(d);
            firstRows.push_back(drv.itemText(1112, 0));
            drv.click(1);
        });
        Frame().sendCommand(id);
    }
    std::string june;
    script.handleModal([&june](platform::Dialog& d) {
        DialogDriver drv(d);
        june = drv.text(1184 + 6 * 5);
        drv.click(1);
    });
    Frame().sendCommand(32827);
    // The count is asserted first, so that a dialog that did not open stops the test before
    // modals() is indexed.
    ASSERT_EQ(script.modals().size(), 3u);
    EXPECT_EQ(script.modals()[0].templateId, 191);
    EXPECT_EQ(script.modals()[1].templateId, 192);
    EXPECT_EQ(script.modals()[2].templateId, 204);
    EXPECT_EQ(firstRows, (std::vector<std::string>{"Marseille", "Anna"}));
    EXPECT_EQ(june, "3");

    // The forecast works from today's date, so the clock is fixed before the dialog opens. Saving
    // is what gives the untitled logbook a file and enables 32786.
    platform::Clock::setFixed(platform::fromLocalTime(2007, 7, 1, 12));
    const std::string path = dir.filePath("Journal.log").toStdString();
    ASSERT_TRUE(theLogbookIo.SaveToPath(path));
    EXPECT_TRUE(Frame().isCommandEnabled(32786));
    script.handleModal([](platform::Dialog& d) {
        DialogDriver drv(d);
        EXPECT_EQ(drv.text(1170), "3");
        // 1177 calculates and 1178 adds that result to the history, so the order matters: before a
        // calculation 1178 is disabled.
        drv.click(1177);
        drv.click(1178);
        drv.click(1);
    });
    Frame().sendCommand(32786);
    ASSERT_EQ(script.modals().size(), 4u);
    EXPECT_EQ(script.modals()[3].templateId, 157);
    std::string history;
    ASSERT_TRUE(platform::readWholeFile(dir.filePath("Journal.prg").toStdString(), history));
    // One forecast takes two records, one per line of the list: 4 bytes of count and 2 * 54 bytes
    // make 112.
    EXPECT_EQ(history.size(), 4u + 2 * 54u);
    EXPECT_TRUE(script.unexpected().empty());
}

} // namespace
