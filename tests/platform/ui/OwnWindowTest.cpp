// Windows of their own beside a modal dialog: a caption-only window that stays open and
// takes input while a dialog runs modal to its owner, its corner on the screen; push-like
// radio groups as one index; the dialog's own scroll bar; list view column headers.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"

#include "ui_ownwnddlg.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace platform;

namespace {

// Runs several instances of one form as separate windows and checks which of them still take
// input, where they stand and what their controls report. OwnWnd keeps what its handlers hear in
// counted, columns and scrolls, and its radio group in choice. Most steps go through DialogDriver,
// but the modality test clicks through the window system so that blocking by a modal dialog takes
// effect.
const DialogTemplate kOwnWndTemplate = formTemplate<Ui::OwnWndDlg>(903);

class OwnWnd : public Dialog {
public:
    explicit OwnWnd(QWidget* parent = nullptr) : Dialog(kOwnWndTemplate, parent) {}
    // Position 1 in the radio list below, so control 1026 starts checked.
    int choice = 1;
    int counted = 0;
    std::vector<std::pair<ScrollCode, int>> scrolls;
    std::vector<int> columns;

protected:
    bool initDialog() override
    {
        onClicked(1001, [this] { ++counted; });
        // The handler gets the column's index, not its title, so the numbers refer to the order at
        // the time of the click.
        onColumnClicked(1112, [this](int c) { columns.push_back(c); });
        return Dialog::initDialog();
    }
    // The ids are not consecutive, so the index comes from the order in this list: 1024 is 0, 1026
    // is 1, 1027 is 2.
    void exchange(DataExchange& dx) override { dx.radio({1024, 1026, 1027}, choice); }
};

// Clicks the middle of a control through the window system, as a person's click arrives.
void systemClick(Dialog& dlg, int id)
{
    QWidget* w = dlg.control(id);
    QWindow* window = dlg.windowHandle();
    // The window handle is null until a native window has been created, so the dialog must be
    // opened first. A failed assertion leaves only this helper, and the calling test goes on.
    ASSERT_NE(window, nullptr);
    // Sent to the window, not to the widget, so the toolkit itself decides whether a modal dialog
    // blocks the click. The position must therefore be in the dialog's coordinates.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      w->mapTo(&dlg, w->rect().center()));
}

} // namespace

TEST(OwnWindow, CaptionOnlyStaysOpenAndStandsAtItsCorner)
{
    OwnWnd wnd;
    wnd.makeCaptionOnly();
    const Qt::WindowFlags flags = wnd.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(wnd.parentWidget(), nullptr);

    // The corner is set before the window opens and must still hold once it is shown.
    wnd.moveCorner(QPoint(130, 70));
    wnd.openModeless();
    DialogDriver drv(wnd);
    EXPECT_EQ(wnd.corner(), QPoint(130, 70));
    // Neither Escape nor a request to close may end or hide this window.
    drv.pressEscape();
    EXPECT_TRUE(drv.requestClose());
    EXPECT_TRUE(wnd.isVisible());
    EXPECT_FALSE(wnd.isEnded());
}

TEST(OwnWindow, TakesInputWhileADialogRunsModalToTheFrame)
{
    OwnWnd frame;  // stands in for the main frame
    frame.openModeless();
    // Its owner is frame, while beside has no parent. That difference decides which of the two is
    // blocked.
    OwnWnd modal(&frame);
    OwnWnd beside;
    beside.makeCaptionOnly();
    beside.openModeless();

    bool ran = false;
    // Queued before runModal because that call blocks. The event loop inside it then runs this
    // lambda while the dialog is up.
    QTimer::singleShot(0, [&] {
        ran = true;
        EXPECT_EQ(modal.windowModality(), Qt::WindowModal);
        systemClick(beside, 1001);
        systemClick(frame, 1001);  // blocked by the modal dialog
        systemClick(modal, 1001);
        // Ends the modal run. Without this, runModal would go on waiting.
        modal.endDialog(kResultOk);
    });
    modal.runModal();
    // Shows that the lambda ran, as its own checks would otherwise be skipped without a failure.
    EXPECT_TRUE(ran);
    EXPECT_EQ(beside.counted, 1);
    EXPECT_EQ(frame.counted, 0);
    EXPECT_EQ(modal.counted, 1);

    // Without the modal run the frame takes clicks again.
    systemClick(frame, 1001);
    EXPECT_EQ(frame.counted, 1);
}

TEST(OwnWindow, PlacedAsShownBeforeItShows)
{
    OwnWnd frame;
    frame.resize(600, 400);
    frame.move(100, 100);
    frame.openModeless();
    OwnWnd dlg(&frame);
    dlg.placeAsShown();
    // Taken before the window is shown. After opening and processing events, the corner must be
    // the same, so the window does not jump.
    const QPoint before = dlg.corner();
    dlg.openModeless();
    QApplication::processEvents();
    EXPECT_EQ(dlg.corner(), before);
    // The frame was moved to x = 100 and is 600 wide, so a narrower dialog centred over it starts
    // further right.
    EXPECT_GT(before.x(), 100);  // centred over the frame
    dlg.endDialog(kResultCancel);
}

