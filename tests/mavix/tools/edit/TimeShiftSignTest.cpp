// The time shift takes its sign from its buttons alone: a typed minus sign is refused.

#include "tests/mavix/tools/ToolsFixture.h"

#include <QApplication>

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

// Drives the time shift command on dive 2 through a scripted dialog. "-1:30" brings a message and
// leaves the dialog open with the focus in the field; "1:30" with the button 1026 is then taken as
// a shift backwards. The dialog handler and both message answers are queued before sendCommand,
// which runs through them.
TEST_F(ToolsTest, ATimeShiftTypedWithAMinusSignIsRefused)
{
    FillNumbered(3, 1);
    View().GoToDive(2);
    UiScript script;
    bool stayedOpen = false;
    bool focused = false;
    script.handleModal([&](platform::Dialog& d) {
        DialogDriver dlg(d);
        dlg.setText(1057, "-1:30");
        dlg.click(1);
        stayedOpen = !dlg.ended();
        focused = QApplication::focusWidget() == dlg.control(1057);
        dlg.setText(1057, "1:30");
        dlg.click(1026);
        dlg.click(1);
    });
    script.answerMessage(Answer::Ok);  // the refusal
    script.answerMessage(Answer::Ok);  // the question
    Frame().sendCommand(32780);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focused);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].text, "Donn\xE9" "e eronn\xE9" "e");
    EXPECT_EQ(script.messages()[1].text, "Plong\xE9" "e #2 \xE0 #2\navec -01:30 HH:MM corriger?");
    // Start times are minutes of the day: 600 - 90 = 510, which is 08:30.
    EXPECT_EQ(Dive(2).startTime, 600 - 90);
    EXPECT_TRUE(script.unexpected().empty());
}

} // namespace
