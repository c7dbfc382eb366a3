#pragma once
// Forms: the windows of the 16-bit programs, each built from a Qt Designer file whose
// widgets and actions carry the names the programs use ("DiveList", "OkBtn", "New").
//
// A form class derives from Form, hands the base its Designer file and connects its
// handlers by control name:
//
//   class TStartDlg : public platform::Form {
//   public:
//       TStartDlg() : Form(platform::designedForm<Ui::TStartDlg>()) {
//           onClick("OkBtn", [this] { OkBtnClick(); });
//       }
//   protected:
//       bool formCloseQuery() override { ... }
//   };
//
// Rules the programs rely on:
// - A button with the dynamic property "modalResult" (a number) sets the form's modal
//   result when clicked, before its click handlers run; once they have run, a modal form
//   whose result is still set is asked formCloseQuery and closes, or stays open with its
//   result reset to 0 when the query refuses. showModal returns the result.
// - Closing (close(), the window's close box) asks formCloseQuery, then formClose with the
//   default action: hide, or minimise for a child of an MDI frame. Closing the main form
//   ends the program's loop (FormApp.h).
// - Change handlers run for programmatic changes of an edit's text too; click handlers
//   of buttons, check boxes and actions and selection handlers of combo boxes and lists
//   only for the user's (or the test driver's) acts.
// - Menu and button shortcuts of a form are taken before the focused control sees the
//   key, as long as no other form is modal; a disabled action's key does nothing.
// - Texts are Windows-1252 bytes.
//
// Bounds are those of the outer frame: for a window of its own the frame the window
// manager draws, for an MDI child its child window in the frame's client area.

#include "platform/gfx/DrawContext.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QAction;
class QEventLoop;
class QImage;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace platform {

class LanguageTexts;

// What a Designer file brings: a function that builds its top-level widget (a QWidget,
// QDialog or QMainWindow) with every child.
struct FormTemplate {
    QWidget* (*build)() = nullptr;
};

namespace detail {
template <class Ui, class W>
W* formWidgetType(void (Ui::*)(W*));
template <class UiClass>
QWidget* buildDesignedForm()
{
    using W = std::remove_pointer_t<decltype(formWidgetType(&UiClass::setupUi))>;
    auto* window = new W;
    UiClass ui;
    ui.setupUi(window);
    return window;
}
} // namespace detail

// The template of a compiled Designer form.
template <class UiClass>
constexpr FormTemplate designedForm()
{
    return FormTemplate{&detail::buildDesignedForm<UiClass>};
}

// Modal results; the numbers are those of the message-box answers.
constexpr int kModalNone = 0;
constexpr int kModalOk = 1;
constexpr int kModalCancel = 2;
constexpr int kModalAbort = 3;
constexpr int kModalRetry = 4;
constexpr int kModalIgnore = 5;
constexpr int kModalYes = 6;
constexpr int kModalNo = 7;

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class CloseAction { None, Hide, Free, Minimize };

// Something on a form that is no widget but has texts the language pack translates (a
// message-box translator, a file dialog's labels).
class FormComponent {
public:
    virtual ~FormComponent() = default;
    // Takes one translated property ("Caption", "Yes", ...); false when it has none such.
    virtual bool setProperty(std::string_view property, std::string_view text) = 0;
};

class Form : public QObject {
public:
    explicit Form(const FormTemplate& tmpl);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The form's name: the object name of the Designer file's top-level widget.
    const std::string& name() const { return name_; }
    QWidget* window() const { return window_; }

    // --- controls by name (nullptr when the form has none) ---
    QWidget* control(std::string_view name) const;
    template <class T>
    T* controlAs(std::string_view name) const { return qobject_cast<T*>(control(name)); }
    QAction* action(std::string_view name) const;
    // A widget, action, menu or component of that name.
    bool has(std::string_view name) const;
    void addComponent(std::string name, FormComponent* component);  // not owned
    FormComponent* component(std::string_view name) const;

    // --- properties (widgets and actions alike where both make sense) ---
    std::string caption() const;
    void setCaption(std::string_view text);
    // The text of an edit, memo, label, button, group box, combo box (its edit or chosen
    // item), menu or action.
    std::string text(std::string_view name) const;
    void setText(std::string_view name, std::string_view text);
    std::string hint(std::string_view name) const;
    void setHint(std::string_view name, std::string_view text);
    bool isEnabled(std::string_view name) const;
    void setEnabled(std::string_view name, bool enabled);
    bool isChecked(std::string_view name) const;
    void setChecked(std::string_view name, bool checked);  // notifies change handlers
    bool isVisible(std::string_view name) const;  // shown on the form (not hidden)
    void setVisible(std::string_view name, bool visible);
    void setFocus(std::string_view name);

