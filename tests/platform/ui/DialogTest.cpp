// The dialog base: controls by id, data exchange both ways, the end of a dialog, the
// notifications and which programmatic changes send them, owner drawing and timers.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include "ui_testdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Drives one generated form, wrapped as template 900, through small Dialog subclasses and checks
// their members, log and result. TestDlg fills its lists and hooks its handlers in initDialog,
// moves its members to and from the controls in exchange, and writes a line to log from its
// handlers. The tests put a DialogDriver on the dialog before acting as its user, and a UiScript
// answers where a message box or a modal run would otherwise wait for a person.
void setupTestDlg(QDialog* d)
{
    // This object only holds pointers to the widgets. The widgets belong to d, so they outlive it
    // when the function returns.
    Ui::TestDlg ui;
    ui.setupUi(d);
}
const DialogTemplate kTestTemplate{900, &setupTestDlg};

class TestDlg : public Dialog {
public:
    TestDlg() : Dialog(kTestTemplate) {}

    std::string name = "Alpha";
    int code = 7;
    int checked = 1;
    // A position in the radio list given to exchange, not a control id: 2 stands for 105.
    int choice = 2;
    int comboIndex = 1;
    // Handlers append here in the order they run, so a test can check order as well as presence.
    std::vector<std::string> log;
    int timerCount = 0;

protected:
    // The combo box gets its items here because comboIndex 1 can only be selected once the item
    // "one" exists.
    bool initDialog() override
    {
        auto* combo = controlAs<QComboBox>(106);
        combo->addItems({"zero", "one", "two"});
        ListBox(control(107)).addString("a\tb");
        ListBox(control(107)).addString("c\td");
        ReportList list(control(108));
        list.insertColumn(0, "Nom", ColumnAlign::Left, 120);
        list.insertColumn(1, "Code", ColumnAlign::Right, 40);
        for (int i = 0; i < 3; ++i) {
            // The row returned by insertItem, not the loop counter, addresses the second column.
            // The codes come out as 0, 10 and 20, and later tests recognise rows by them.
            int r = list.insertItem(i, "row" + std::to_string(i));
            list.setItemText(r, 1, std::to_string(i * 10));
        }
        onClicked(110, [this] { log.push_back("click 110"); });
        onSelectionChanged(106, [this] { log.push_back("combo"); });
        onSelectionChanged(107, [this] { log.push_back("listbox"); });
        onSelectionChanged(108, [this] { log.push_back("report"); });
        onItemClicked(108, [this](int r) { log.push_back("item " + std::to_string(r)); });
        onItemDoubleClicked(108, [this](int r) { log.push_back("double " + std::to_string(r)); });
        onContextMenu(108, [this](int r, QPoint) { log.push_back("menu " + std::to_string(r)); });
        onFocusLost(101, [this] { log.push_back("left 101"); });
        // The callback paints only the left half red. The last argument supplies the blue that the
        // image test finds in the right half.
        onDraw(109, [](DrawContext& dc, int w, int h) {
            dc.fillRect(Rect{0, 0, w / 2, h}, rgb(255, 0, 0));
        }, rgb(0, 0, 255));
        return Dialog::initDialog();
    }
    void exchange(DataExchange& dx) override
    {
        dx.text(100, name, 5);
        // Text that is no whole number from 1 to 255 leaves code as it was and the exchange still
        // succeeds, unlike the checked form in CheckedDlg.
        dx.numberOrKeep(101, code, 1, 255);
        dx.check(102, checked);
        // The member is the position in this list: 103 is 0, 104 is 1, 105 is 2, and -1 leaves all
        // three unchecked.
        dx.radio({103, 104, 105}, choice);
        dx.listIndex(106, comboIndex);
    }
    // Stops its own timer on the first tick, which is why the timer test can expect a count of
    // exactly 1 however long it polls.
    void timerFired(int id) override
    {
        ++timerCount;
        log.push_back("timer " + std::to_string(id));
        stopDialogTimer(id);
    }
};

