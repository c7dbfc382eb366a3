// Forms from Designer files: controls by name, modal results and the close veto, keys,
// placement, the MDI frame and its children, tool windows and pictures.
#include "platform/ui/Form.h"
#include "platform/ui/FormApp.h"
#include "platform/ui/FormDriver.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiScript.h"

#include "ui_TTestChild.h"
#include "ui_TTestDlg.h"
#include "ui_TTestFrame.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A dialog that refuses to close while its value is empty, with a beep.
class TTestDlg : public Form {
public:
    TTestDlg() : Form(designedForm<Ui::TTestDlg>())
    {
        // The click handler has to run before the button's modal result closes the form, so that
        // Invalid is already set when formCloseQuery reads it.
        onClick("OkBtn", [this] {
            log.push_back("OkBtnClick");
            Invalid = text("eValue").empty();
        });
        onClick("eType", [this] { log.push_back("eType"); });
        onChange("eValue", [this] { log.push_back("change"); });
        onExit("eValue", [this] { ++exits; });
        onChange("Scroller", [this] { log.push_back("scroll " + std::to_string(position("Scroller"))); });
    }
    // Set by OkBtn when eValue is empty, or directly by a test; formCloseQuery reads it and clears
    // it.
    bool Invalid = false;
    std::vector<std::string> log;
    int shows = 0;
    int exits = 0;

protected:
    // Counts runs of formShow, so a test can tell that a refused close did not show the form
    // again.
    void formShow() override { ++shows; }
    bool formCloseQuery() override
    {
        bool allowed = !Invalid;
        if (!allowed)
            beep();
        // One refusal uses the flag up. Left set, it would also block a later Cancel or Escape,
        // because nothing but OkBtn computes it again.
        Invalid = false;
        return allowed;
    }
};

// Logs two menu or button actions and the Left key on DiveList, so that the order in which
// shortcuts, keys and clicks arrive can be compared as one list.
class TTestFrame : public Form {
public:
    TTestFrame() : Form(designedForm<Ui::TTestFrame>())
    {
        onClick("Open", [this] { log.push_back("Open"); });
        onClick("Save", [this] { log.push_back("Save"); });
        // The result tells whether the key was consumed: true for Left, false for other keys,
        // which then go on as usual.
        onKeyDown("DiveList", [this](int key, Qt::KeyboardModifiers mods) {
            if (key != Qt::Key_Left)
                return false;
            // Only Ctrl is looked at, so Ctrl+Shift+Left also counts as "ctrl-left" and Shift+Left
            // as "left".
            log.push_back(mods & Qt::ControlModifier ? "ctrl-left" : "left");
            return true;
        });
    }
    std::vector<std::string> log;
};

// A plain form used in three roles below: as an MDI child, as a tool window and as the holder of
// the Canvas control.
class TTestChild : public Form {
public:
    TTestChild() : Form(designedForm<Ui::TTestChild>()) {}
    int resizes = 0;
    // formClose overwrites the proposed action with this value, so a test chooses how a close
    // ends: Minimize unless changed, None to leave the window as it is.
    CloseAction action = CloseAction::Minimize;

protected:
    void formResize() override { ++resizes; }
    void formClose(CloseAction& a) override { a = action; }
};