    // Items of a combo box, list box or radio group (a group box of radio buttons, in
    // their order on the form).
    int itemCount(std::string_view name) const;
    std::string itemText(std::string_view name, int row) const;
    void setItemText(std::string_view name, int row, std::string_view text);
    void addItem(std::string_view name, std::string_view text);
    void clearItems(std::string_view name);
    // The chosen item (a radio group's checked button), -1 when none; setting it notifies
    // nobody.
    int itemIndex(std::string_view name) const;
    void setItemIndex(std::string_view name, int row);
    // The position of a scroll bar, track bar, progress bar or gauge (0 for other controls);
    // setting it notifies change handlers, as the user's move does.
    int position(std::string_view name) const;
    void setPosition(std::string_view name, int position);

    // Rows of a multiple-selection list.
    bool isSelected(std::string_view name, int row) const;
    void setSelected(std::string_view name, int row, bool selected);
    int selectedCount(std::string_view name) const;

    // --- handlers ---
    // A button, check box, radio button, action, or a label or panel clicked.
    void onClick(std::string_view name, std::function<void()> handler);
    void onDoubleClick(std::string_view name, std::function<void()> handler);
    // An edit's or memo's text changed, a check box or radio button toggled, a combo box
    // or list chose another item.
    void onChange(std::string_view name, std::function<void()> handler);
    // The control lost the focus (the user left it).
    void onExit(std::string_view name, std::function<void()> handler);
    // A key pressed in the control: return true to consume it.
    using KeyHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;
    void onKeyDown(std::string_view name, KeyHandler handler);
    // The mouse over a control (the form's own window by the form's name): a button
    // pressed, the mouse moved (with or without a button held), a button released, at a
    // point of the control.
    enum class MouseAct { Down, Move, Up };
    using MouseHandler = std::function<void(MouseAct act, QPoint pos, Qt::MouseButtons buttons)>;
    void onMouse(std::string_view name, MouseHandler handler);
    // Paints the control: first its picture (when it has one), then the handler over it
    // at paint time, in pixels of the control.
    using PaintHandler = std::function<void(DrawContext& dc)>;
    void onPaint(std::string_view name, PaintHandler handler);
    // The control's off-screen picture, kept between paints and shown in one piece. It is
    // made (white) at the control's size, and made anew when that size has changed.
    QImage& picture(std::string_view name);
    void repaint(std::string_view name);

    // --- showing and closing ---
    void show();  // shows and raises; a minimised form stays minimised
    void hide();
    bool isShown() const;
    // Asks formCloseQuery; true when the form closed.
    bool close();
    // Runs the form modal (with a UiScript active, the script drives it) and returns the
    // modal result; a form closed without one returns kModalCancel.
    int showModal();
    bool inModalRun() const { return modalLevel_ > 0; }
    int modalResult() const { return modalResult_; }
    // Setting a result other than 0 on a modal form ends it as a button would.
    void setModalResult(int result);

    // --- placement ---
    QRect bounds() const;  // outer frame
    void setBounds(const QRect& outer);
    WindowState windowState() const;
    void setWindowState(WindowState state);
    QPoint clientToScreen(QPoint p) const;  // an MDI frame's client is its MDI area

    // --- kind of window ---
    // A tool window kept above the program's other windows.
    void setStayOnTop(bool onTop);
    // An MDI frame is a form with a QMdiArea; a child lives in its area, or leaves it
    // (hidden) and comes back.
    QMdiArea* mdiArea() const;
    void makeMdiChild(Form& frame);
    void leaveMdiFrame();
    bool isMdiChild() const { return mdiFrame_ != nullptr; }

    // --- language ---
    // Applies the texts of this form's section of a language (FormComponent properties
    // included): ".Caption", "<name>.Caption", "<name>.Hint", "<name>.Items.<n>".
    void translate(const LanguageTexts& texts, std::string_view language);

    // The form that owns a widget (nullptr when none).
    static Form* of(const QWidget* widget);
    // Every living form, in the order of their making.
    static const std::vector<Form*>& all();

protected:
    virtual void formShow() {}
    virtual bool formCloseQuery() { return true; }
    virtual void formClose(CloseAction& action) { (void)action; }
    virtual void formResize() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormShortcuts;
    QWidget* outer() const;  // the subwindow of an MDI child, else the window
    void connectModalButtons();
    void buttonClicked(int result);
    bool runClose(bool modalEnd);
    void endModal();
    bool takeShortcut(int key, Qt::KeyboardModifiers modifiers);

    QWidget* window_ = nullptr;
    std::string name_;
    std::map<std::string, FormComponent*, std::less<>> components_;
    std::map<QObject*, std::vector<std::function<void()>>> clicks_;
    std::map<QObject*, std::vector<KeyHandler>> keys_;
    std::map<QObject*, PaintHandler> painters_;
    std::map<QObject*, std::vector<MouseHandler>> mouse_;
    std::map<QObject*, std::unique_ptr<QImage>> pictures_;
    std::map<QObject*, std::vector<std::function<void()>>> doubleClicks_;
    std::map<QObject*, std::vector<std::function<void()>>> exits_;
    QMdiSubWindow* subWindow_ = nullptr;
    Form* mdiFrame_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = kModalNone;
    int modalLevel_ = 0;
    bool modalDone_ = false;
    bool closing_ = false;
};

} // namespace platform