// The same template with the checked whole-number exchange on edit 101.
class CheckedDlg : public Dialog {
public:
    CheckedDlg() : Dialog(kTestTemplate) {}
    int code = 7;

protected:
    // On refusal this form shows a message, puts the focus back on 101 and makes the exchange
    // fail, so OK does not end the dialog.
    void exchange(DataExchange& dx) override { dx.number(101, code, 1, 255); }
};

} // namespace

TEST(Dialog, BindsControlsByIdPropertyAndByName)
{
    TestDlg dlg;
    EXPECT_EQ(dlg.templateId(), 900);
    EXPECT_NE(dlg.control(100), nullptr);
    EXPECT_NE(dlg.control(101), nullptr);  // object name "c101"
    EXPECT_EQ(Dialog::idOf(dlg.control(108)), 108);
    // An unknown id gives a null pointer from the dialog itself, while the driver below throws, so
    // a mistyped id in a test cannot pass unnoticed.
    EXPECT_EQ(dlg.control(4242), nullptr);
    DialogDriver drv(dlg);
    EXPECT_THROW(drv.click(4242), std::logic_error);
}

// The starting values reach the controls without an explicit exchangeData(false). Later edits
// reach the members only when exchangeData(true) is called.
TEST(Dialog, ExchangeMovesMembersToControlsAndBack)
{
    TestDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.text(100), "Alpha");
    EXPECT_EQ(drv.text(101), "7");
    EXPECT_TRUE(drv.isChecked(102));
    EXPECT_TRUE(drv.isChecked(105));
    EXPECT_FALSE(drv.isChecked(103));
    EXPECT_EQ(drv.selected(106), 1);

    drv.setText(100, "Bravo\xE9x");  // six bytes: cut to five
    drv.setText(101, "300");         // out of range: the member keeps 7
    // The box starts checked because checked is 1, so this click clears it and the member reads
    // back as 0.
    drv.click(102);
    drv.click(103);
    drv.choose(106, 2);
    ASSERT_TRUE(dlg.exchangeData(true));
    EXPECT_EQ(dlg.name, "Bravo");
    EXPECT_EQ(dlg.code, 7);
    EXPECT_EQ(dlg.checked, 0);
    EXPECT_EQ(dlg.choice, 0);
    EXPECT_EQ(dlg.comboIndex, 2);

    drv.setText(101, " 42 ");
    dlg.exchangeData(true);
    EXPECT_EQ(dlg.code, 42);
    // The member holds 42 from the step before, so each refused text must leave 42, not the
    // initial 7. "0" and "256" sit just outside the range 1 to 255.
    for (const char* bad : {"", "4x", "abc", "0", "256", "-1"}) {
        drv.setText(101, bad);
        dlg.exchangeData(true);
        EXPECT_EQ(dlg.code, 42) << bad;
    }

    dlg.choice = -1;
    dlg.exchangeData(false);
    EXPECT_FALSE(drv.isChecked(103) || drv.isChecked(104) || drv.isChecked(105));
}