TEST(Form, ControlsByNameAndTheirProperties)
{
    TTestDlg dlg;
    EXPECT_EQ(dlg.name(), "TTestDlg");
    // Texts are single bytes, 0xFC being u umlaut in Latin-1. The literal is split because a hex
    // escape takes in all hex digits that follow, and both f and e are hex digits.
    EXPECT_EQ(dlg.caption(), "Pr\xFC" "fen");
    EXPECT_EQ(dlg.text("Label1"), "Wert:");
    EXPECT_EQ(dlg.control("Nothing"), nullptr);
    FormDriver d(dlg);
    // The form answers an unknown name with null, but the driver throws, so a mistyped name in a
    // test cannot pass as a click without effect.
    EXPECT_THROW(d.click("Nothing"), std::logic_error);

    EXPECT_EQ(d.items("eCond"), (std::vector<std::string>{"", "klar", "Regen"}));
    EXPECT_EQ(d.items("UnitSel"), (std::vector<std::string>{"Metrisch", "Imperial"}));
    dlg.setItemIndex("UnitSel", 1);
    EXPECT_EQ(dlg.itemIndex("UnitSel"), 1);
    // Choosing an index in the group checks the button behind it: index 1 is the one named
    // Imperial.
    EXPECT_TRUE(dlg.isChecked("Imperial"));
    // -1 clears the choice, and reading it back gives -1 as well.
    dlg.setItemIndex("UnitSel", -1);
    EXPECT_EQ(dlg.itemIndex("UnitSel"), -1);
    dlg.setItemIndex("eCond", 7);  // outside the list: none
    EXPECT_EQ(dlg.itemIndex("eCond"), -1);

    // An edit's change handler hears the program's changes too.
    dlg.setText("eValue", "12");
    d.setText("eValue", "13");
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"change", "change"}));
    // Emptied so that the panel check below compares its own entries alone.
    dlg.log.clear();

    // A panel takes clicks; a disabled one does not.
    dlg.show();
    d.click("eType");
    dlg.setEnabled("eType", false);
    d.click("eType");
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"eType"}));
    dlg.hide();
}

TEST(Form, PositionsOfBarsAndLeavingAControl)
{
    TTestDlg dlg;
    FormDriver d(dlg);
    // The program's moves notify like the user's; a hidden bar does not move for the user.
    dlg.setPosition("Scroller", 5);
    dlg.show();
    d.scroll("Scroller", 24);
    d.scroll("Scroller", 30);  // beyond its end: at its end
    dlg.setVisible("Scroller", false);
    d.scroll("Scroller", 1);
    EXPECT_EQ(d.position("Scroller"), 24);
    // The move to 30 is cut to 24, where the bar already stands, so nothing changes and nothing is
    // logged. With the hidden bar's move ignored too, two entries remain from four moves.
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"scroll 5", "scroll 24"}));
    EXPECT_THROW(d.scroll("eValue", 1), std::logic_error);
    dlg.setPosition("Level", 40);
    EXPECT_EQ(dlg.position("Level"), 40);
    // Reading a position from an edit gives 0, whereas the driver's scroll on the same control
    // throws.
    EXPECT_EQ(dlg.position("eValue"), 0);

    d.setText("eValue", "7");
    // Changing the text does not count as leaving the control; the exit handler runs at leave.
    EXPECT_EQ(dlg.exits, 0);
    d.leave("eValue");
    EXPECT_EQ(dlg.exits, 1);
    dlg.hide();
}

