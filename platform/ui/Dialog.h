#pragma once
// Dialogs built from numbered templates (Qt Designer files compiled into the program),
// whose controls are reached by their numeric id: each control of a template carries the
// dynamic property "ctrlId" (or an object name "c<id>").
//
// A dialog derives from Dialog, hands its template to the base, fills and reads its
// members in exchange() (called in both directions by exchangeData), and registers for
// the notifications it needs. The notifications follow the old rules about programmatic
// changes: button clicks, item clicks, double clicks, context menus and combo or list box
// selection changes come only from the user (or the test driver acting as one); list view
// selection changes and edit text changes also come from the program.
//
// Buttons 1 and 2 call okPressed and cancelPressed; so do Enter and Escape.

#include "platform/gfx/DrawContext.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>

class QScrollBar;

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a template brings: its number and the function that builds its controls.
struct DialogTemplate {
    int id = 0;
    void (*setup)(QDialog* dialog) = nullptr;
};

// Builds a template's controls from the class that the Designer file compiles to.
template <class UiClass>
void setupFromForm(QDialog* dialog)
{
    UiClass form;
    form.setupUi(dialog);
}

// The template of number id, made from a compiled Designer form.
template <class UiClass>
constexpr DialogTemplate formTemplate(int id)
{
    return DialogTemplate{id, &setupFromForm<UiClass>};
}

constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;

// A mouse move or a left-button press over a dialog, at a point of its client area.
struct MouseInput {
    enum class Action { Move, LeftDown };
    Action action = Action::Move;
    QPoint pos;               // dialog client coordinates
    bool leftHeld = false;    // the left button is down (during a move, or the press itself)
};

// Where a top-level window stands: its normal (not maximized) rectangle, client area in
// screen coordinates, and whether it is maximized.
struct WindowPlace {
    QRect normal;
    bool maximized = false;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// What a scroll bar tells its window, with the codes programs of the old platform know.
enum class ScrollCode {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,  // the thumb was let go at the position
    ThumbTrack = 5,     // the thumb is being dragged through the position
    Top = 6,
    Bottom = 7,
    EndScroll = 8
};

class Dialog;

// One pass of data exchange between the controls and the members of a dialog.
class DataExchange {
public:
    DataExchange(Dialog& dialog, bool fromControls) : dialog_(dialog), from_(fromControls) {}

    bool fromControls() const { return from_; }
    bool failed() const { return failed_; }
    Dialog& dialog() { return dialog_; }

    // Text of an edit, label, button or combo box (Windows-1252). Reading cuts it to
    // maxLength bytes when one is given; writing sets the edit's length limit too.
    void text(int id, std::string& value, int maxLength = -1);
    // Reading: whether the control shows another text than the exchange last wrote there
    // (the user changed it). Always false when writing.
    bool edited(int id) const;
    // A whole number in an edit. Reading takes the number only when the text is one and
    // lies in [min, max]; otherwise the member keeps its value.
    void numberOrKeep(int id, int& value, int min, int max);
    // A checked whole number in an edit. Reading refuses a text that is no whole number
    // ("Entrez un nombre entier.") or lies outside [min, max] ("Entrez un nombre entier
    // entre %d et %d.") with a message box: the exchange fails, the focus goes to the
    // field and the member keeps its value. With rangeMessageOnly a text that is no
    // number gets the range message too.
    void number(int id, int& value, int min, int max, bool rangeMessageOnly = false);
    // A file path in an edit, in the system's own text (UTF-8), not Windows-1252.
    void path(int id, std::string& value);
    // A checked real number in an edit, written in its shortest form ("50", "12.5").
    // Reading refuses a text that is no finite number ("Entrez un nombre.") as number does.
    void real(int id, double& value);
    // Writes the text only (what a user types is not read back).
    void show(int id, std::string_view value);
    // Check box: 0 or 1.
    void check(int id, int& value);
    // Radio group, the buttons in the order of their values: the index of the checked one
    // (-1 when none) and back.
    void radio(std::initializer_list<int> ids, int& index);
    // Current index of a combo box, list box or list view (-1 when none).
    void listIndex(int id, int& index);