TEST(Dialog, CheckedNumberRefusesWithTheStandardMessageAndKeepsTheDialogOpen)
{
    struct Case {
        const char* text;
        const char* message;  // nullptr: taken
        int expected;
    };
    // Three outcomes: taken, not a whole number, and out of range. Twenty nines overflow a 64-bit
    // integer and get the plain message, not the one naming the range.
    const Case cases[] = {
        {" 42 ", nullptr, 42},
        {"+255", nullptr, 255},
        {"1", nullptr, 1},
        {"", "Entrez un nombre entier.", 7},
        {"4x", "Entrez un nombre entier.", 7},
        {"99999999999999999999", "Entrez un nombre entier.", 7},
        {"0", "Entrez un nombre entier entre 1 et 255.", 7},
        {"256", "Entrez un nombre entier entre 1 et 255.", 7},
        {"-3", "Entrez un nombre entier entre 1 et 255.", 7},
    };
    // A fresh dialog for each case starts code at 7 again, so a refused text can be told from a
    // value left by an earlier case.
    for (const Case& c : cases) {
        CheckedDlg dlg;
        DialogDriver drv(dlg);
        UiScript script;
        // Queued for every case, but used only when a message box appears. Accepted texts leave it
        // waiting.
        script.answerMessage(Answer::Ok);
        drv.setText(101, c.text);
        // Moves the focus off 101 first. Otherwise the later focus check would pass even if the
        // refusal did not bring it back.
        dlg.focusItem(100);
        drv.click(kResultOk);
        EXPECT_EQ(dlg.code, c.expected) << c.text;
        if (c.message) {
            ASSERT_EQ(script.messages().size(), 1u) << c.text;
            EXPECT_EQ(script.messages()[0].text, c.message);
            EXPECT_FALSE(dlg.isEnded()) << c.text;
            EXPECT_EQ(dlg.focusWidget(), dlg.control(101)) << c.text;
        } else {
            EXPECT_TRUE(script.messages().empty()) << c.text;
            EXPECT_TRUE(dlg.isEnded()) << c.text;
            EXPECT_EQ(dlg.result(), kResultOk);
        }
    }
}

TEST(Dialog, HiddenControlsKeepTheirIdAndState)
{
    TestDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_TRUE(dlg.isItemShown(102));
    dlg.showItem(102, false);
    EXPECT_FALSE(dlg.isItemShown(102));
    // Hiding does not clear the check mark that the starting value of checked put there.
    EXPECT_TRUE(dlg.isItemChecked(102));
    dlg.showItem(102, true);
    EXPECT_TRUE(dlg.isItemShown(102));
    EXPECT_FALSE(dlg.isItemShown(4242));
}

TEST(Dialog, OkReadsTheControlsCancelAndEscapeDoNot)
{
    {
        TestDlg dlg;
        DialogDriver drv(dlg);
        drv.setText(100, "Okay");
        drv.click(1);
        EXPECT_TRUE(drv.ended());
        EXPECT_EQ(drv.result(), kResultOk);
        EXPECT_EQ(dlg.name, "Okay");
    }
    // Both ways out must give the cancel result and leave name at "Alpha", although the edit
    // already shows "Nope".
    for (bool escape : {false, true}) {
        TestDlg dlg;
        DialogDriver drv(dlg);
        drv.setText(100, "Nope");
        if (escape)
            drv.pressEscape();
        else
            drv.click(2);
        EXPECT_TRUE(drv.ended());
        EXPECT_EQ(drv.result(), kResultCancel);
        EXPECT_EQ(dlg.name, "Alpha");
    }
}

TEST(Dialog, UserActionsNotifyProgrammaticChangesOnlyWhereTheyShould)
{
    TestDlg dlg;
    DialogDriver drv(dlg);
    // Drops whatever setup may have logged, so that the comparisons below see only their own
    // steps.
    dlg.log.clear();

    // Programmatic: a combo box and a list box stay silent, a list view speaks.
    dlg.controlAs<QComboBox>(106)->setCurrentIndex(0);
    ListBox(dlg.control(107)).setCurrentSelection(1);
    // Setting the check box from code must also leave the log empty.
    dlg.checkItem(102, false);
    EXPECT_TRUE(dlg.log.empty());
    ReportList(dlg.control(108)).selectItem(2);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"report"}));

    dlg.log.clear();
    drv.choose(106, 2);
    drv.choose(107, 0);
    drv.click(110);
    // Choosing a row gives two lines, the selection change and then the click. The double click on
    // row 0 gives three: "report", "item 0" and "double 0".
    drv.choose(108, 1);
    drv.doubleClick(108, 0);
    drv.rightClick(108, 2);
    // Row -1 means the click hit no row. The menu handler still runs and is given -1.
    drv.rightClick(108, -1);
    drv.enter(101, "5");
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"combo", "listbox", "click 110", "report",
                                                 "item 1", "report", "item 0", "double 0",
                                                 "menu 2", "menu -1", "left 101"}));

    // A click on a disabled button must not reach the handler that logged "click 110" above.
    dlg.enableItem(110, false);
    dlg.log.clear();
    drv.click(110);
    EXPECT_TRUE(dlg.log.empty());
}