TEST(Form, ModalResultCloseVetoAndBeep)
{
    TTestDlg dlg;
    UiScript script;
    // The handler must be registered before showModal, which runs it on the open form and returns
    // once the form has closed. It plays the user's part, and its checks run inside the modal
    // call.
    script.handleForm([](Form& f) {
        FormDriver d(f);
        d.click("OkBtn");  // empty: refused with a beep, stays open
        EXPECT_TRUE(f.isShown());
        // The OK button had asked for kModalOk. The refusal must take that back to none, or the
        // form would carry a result while still open.
        EXPECT_EQ(f.modalResult(), kModalNone);
        EXPECT_EQ(UiScript::active()->beeps(), 1);
        d.setText("eValue", "5");
        d.click("OkBtn");
        EXPECT_FALSE(f.isShown());
    });
    EXPECT_EQ(dlg.showModal(), kModalOk);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"OkBtnClick", "change", "OkBtnClick"}));
    // One show for two OK clicks: the refused close never hid the form.
    EXPECT_EQ(dlg.shows, 1);
    ASSERT_EQ(script.forms().size(), 1u);
    EXPECT_EQ(script.forms()[0].name, "TTestDlg");
    EXPECT_EQ(script.forms()[0].result, kModalOk);

    // Cancel needs no check; Escape clicks it; a form the script leaves open is cancelled.
    script.handleForm([](Form& f) { FormDriver(f).click("CancelBtn"); });
    // CancelBtn has no handler in TTestDlg, so Invalid stays false and the close query agrees.
    EXPECT_EQ(dlg.showModal(), kModalCancel);
    script.handleForm([](Form& f) { FormDriver(f).pressKey("eValue", Qt::Key_Escape); });
    EXPECT_EQ(dlg.showModal(), kModalCancel);
    script.handleForm([](Form& f) {
        FormDriver d(f);
        d.setText("eValue", "1");
        d.pressKey("eValue", Qt::Key_Return);  // the default button
    });
    EXPECT_EQ(dlg.showModal(), kModalOk);
    script.handleForm([](Form&) {});
    EXPECT_EQ(dlg.showModal(), kModalCancel);
    // Any result set by the program ends the run the same way.
    script.handleForm([](Form& f) { f.setModalResult(kModalRetry); });
    EXPECT_EQ(dlg.showModal(), kModalRetry);
    // Every showModal above had a handler registered just before it, so the script met no form it
    // was not prepared for.
    EXPECT_TRUE(script.unexpected().empty());
}

TEST(Form, CloseBoxAsksTheQueryAndTheMainFormEndsTheLoop)
{
    TTestDlg dlg;
    UiScript script;
    dlg.show();
    // Set by hand to get a refusal without OkBtn. The first closeWindow beeps and clears the flag,
    // so the second one closes the form with nothing else changed.
    dlg.Invalid = true;
    FormDriver(dlg).closeWindow();
    EXPECT_TRUE(dlg.isShown());
    EXPECT_EQ(script.beeps(), 1);
    FormDriver(dlg).closeWindow();
    EXPECT_FALSE(dlg.isShown());

    TTestFrame frame;
    setMainForm(&frame);
    // A zero timer fires once the event loop runs, so the close happens inside runForms. Closing
    // directly here would come before the loop had started.
    QTimer::singleShot(0, [&] { frame.close(); });
    EXPECT_EQ(runForms(), 0);  // shows the main form, returns once it closed
    EXPECT_TRUE(formsTerminated());
    EXPECT_FALSE(frame.isShown());
    // The frame is a local object; the application must not keep a pointer to it after this test.
    setMainForm(nullptr);
}

TEST(Form, ShortcutsGoBeforeTheFocusedControlAndKeyHandlersConsume)
{
    TTestFrame frame;
    frame.show();
    FormDriver d(frame);
    d.pressKey("DiveList", Qt::Key_F3);
    d.pressKey("DiveList", Qt::Key_Left, Qt::ControlModifier);
    d.pressKey("DiveList", Qt::Key_Left);
    // With Save disabled, neither F2 nor the click may add an entry. The four expected ones come
    // from F3, the two Left keys and the click on Open.
    frame.setEnabled("Save", false);
    d.pressKey("DiveList", Qt::Key_F2);
    d.click("Save");
    d.click("Open");
    EXPECT_EQ(frame.log, (std::vector<std::string>{"Open", "ctrl-left", "left", "Open"}));
    EXPECT_EQ(frame.text("FileMenu"), "&Logbuch");
    // Menu texts keep their & marks. No split is needed after \xD6 here, since & is not a hex
    // digit.
    EXPECT_EQ(frame.text("Open"), "\xD6&ffnen");

    // A form running modal keeps the keys to itself.
    UiScript script;
    TTestDlg dlg;
    script.handleForm([&](Form&) { d.pressKey("DiveList", Qt::Key_F3); });
    dlg.showModal();
    // Still the four entries from before: F3 sent to the frame during the modal run did not reach
    // Open. The handler leaves the dialog open, which ends its run as cancelled.
    EXPECT_EQ(frame.log.size(), 4u);
}