    // Marks the exchange failed and puts the focus on the control.
    void fail(int id);

private:
    Dialog& dialog_;
    bool from_;
    bool failed_ = false;
};

class Dialog : public QDialog {
public:
    Dialog(const DialogTemplate& tmpl, QWidget* parent = nullptr);
    ~Dialog() override;

    int templateId() const { return templateId_; }

    // Runs the dialog modal to its owner (or to the program without one) and returns the
    // result given to endDialog. With a UiScript active the script drives it instead.
    int runModal();
    // Shows the dialog modeless (beside its owner, blocking nothing).
    void openModeless();
    // Initialises the dialog once: initDialog runs before the first show.
    void ensureInitialised();

    // Moves member values to the controls (fromControls false) or back; false when a
    // read failed. After a read that worked, every control's text counts as written.
    bool exchangeData(bool fromControls);
    // Ends a modal run (or hides a modeless dialog) with this result.
    void endDialog(int result);
    bool isEnded() const { return ended_; }
    int result() const { return result_; }

    // --- controls by id ---
    QWidget* control(int id) const;  // nullptr when the template has none
    template <class T>
    T* controlAs(int id) const { return qobject_cast<T*>(control(id)); }
    std::vector<int> controlIds() const;
    static int idOf(const QWidget* widget);  // 0 when it has none

    // Texts in Windows-1252. A multi-line edit gives its line breaks as "\r\n".
    std::string itemText(int id) const;
    // Writes the text and remembers it as the text the program wrote (TextMemory.h).
    void setItemText(int id, std::string_view text);
    // Whether the control shows another text than the one last written there.
    bool isItemEdited(int id) const;
    // The most characters the user can type into an edit, editable combo box or
    // multi-line edit (a line break of a multi-line edit counts two, as "\r\n"). A longer
    // text written by the program stays whole in a multi-line edit; a line edit cuts it.
    void limitItemText(int id, int length);
    void enableItem(int id, bool enabled);
    bool isItemEnabled(int id) const;
    void checkItem(int id, bool checked);
    bool isItemChecked(int id) const;
    void focusItem(int id);
    // Shows or hides a control (a hidden control keeps its state and its id).
    void showItem(int id, bool shown);
    bool isItemShown(int id) const;

    // --- notifications ---
    void onClicked(int id, std::function<void()> handler);
    void onSelectionChanged(int id, std::function<void()> handler);
    void onTextChanged(int id, std::function<void()> handler);
    void onFocusLost(int id, std::function<void()> handler);
    // Item notifications of list views, list boxes and trees: the row, -1 off the items.
    void onItemClicked(int id, std::function<void(int row)> handler);
    void onItemDoubleClicked(int id, std::function<void(int row)> handler);
    // A right click: the row under the pointer (-1 off the items) and the screen point.
    void onContextMenu(int id, std::function<void(int row, QPoint global)> handler);

    // --- owner-drawn controls ---
    // The control is drawn at paint time into an off-screen image of its size, cleared
    // to the background colour, by the handler, and copied onto it in one piece.
    using DrawHandler = std::function<void(DrawContext& dc, int width, int height)>;
    void onDraw(int id, DrawHandler handler, Color background = 0xFFFFFF);
    // Draws the control as its paint event would and returns the image.
    QImage renderControl(int id) const;
    // Asks for a repaint of the owner-drawn control (or of the whole dialog with id 0).
    void redraw(int id = 0);

    // --- owner-drawn controls whose image persists ---
    // The owner draws the image off screen (makeBitmap, ImageContext) when it redraws and
    // hands it over; a paint only copies it, so what is drawn over it afterwards (an
    // inverting cursor line) stays until the owner draws or hands over again.
    void setControlImage(int id, QImage image);
    // Draws over the image shown in the control (none yet: nothing happens) and repaints.
    void drawOverControl(int id, const std::function<void(DrawContext& dc)>& draw);
    // The image the control shows; null when it has none.
    QImage controlImage(int id) const;

    // --- the mouse ---
    // Mouse moves (with or without a button held) and left-button presses over the dialog,
    // in its client coordinates. From the first handler on, the dialog follows the mouse
    // and its static controls (labels, frames, group boxes) let the mouse through to it, so
    // a chart drawn in a static is followed too. Buttons, lists and edits keep their mouse.
    void onMouse(std::function<void(const MouseInput& input)> handler);
    void notifyMouse(const MouseInput& input);

