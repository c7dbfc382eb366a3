// The profile window opened from the main window: by F9, by its menu item and by the
// view's button 1066, while the logbook has dives; the dive chosen in it is the view's
// current dive once it closes.
#include "../FrameFixture.h"

#include "mavix/tools/dialogs/ProfileDlg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QAction>
#include <QKeyEvent>

namespace {

// Answers the profile window: chooses the list line and quits.
void ChooseInProfileWindow(platform::UiScript& script, int row)
{
    script.handleModal([row](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), 138);
        platform::DialogDriver window(d);
        window.choose(CProfileDlg::kIdList, row);
        window.click(1);
    });
}

} // namespace

TEST_F(FrameTest, ProfileWindowOpensByKeyMenuAndButtonAndLeavesItsDiveCurrent)
{
    theSettings.m_dataWindow = 0;
    FillThree();  // dive 3 is current
    Frame().show();
    Pump();
    platform::UiScript script;
    platform::DialogDriver view(View());

    // F9 over the view's list.
    ChooseInProfileWindow(script, 0);
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    QApplication::sendEvent(View().control(CMavixView::kIdList), &f9);
    Pump();
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_EQ(theLogbook.m_currentDive, 1);
    EXPECT_EQ(view.selected(CMavixView::kIdList), 0);
    EXPECT_EQ(view.text(1044), "Marseille");

    // The menu item.
    ChooseInProfileWindow(script, 2);
    Frame().findMenuItem(32781)->trigger();
    Pump();
    ASSERT_EQ(script.modals().size(), 2u);
    EXPECT_EQ(view.selected(CMavixView::kIdList), 2);
    EXPECT_EQ(view.text(1044), "Cassis");

    // The preview button.
    ChooseInProfileWindow(script, 1);
    ASSERT_TRUE(view.isEnabled(CMavixView::kIdPreview));
    view.click(CMavixView::kIdPreview);
    Pump();
    ASSERT_EQ(script.modals().size(), 3u);
    EXPECT_EQ(theLogbook.m_currentDive, 2);
    EXPECT_EQ(view.selected(CMavixView::kIdList), 1);
    EXPECT_EQ(view.text(1044), "Annecy");
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(FrameTest, ProfileCommandWaitsForDives)
{
    Frame().show();
    Pump();
    EXPECT_FALSE(Frame().isCommandEnabled(32781));
    FillThree();
    EXPECT_TRUE(Frame().isCommandEnabled(32781));
}