TEST(Form, ListSelectionAndItemIndex)
{
    TTestFrame frame;
    frame.show();
    FormDriver d(frame);
    // choose makes row 1 the selection; addToSelection then keeps it and adds row 2.
    d.choose("DiveList", 1);
    d.addToSelection("DiveList", 2);
    EXPECT_EQ(d.selectedRows("DiveList"), (std::vector<int>{1, 2}));
    EXPECT_EQ(frame.selectedCount("DiveList"), 2);
    // Moving the focused row of a multiple-selection list leaves the selection.
    frame.setItemIndex("DiveList", 0);
    EXPECT_EQ(frame.itemIndex("DiveList"), 0);
    EXPECT_EQ(d.selectedRows("DiveList"), (std::vector<int>{1, 2}));
    // Takes one row out and leaves the others selected, unlike choose, which starts a new
    // selection.
    frame.setSelected("DiveList", 1, false);
    EXPECT_EQ(d.selectedRows("DiveList"), (std::vector<int>{2}));
}

TEST(Form, PlacementOfWindowsAndMdiChildren)
{
    TTestFrame frame;
    frame.setBounds(QRect(10, 20, 600, 440));
    frame.show();
    EXPECT_EQ(frame.bounds(), QRect(10, 20, 600, 440));
    frame.setWindowState(WindowState::Maximized);
    EXPECT_EQ(frame.windowState(), WindowState::Maximized);
    frame.setWindowState(WindowState::Normal);
    EXPECT_EQ(frame.windowState(), WindowState::Normal);

    TTestChild child;
    child.makeMdiChild(frame);
    EXPECT_TRUE(child.isMdiChild());
    child.show();
    child.setBounds(QRect(5, 6, 180, 110));
    EXPECT_EQ(child.bounds(), QRect(5, 6, 180, 110));
    // How many resize events Qt sends for a show and a move is not fixed, so one or more is
    // enough.
    EXPECT_GT(child.resizes, 0);
    ASSERT_EQ(frame.mdiArea()->subWindowList().size(), 1);

    // It leaves the frame hidden and comes back where the program puts it.
    child.leaveMdiFrame();
    EXPECT_FALSE(child.isMdiChild());
    EXPECT_FALSE(child.isShown());
    EXPECT_TRUE(frame.mdiArea()->subWindowList().isEmpty());
    child.makeMdiChild(frame);
    // This time the bounds are set before the child is shown, above it was after. Both orders must
    // end at the given place.
    child.setBounds(QRect(30, 40, 180, 110));
    child.show();
    EXPECT_TRUE(child.isShown());
    EXPECT_EQ(child.bounds(), QRect(30, 40, 180, 110));
    // Still one: coming back must not leave a second, empty subwindow in the frame.
    EXPECT_EQ(frame.mdiArea()->subWindowList().size(), 1);

    // Closing a child minimises it by default; the frame's client maps to the screen.
    FormDriver(child).closeWindow();
    EXPECT_EQ(child.windowState(), WindowState::Minimized);
    child.setWindowState(WindowState::Normal);
    EXPECT_EQ(child.windowState(), WindowState::Normal);
    // With None the close box changes nothing, so the child stays in its normal state instead of
    // being minimised again.
    child.action = CloseAction::None;
    FormDriver(child).closeWindow();
    EXPECT_EQ(child.windowState(), WindowState::Normal);
    // The client area of an MDI frame is the viewport of its MDI area, so (0, 0) is that corner
    // and not the corner of the window with its menu.
    EXPECT_EQ(frame.clientToScreen(QPoint(0, 0)),
              frame.mdiArea()->viewport()->mapToGlobal(QPoint(0, 0)));
}