    // --- resizable windows ---
    // A frame the user can size, with a maximize box when asked.
    void makeResizable(bool maximizeBox);
    // Takes the normal rectangle and, when maximized, the maximized state.
    void applyPlace(const WindowPlace& place);
    WindowPlace place() const;

    // --- windows of their own ---
    // A top-level window without owner, with a caption and no close button or system
    // menu. Escape and the window manager's close leave it open: it goes only when the
    // program deletes it.
    void makeCaptionOnly();
    bool keepsOpen() const { return keepOpen_; }
    // The top-left corner of the window's frame in screen coordinates, and moving the
    // window there without changing its size.
    QPoint corner() const;
    void moveCorner(QPoint screen);
    // Sizes and places the window as its first show would (centred over its owner), so
    // that its corner can be read before it shows. A window moved already stays there.
    void placeAsShown();

    // --- the dialog's own vertical scroll bar, at its right edge ---
    // The bar appears with the first of these calls. It moves only when the program sets
    // its position: a click or a drag only notifies.
    void setVScrollRange(int minimum, int maximum);
    void setVScrollPos(int position);
    int vScrollPos() const;
    int vScrollMinimum() const;
    int vScrollMaximum() const;
    bool hasVScrollBar() const { return vScroll_ != nullptr; }
    using ScrollHandler = std::function<void(ScrollCode code, int position)>;
    void onVScroll(ScrollHandler handler);
    // A notification as the bar sends it (the test driver uses it).
    void notifyVScroll(ScrollCode code, int position);
    QScrollBar* vScrollBar() const;  // nullptr until the bar appears

    // --- column headers of a list view ---
    // A click on a column header: the column (0-based).
    void onColumnClicked(int id, std::function<void(int column)> handler);
    void notifyColumnClicked(int id, int column);

    // --- timers ---
    void setDialogTimer(int timerId, int milliseconds);
    void stopDialogTimer(int timerId);
    bool isTimerRunning(int timerId) const;
    // Calls timerFired as the timer would (the test driver uses it).
    void fireTimer(int timerId) { timerFired(timerId); }

    // The widget behind a control, for the test driver's notifications.
    void notifyItemClicked(int id, int row);
    void notifyItemDoubleClicked(int id, int row);
    void notifyContextMenu(int id, int row, QPoint global);
    void notifySelectionChanged(int id);
    void notifyFocusLost(int id);

protected:
    // Runs once before the first show; the default moves the members to the controls.
    // Returning false leaves the focus where the dialog put it.
    virtual bool initDialog();
    virtual void exchange(DataExchange& dx);
    // The default reads the controls and ends with kResultOk when that worked.
    virtual void okPressed();
    virtual void cancelPressed();
    // Runs once as the dialog ends, whatever the result.
    virtual void closing() {}
    virtual void timerFired(int timerId);

    void reject() override;
    void accept() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void bindControls();
    void finish(int result);
    void watch(QWidget* w);
    QWidget* ensureVScrollBar();
    void placeVScrollBar();

    int templateId_ = 0;
    std::map<int, QWidget*> controls_;
    bool initialised_ = false;
    bool ended_ = false;
    bool inModalRun_ = false;
    int result_ = 0;

    std::map<int, std::vector<std::function<void()>>> focusLost_;
    std::map<int, std::vector<std::function<void(int)>>> itemClicked_;
    std::map<int, std::vector<std::function<void(int)>>> itemDoubleClicked_;
    std::map<int, std::vector<std::function<void(int, QPoint)>>> contextMenu_;
    std::map<int, std::vector<std::function<void()>>> selectionChanged_;
    struct Drawer {
        DrawHandler handler;
        Color background;
    };
    std::map<int, Drawer> drawers_;
    std::map<int, QImage> images_;  // persistent images of owner-drawn controls
    std::vector<std::function<void(const MouseInput&)>> mouse_;
    std::map<int, int> timers_;  // dialog timer id -> toolkit timer id
    bool keepOpen_ = false;
    class VScrollBar;
    VScrollBar* vScroll_ = nullptr;
    std::vector<ScrollHandler> vScrollHandlers_;
    std::map<int, std::vector<std::function<void(int)>>> columnClicked_;
};

} // namespace platform
