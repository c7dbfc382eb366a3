#pragma once
// Drives a form the way a person would, for tests: find controls, menu items and
// components by name, type, click, choose, press keys, close the window, and read back
// texts, states and pictures. A name the form lacks makes the call throw
// std::logic_error naming it, so a test fails with a clear reason. Disabled or hidden
// controls and menu items do nothing when acted on, as on screen.
//
// Modal forms opened meanwhile are driven through UiScript::handleForm; beeps are
// counted by the active UiScript.

#include "platform/ui/Form.h"

#include <QImage>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FormDriver {
public:
    explicit FormDriver(Form& form);

    Form& form() const { return form_; }
    QWidget* control(std::string_view name) const;  // throws when missing
    bool has(std::string_view name) const { return form_.has(name); }

    // --- acting ---
    // Types text into an edit, memo or editable combo box (replacing its text).
    void setText(std::string_view name, std::string_view text);
    // Clicks a button, check box, radio button, menu item (an action) or a panel.
    void click(std::string_view name);
    // Moves a scroll bar or track bar to a position, as a drag would.
    void scroll(std::string_view name, int position);
    // Leaves the control: it loses the focus.
    void leave(std::string_view name);
    // Chooses an item of a combo box or list (a list's only selected row).
    void choose(std::string_view name, int row);
    // Adds a row to a multiple-selection list's selection, as a click with Ctrl would.
    void addToSelection(std::string_view name, int row);
    void doubleClick(std::string_view name, int row = -1);
    // Presses and releases a key in the control, which takes the focus first.
    void pressKey(std::string_view name, int key, Qt::KeyboardModifiers modifiers = {});
    // The window's close box.
    void closeWindow();
    // The left mouse button pressed at a point of the control (the form's own window by
    // the form's name), the mouse moved to a point (with the button held or not), the
    // button released.
    void mouseDown(std::string_view name, QPoint pos);
    void mouseMove(std::string_view name, QPoint pos, bool held);
    void mouseUp(std::string_view name, QPoint pos);

    // --- reading ---
    std::string caption() const { return form_.caption(); }
    std::string text(std::string_view name) const;
    std::string hint(std::string_view name) const;
    bool isEnabled(std::string_view name) const;
    bool isChecked(std::string_view name) const;
    bool isVisible(std::string_view name) const;
    int count(std::string_view name) const;
    std::string itemText(std::string_view name, int row) const;
    std::vector<std::string> items(std::string_view name) const;
    int itemIndex(std::string_view name) const;
    int position(std::string_view name) const;
    std::vector<int> selectedRows(std::string_view name) const;

    // --- pictures ---
    QImage grab() const;  // the window as shown (an MDI child with its frame)
    QImage grabControl(std::string_view name) const;
    bool saveImage(const std::string& path) const;

private:
    void need(std::string_view name) const;
    Form& form_;
};

} // namespace platform