TEST(Dialog, ReportListKeepsColumnsAlignmentAndSelection)
{
    TestDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.columnTitles(108), (std::vector<std::string>{"Nom", "Code"}));
    EXPECT_EQ(drv.columnWidths(108), (std::vector<int>{120, 40}));
    ReportList list(dlg.control(108));
    EXPECT_EQ(list.columnAlign(1), ColumnAlign::Right);
    // The item's alignment value can also carry vertical flags, so the mask keeps only the
    // horizontal part for the comparison.
    EXPECT_EQ(dlg.controlAs<QTreeWidget>(108)->topLevelItem(0)->textAlignment(1) &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // A column put in front moves the others right with their widths.
    list.insertColumn(0, "Premier", ColumnAlign::Center, 30);
    EXPECT_EQ(drv.columnWidths(108), (std::vector<int>{30, 120, 40}));
    EXPECT_EQ(list.columnAlign(2), ColumnAlign::Right);

    list.selectItem(1);
    EXPECT_EQ(list.selectedItem(), 1);
    EXPECT_EQ(list.focusedItem(), 1);
    list.deselectItem(1);
    EXPECT_EQ(list.selectedItem(), -1);
    EXPECT_EQ(list.focusedItem(), -1);

    // Deleting the selected row leaves no row selected or focused and says so; deleting
    // another row keeps the selection on its row.
    list.selectItem(1);
    dlg.log.clear();
    // Rows hold 0, 10 and 20. With row 1 gone, the row holding 20 moves up to index 1, but the
    // selection does not pass to it.
    list.deleteItem(1);
    EXPECT_EQ(list.itemCount(), 2);
    EXPECT_EQ(list.itemText(1, 1), "20");
    EXPECT_EQ(list.selectedItem(), -1);
    EXPECT_EQ(list.focusedItem(), -1);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"report"}));
    list.selectItem(1);
    // The selected row holds 20 at index 1. Removing the row above shifts it to index 0, and the
    // selection follows the row, not the number.
    list.deleteItem(0);
    EXPECT_EQ(list.selectedItem(), 0);
    EXPECT_EQ(list.itemText(0, 1), "20");
}

TEST(Dialog, ListBoxTabStopsAreDialogUnits)
{
    TestDlg dlg;
    DialogDriver drv(dlg);
    ListBox box(dlg.control(107));
    box.setTabStops({40, 100});
    std::vector<int> px = box.tabStopsInPixels();
    ASSERT_EQ(px.size(), 2u);
    EXPECT_EQ(px[0], dialogUnitsToPixels(dlg.control(107), 40));
    EXPECT_GT(px[0], 0);
    // Four dialog units are one average character width.
    QFontMetrics fm(dlg.control(107)->font());
    // The tolerance of 2 pixels leaves room for rounding and for a slightly different way of
    // averaging the width.
    EXPECT_NEAR(dialogUnitsToPixels(dlg.control(107), 4), fm.averageCharWidth(), 2);
    // The item text keeps its tab character. Tab stops affect only how it is drawn.
    EXPECT_EQ(drv.itemText(107, 1), "c\td");
    EXPECT_FALSE(drv.grabControl(107).isNull());
}

