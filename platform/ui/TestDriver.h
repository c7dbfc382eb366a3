#pragma once
// Drives a dialog the way a person would, for tests: open it (offscreen, without
// blocking), find controls by id, type text, leave a field, click, choose items, and read
// back texts, states and images. A control that is missing makes the call throw
// std::logic_error naming the id, so a test fails with a clear reason.
//
// Widgets need a QApplication for the whole test run (see tests/platform/ui/GuiApp.cpp for a
// GoogleTest environment that makes one); tests run with QT_QPA_PLATFORM=offscreen.
//
// Nested modal dialogs and message boxes are answered through a UiScript (UiScript.h):
//   platform::UiScript script;
//   script.handleModal([](platform::Dialog& d) {
//       platform::DialogDriver inner(d);
//       inner.setText(1432, "Mon ordi");
//       inner.click(1);
//   });

#include "platform/ui/Dialog.h"

#include <QEvent>
#include <QImage>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DialogDriver {
public:
    // Opens the dialog when it is not open yet (initialised and shown, not modal).
    explicit DialogDriver(Dialog& dialog);

    Dialog& dialog() const { return dialog_; }
    QWidget* control(int id) const;  // throws when missing
    bool has(int id) const { return dialog_.control(id) != nullptr; }

    // --- acting ---
    // Types text into an edit or editable combo box (replacing its text).
    void setText(int id, std::string_view text);
    // Takes the focus away from the control, as tabbing out of it would.
    void leave(int id);
    // setText then leave.
    void enter(int id, std::string_view text);
    // Clicks a button; a disabled or hidden one does nothing, as on screen.
    void click(int id);
    // Chooses an item of a combo box, list box, list view or tree (its row) as a click on
    // it would: selected, current, and the click and selection notifications sent.
    void choose(int id, int row);
    void doubleClick(int id, int row);
    // A right click on the row (-1: beside the items).
    void rightClick(int id, int row);
    // Clicks the arrows of an up-down control count times, up (positive) or down.
    void step(int id, int count);
    // Fires a dialog timer once.
    void fireTimer(int timerId) { dialog_.fireTimer(timerId); }
    // Presses Escape.
    void pressEscape();
    // Asks the window to close as the window manager's close button would; true when it
    // stayed open.
    bool requestClose();
    // Acts on the dialog's own vertical scroll bar: a click on an arrow or beside the
    // thumb, or Top and Bottom of its menu (the other codes do nothing).
    void scroll(ScrollCode code);
    // Drags the thumb to the position and lets it go.
    void dragThumb(int position);
    // Clicks the header of a list view's column (a hidden or disabled list takes none).
    void clickColumn(int id, int column);
    // Presses and releases a key (a Qt::Key) in the control, which gets the focus first.
    void pressKey(int id, int key);
    // Moves the mouse to a point of the dialog's client area (or of a control), with the
    // left button held or not. The move goes to what lies under the point, as on screen:
    // a button or a list keeps it, a static lets it through to the dialog.
    void moveMouse(QPoint pos, bool leftHeld = false);
    void moveMouseOver(int id, QPoint pos, bool leftHeld = false);
    // The left button pressed, released, or both (a click) at a point of the dialog or of
    // a control.
    void pressLeft(QPoint pos);
    void releaseLeft(QPoint pos);
    void leftClickOver(int id, QPoint pos);

    // --- reading ---
    std::string text(int id) const;
    bool isEnabled(int id) const;
    bool isChecked(int id) const;
    bool isVisible(int id) const;
    int count(int id) const;                               // items of a list or combo
    std::string itemText(int id, int row, int column = 0) const;
    int selected(int id) const;                            // current row, -1 when none
    std::vector<std::string> columnTitles(int id) const;   // list view
    std::vector<int> columnWidths(int id) const;
    // The scroll bar of the dialog: position and range (0 without a bar).
    int scrollPos() const { return dialog_.vScrollPos(); }
    int scrollMinimum() const { return dialog_.vScrollMinimum(); }
    int scrollMaximum() const { return dialog_.vScrollMaximum(); }
    std::vector<std::string> row(int id, int row) const;   // every column of a list view row
    std::vector<std::string> treeOutline(int id) const;    // TreeView::outline
    bool isExpanded(int id, int row) const;                // a root of a tree

    // --- images ---
    QImage grab() const;                 // the whole dialog
    QImage grabControl(int id) const;    // one control as shown
    // The persistent image of an owner-drawn control (Dialog::setControlImage), null when
    // it has none.
    QImage shownImage(int id) const;
    bool saveImage(const std::string& path) const;

    bool ended() const { return dialog_.isEnded(); }
    int result() const { return dialog_.result(); }

private:
    // Sends a mouse event to the widget under the dialog point.
    void sendMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held);

    Dialog& dialog_;
};

} // namespace platform