TEST(Form, StayOnTopToolWindow)
{
    TTestChild tool;
    tool.setStayOnTop(true);
    tool.show();
    Qt::WindowFlags flags = tool.window()->windowFlags();
    // Window types share bits: Qt::Tool contains those of Popup and Dialog. The type therefore has
    // to be masked out and compared whole; a plain & test would also accept a dialog.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(tool.isShown());
    tool.setStayOnTop(false);
    // The hint is a separate bit, and taking it off must work on a window that has already been
    // shown.
    EXPECT_FALSE(tool.window()->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(Form, PictureKeptBetweenPaintsWithTheHandlerOverIt)
{
    TTestChild child;
    child.show();
    // Held by reference, so that the red pixel goes into the picture kept for Canvas and not into
    // a copy. After the resize below the picture is asked for again.
    QImage& picture = child.picture("Canvas");
    ASSERT_EQ(picture.size(), QSize(40, 30));
    picture.setPixelColor(1, 1, Qt::red);
    child.onPaint("Canvas", [](DrawContext& dc) { dc.setPixel(2, 2, rgb(0, 0, 255)); });
    QImage shown = FormDriver(child).grabControl("Canvas");
    // Red comes from the kept picture and blue from the paint handler, so both layers reach the
    // screen; the untouched rest is the picture's white.
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::white));
    // A new size gives a new (white) picture.
    child.control("Canvas")->resize(50, 30);
    EXPECT_EQ(child.picture("Canvas").size(), QSize(50, 30));
    EXPECT_EQ(child.picture("Canvas").pixelColor(1, 1), QColor(Qt::white));
}

TEST(Form, MouseHandlersSeePressMovesAndReleaseAtPointsOfTheControl)
{
    TTestChild child;
    child.show();
    std::vector<std::string> seen;
    child.onMouse("Canvas", [&](Form::MouseAct act, QPoint p, Qt::MouseButtons buttons) {
        // Indexed by the value of MouseAct, so the order here must follow that enum: press, move,
        // release.
        const char* names[] = {"down", "move", "up"};
        seen.push_back(std::string(names[int(act)]) + " " + std::to_string(p.x()) + "," +
                       std::to_string(p.y()) + (buttons & Qt::LeftButton ? " held" : ""));
    });
    EXPECT_TRUE(child.control("Canvas")->hasMouseTracking());  // moves without a button too
    FormDriver d(child);
    d.mouseMove("Canvas", QPoint(3, 4), false);
    d.mouseDown("Canvas", QPoint(5, 6));
    d.mouseMove("Canvas", QPoint(7, 8), true);
    d.mouseUp("Canvas", QPoint(9, 10));
    // The release is not "held": the buttons passed are those still down after the event, and the
    // left one has just gone up.
    EXPECT_EQ(seen, (std::vector<std::string>{"move 3,4", "down 5,6 held", "move 7,8 held", "up 9,10"}));
    child.setEnabled("Canvas", false);
    d.mouseDown("Canvas", QPoint(1, 1));
    // The press on the disabled control adds no fifth entry.
    EXPECT_EQ(seen.size(), 4u);
}

TEST(VerticalGauge, FillsFromTheBottomInItsForeColourOverItsBackColour)
{
    VerticalGauge gauge;
    gauge.resize(9, 60);
    gauge.setForeColor(rgb(255, 0, 0));
    gauge.setBackColor(rgb(192, 192, 192));
    gauge.setProgress(25);
    // 25 percent of 60 rows is 15, counted from the bottom: rows 45 to 59 are filled and row 44 is
    // the first in the back colour.
    EXPECT_EQ(gauge.filledHeight(), 15);
    QImage shown = gauge.grab().toImage();
    EXPECT_EQ(shown.pixelColor(4, 59), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(4, 45), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(4, 44), QColor(192, 192, 192));
    // Progress is held within 0 to 100, so 150 fills all 60 rows and -3 fills none.
    gauge.setProgress(150);
    EXPECT_EQ(gauge.progress(), 100);
    EXPECT_EQ(gauge.filledHeight(), 60);
    gauge.setProgress(-3);
    EXPECT_EQ(gauge.progress(), 0);
    EXPECT_EQ(gauge.grab().toImage().pixelColor(4, 59), QColor(192, 192, 192));
}

} // namespace