TEST(Dialog, OwnerDrawnControlShowsItsOffscreenImage)
{
    TestDlg dlg;
    DialogDriver drv(dlg);
    // Two views of the same drawing are compared: the rendered image here, and below what the
    // control itself shows on grabbing.
    QImage image = dlg.renderControl(109);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), dlg.control(109)->size());
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
    // Sampling two pixels inside the right edge stays clear of the border between the halves,
    // wherever w / 2 rounds to.
    EXPECT_EQ(image.pixelColor(image.width() - 2, 1), QColor(0, 0, 255));
    QImage shown = drv.grabControl(109);
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() - 2), QColor(0, 0, 255));
}

TEST(Dialog, TimersFireTimerFired)
{
    TestDlg dlg;
    DialogDriver drv(dlg);
    dlg.setDialogTimer(5, 1);
    EXPECT_TRUE(dlg.isTimerRunning(5));
    QElapsedTimer clock;
    clock.start();
    // Timer events are delivered only while events are processed, so the test pumps them itself.
    // The limit of 5000 ms turns a timer that never fires into a failure instead of a hang.
    while (dlg.timerCount == 0 && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(dlg.timerCount, 1);
    EXPECT_FALSE(dlg.isTimerRunning(5));
    // Timer 8 was never started. The driver reaches timerFired directly, without waiting for a
    // clock.
    drv.fireTimer(8);
    EXPECT_EQ(dlg.log.back(), "timer 8");
}

TEST(Dialog, ModalRunsGoThroughTheScript)
{
    UiScript script;
    // One handler serves one modal run. It plays the user from inside runModal, and its click on
    // OK is what lets that call return.
    script.handleModal([](Dialog& d) {
        DialogDriver inner(d);
        inner.setText(100, "Inner");
        inner.click(1);
    });
    TestDlg first;
    EXPECT_EQ(first.runModal(), kResultOk);
    EXPECT_EQ(first.name, "Inner");

    // Nothing scripted: the dialog is cancelled and the test hears of it.
    TestDlg second;
    EXPECT_EQ(second.runModal(), kResultCancel);
    // Both runs are recorded, the handled one and the cancelled one, but only the second counts as
    // unexpected.
    ASSERT_EQ(script.modals().size(), 2u);
    EXPECT_EQ(script.modals()[0].templateId, 900);
    EXPECT_EQ(script.modals()[0].result, kResultOk);
    ASSERT_EQ(script.unexpected().size(), 1u);
    EXPECT_EQ(script.unexpected()[0], "modal dialog 900");
}

namespace {

// A dialog whose initialisation finds it cannot go on (a port that will not open).
class EndsAtOnceDlg : public Dialog {
public:
    EndsAtOnceDlg() : Dialog(kTestTemplate) {}

protected:
    bool initDialog() override
    {
        // The result is set before the modal run would start waiting, and returning true
        // afterwards must not bring the dialog back to life.
        endDialog(kResultCancel);
        return true;
    }
};

} // namespace

TEST(Dialog, EndedByItsInitialisationReturnsWithoutShowing)
{
    {
        // The dialog is also the context object of the timer below, so its destruction at the end
        // of this block cancels the pending rescue.
        EndsAtOnceDlg dlg;
        bool rescued = false;
        // Only a dialog that wrongly waits for its user is ever reached by this.
        QTimer::singleShot(20000, &dlg, [&] {
            rescued = true;
            // The qualified name calls the toolkit's own version directly and bypasses any
            // override in a derived class.
            dlg.QDialog::done(0);
        });
        // No script exists in this block, so this is the real modal path. The second half repeats
        // the check with a script active.
        EXPECT_EQ(dlg.runModal(), kResultCancel);
        EXPECT_FALSE(rescued);
        EXPECT_TRUE(dlg.isHidden());
    }
    UiScript script;
    EndsAtOnceDlg scripted;
    EXPECT_EQ(scripted.runModal(), kResultCancel);
    EXPECT_TRUE(scripted.isHidden());
    // A dialog that ends itself needs no handler, so the script must not report it as unexpected.
    EXPECT_TRUE(script.unexpected().empty());
}