TEST(OwnWindow, PushLikeRadiosAreOneIndex)
{
    OwnWnd wnd;
    DialogDriver drv(wnd);
    EXPECT_TRUE(drv.isChecked(1026));
    drv.click(1027);
    drv.click(1027);  // a second click keeps it chosen
    EXPECT_FALSE(drv.isChecked(1026));
    ASSERT_TRUE(wnd.exchangeData(true));
    EXPECT_EQ(wnd.choice, 2);
    wnd.choice = 0;
    wnd.exchangeData(false);
    EXPECT_TRUE(drv.isChecked(1024));
    EXPECT_FALSE(drv.isChecked(1027));
    EXPECT_TRUE(wnd.controlAs<QPushButton>(1024)->isFlat());
}

// The bar reports requests and leaves the move to the handler. Here only LineUp is followed, so of
// the six driver steps one changes the position, from 2024 to 2023.
TEST(OwnWindow, ScrollBarTellsAndMovesOnlyWhereTheProgramSetsIt)
{
    OwnWnd wnd;
    wnd.setVScrollRange(1979, 2024);
    wnd.setVScrollPos(2024);
    wnd.onVScroll([&wnd](ScrollCode code, int pos) {
        wnd.scrolls.push_back({code, pos});
        if (code == ScrollCode::LineUp)
            wnd.setVScrollPos(wnd.vScrollPos() - 1);
    });
    DialogDriver drv(wnd);
    ASSERT_NE(wnd.vScrollBar(), nullptr);
    EXPECT_TRUE(wnd.vScrollBar()->isVisible());
    EXPECT_LE(wnd.vScrollBar()->geometry().right(), wnd.width());

    drv.scroll(ScrollCode::LineUp);
    drv.scroll(ScrollCode::PageDown);  // not followed by the program: no move
    drv.scroll(ScrollCode::Top);
    drv.scroll(ScrollCode::Bottom);
    drv.scroll(ScrollCode::PageUp);
    drv.scroll(ScrollCode::LineDown);
    EXPECT_EQ(drv.scrollPos(), 2023);
    EXPECT_EQ(drv.scrollMinimum(), 1979);
    EXPECT_EQ(drv.scrollMaximum(), 2024);
    drv.dragThumb(1990);
    // Each code comes with the position before the handler acts, so LineUp carries 2024 and the
    // next ones 2023. A thumb drag gives three codes in turn, all with the thumb's own position,
    // 1990.
    const std::vector<std::pair<ScrollCode, int>> expected{
        {ScrollCode::LineUp, 2024},       {ScrollCode::PageDown, 2023},
        {ScrollCode::Top, 2023},          {ScrollCode::Bottom, 2023},
        {ScrollCode::PageUp, 2023},       {ScrollCode::LineDown, 2023},
        {ScrollCode::ThumbTrack, 1990},   {ScrollCode::ThumbPosition, 1990},
        {ScrollCode::EndScroll, 1990}};
    EXPECT_EQ(wnd.scrolls, expected);
    // The codes are those of the old platform.
    EXPECT_EQ(int(ScrollCode::ThumbTrack), 5);
    EXPECT_EQ(int(ScrollCode::Bottom), 7);
}

TEST(OwnWindow, ColumnHeadersNotifyTheirColumnAndColumnsGo)
{
    OwnWnd wnd;
    DialogDriver drv(wnd);
    ReportList list(wnd.control(1112));
    list.insertColumn(0, "Mod\xE8le", ColumnAlign::Left, 215);
    // The literal is split so that the final "e" is not read as another hex digit of \xE9.
    list.insertColumn(1, "Plong\xE9" "e", ColumnAlign::Right, 75);
    list.insertColumn(2, "Reste", ColumnAlign::Left, 40);
    list.insertItem(0, "Mares");
    list.setItemText(0, 1, "3");
    list.setItemText(0, 2, "x");

    drv.clickColumn(1112, 1);
    drv.clickColumn(1112, 0);
    EXPECT_EQ(wnd.columns, (std::vector<int>{1, 0}));

    // The cells go with their column: "3" disappears from the row, and "Reste" moves to index 1
    // with its width of 40 and its left alignment.
    list.deleteColumn(1);
    EXPECT_EQ(drv.columnTitles(1112), (std::vector<std::string>{"Mod\xE8le", "Reste"}));
    EXPECT_EQ(drv.columnWidths(1112), (std::vector<int>{215, 40}));
    EXPECT_EQ(drv.row(1112, 0), (std::vector<std::string>{"Mares", "x"}));
    EXPECT_EQ(list.columnAlign(1), ColumnAlign::Left);
    // Index 0 is deleted twice because the remaining column moves into its place after the first
    // call.
    list.deleteColumn(0);
    list.deleteColumn(0);
    EXPECT_EQ(list.columnCount(), 0);

    // A hidden list takes no header click.
    wnd.showItem(1112, false);
    drv.clickColumn(1112, 0);
    EXPECT_EQ(wnd.columns.size(), 2u);
}
