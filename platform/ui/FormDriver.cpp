/*
 * Acts on a form's controls by name and reads them back, turning calls into the focus changes,
 * widget calls or synthetic events that a user's action would cause. Names are resolved through
 * control() or need(), which throw std::logic_error for an unknown one; the readers run such a
 * check and then pass the question on to the Form. Events go out through QApplication::sendEvent,
 * so their handlers have run by the time a call returns. The driver holds only a reference to the
 * form, which must outlive it.
 */
#include "platform/ui/FormDriver.h"

#include "platform/base/Cp1252.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <stdexcept>

namespace platform {

// Pending events are handled first, so work the form queued while it was being set up is done
// before the first action.
FormDriver::FormDriver(Form& form) : form_(form) { QApplication::processEvents(); }

void FormDriver::need(std::string_view name) const
{
    if (!form_.has(name))
        throw std::logic_error("form " + form_.name() + " has no " + std::string(name));
}

QWidget* FormDriver::control(std::string_view name) const
{
    QWidget* w = form_.control(name);
    if (!w)
        throw std::logic_error("form " + form_.name() + " has no control " + std::string(name));
    return w;
}

void FormDriver::setText(std::string_view name, std::string_view text)
{
    // A missing control throws here, while a disabled one returns before the focus moves, so no
    // focus handler runs for it.
    QWidget* w = control(name);
    if (!w->isEnabled())
        return;
    // In an active window, whatever the previous control does on losing the focus runs before this
    // one's text changes.
    w->setFocus(Qt::TabFocusReason);
    QString t = toQString1252(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->isReadOnly())
            return;
        // insert() replaces the selection and, unlike setText(), counts as an edit: textEdited is
        // emitted as well as textChanged, and the maximum length applies.
        edit->selectAll();
        edit->insert(t);
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
        combo->lineEdit()->selectAll();
        combo->lineEdit()->insert(t);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        if (!plain->isReadOnly())
            plain->setPlainText(t);
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        if (!rich->isReadOnly())
            rich->setPlainText(t);
    } else {
        // A combo box that is not editable also ends here; its rows are picked with choose().
        throw std::logic_error("control " + std::string(name) + " takes no typed text");
    }
}

void FormDriver::click(std::string_view name)
{
    need(name);
    // Actions are looked up first; a name without one falls through to control(), which throws if
    // there is no widget either.
    if (QAction* a = form_.action(name)) {
        if (a->isEnabled() && a->isVisible())
            a->trigger();
        return;
    }
    QWidget* w = control(name);
    // isVisibleTo() asks whether the control would show if the form's window did, so a form not
    // yet on screen can be clicked while controls hidden inside it cannot.
    if (!w->isEnabled() || !w->isVisibleTo(form_.window()))
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->click();
        return;
    }
    // Other widgets get a press and a release at their centre: one of 101 by 20 pixels is hit at
    // (50.5, 10). The held buttons are those after the event, hence LeftButton in the press and
    // NoButton in the release.
    QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void FormDriver::scroll(std::string_view name, int position)
{
    auto* slider = qobject_cast<QAbstractSlider*>(control(name));
    if (!slider)
        throw std::logic_error("control " + std::string(name) + " is no scroll bar");
    // setValue() brings the position into the slider's range and emits valueChanged only on a
    // change: 150 on a range of 0 .. 100 ends at 100.
    if (slider->isEnabled() && slider->isVisibleTo(form_.window()))
        slider->setValue(position);
}

void FormDriver::leave(std::string_view name)
{
    QWidget* w = control(name);
    if (w->hasFocus()) {
        // Qt delivers the focus-out itself here; returning keeps the control from getting a second
        // one below.
        w->clearFocus();
        return;
    }
    // A window that is not active gets the focus event directly.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

void FormDriver::choose(std::string_view name, int row)
{
    QWidget* w = control(name);
    if (!w->isEnabled())
        return;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setCurrentIndex(row);
        // setCurrentIndex() never emits activated, which Qt keeps for user choices, and is silent
        // when the row is already current. Emitting it by hand makes choosing the same row again
        // count too.
        emit combo->activated(row);
        return;
    }
    auto* list = qobject_cast<QListWidget*>(w);
    if (!list)
        throw std::logic_error("control " + std::string(name) + " has no items");
    // A row outside the list gives null and changes nothing, not even the focus.
    QListWidgetItem* item = list->item(row);
    if (!item)
        return;
    list->setFocus(Qt::MouseFocusReason);
    list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    // Selecting through code emits no clicked signal, so handlers tied to a click are reached this
    // way.
    emit list->clicked(list->indexFromItem(item));
}

void FormDriver::addToSelection(std::string_view name, int row)
{
    auto* list = qobject_cast<QListWidget*>(control(name));
    QListWidgetItem* item = list ? list->item(row) : nullptr;
    if (!item || !list->isEnabled())
        return;
    // Select keeps the rows already selected, where ClearAndSelect in choose() drops them:
    // choose(1) and then row 3 here leaves 1 and 3 selected.
    list->setCurrentItem(item, QItemSelectionModel::Select);
    emit list->clicked(list->indexFromItem(item));
}

void FormDriver::doubleClick(std::string_view name, int row)
{
    QWidget* w = control(name);
    if (!w->isEnabled())
        return;
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        // A double-click starts with a click, so the row is chosen first. The default of -1 skips
        // this, and the signal then carries an invalid index.
        if (row >= 0)
            choose(name, row);
        // Looked up only after choose(), whose click handlers may have changed the rows.
        QListWidgetItem* item = list->item(row);
        emit list->doubleClicked(item ? list->indexFromItem(item) : QModelIndex());
        return;
    }
    QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
}

void FormDriver::pressKey(std::string_view name, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* w = control(name);
    if (!w->isEnabled())
        return;
    w->setFocus(Qt::TabFocusReason);
    // The events carry a key code but no text, so they suit keys such as Return or the arrows. An
    // edit inserts the event's text, so letters go in through setText() instead.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &release);
}

namespace {
// Sends one mouse event at a point in the widget's own coordinates. button is the one whose change
// caused the event, held the buttons down after it, so a move passes NoButton as its button.
void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

void FormDriver::mouseDown(std::string_view name, QPoint pos)
{
    sendMouse(control(name), QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

void FormDriver::mouseMove(std::string_view name, QPoint pos, bool held)
{
    // The driver does not remember a press: in a drag of mouseDown(), mouseMove() and mouseUp(),
    // the caller passes held as true for the moves.
    sendMouse(control(name), QEvent::MouseMove, pos, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
}

void FormDriver::mouseUp(std::string_view name, QPoint pos)
{
    sendMouse(control(name), QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

void FormDriver::closeWindow()
{
    QWidget* outer = form_.window();
    // Inside an MDI area the frame and close box belong to the subwindow around the form, so the
    // close event goes there. The cast gives null when there is no parent, and the window itself
    // gets it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer->parentWidget()))
        outer = sub;
    QCloseEvent close;
    QApplication::sendEvent(outer, &close);
}

std::string FormDriver::text(std::string_view name) const
{
    need(name);
    return form_.text(name);
}

std::string FormDriver::hint(std::string_view name) const
{
    need(name);
    return form_.hint(name);
}

bool FormDriver::isEnabled(std::string_view name) const
{
    need(name);
    return form_.isEnabled(name);
}

bool FormDriver::isChecked(std::string_view name) const
{
    need(name);
    return form_.isChecked(name);
}

bool FormDriver::isVisible(std::string_view name) const
{
    need(name);
    return form_.isVisible(name);
}

int FormDriver::count(std::string_view name) const
{
    // Called only for its throw: the name must belong to a widget, not just be known to the form.
    control(name);
    return form_.itemCount(name);
}

std::string FormDriver::itemText(std::string_view name, int row) const
{
    control(name);
    return form_.itemText(name, row);
}

std::vector<std::string> FormDriver::items(std::string_view name) const
{
    std::vector<std::string> out;
    // count() checks the name, so an unknown one throws on the first pass instead of giving an
    // empty list.
    for (int i = 0; i < count(name); ++i)
        out.push_back(form_.itemText(name, i));
    return out;
}

int FormDriver::itemIndex(std::string_view name) const
{
    control(name);
    return form_.itemIndex(name);
}

int FormDriver::position(std::string_view name) const
{
    control(name);
    return form_.position(name);
}

std::vector<int> FormDriver::selectedRows(std::string_view name) const
{
    control(name);
    std::vector<int> rows;
    // Rows come out in ascending order, whatever order they were selected in.
    for (int i = 0; i < form_.itemCount(name); ++i)
        if (form_.isSelected(name, i))
            rows.push_back(i);
    return rows;
}

QImage FormDriver::grab() const
{
    // Handling pending layout and paint events first lets the picture show the effect of earlier
    // actions.
    QApplication::processEvents();
    QWidget* outer = form_.window();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer->parentWidget()))
        outer = sub;
    return outer->grab().toImage();
}

QImage FormDriver::grabControl(std::string_view name) const
{
    QApplication::processEvents();
    return control(name)->grab().toImage();
}

bool FormDriver::saveImage(const std::string& path) const
{
    // The format is fixed, so the file is a PNG whatever its extension; false means it could not
    // be written.
    return grab().save(QString::fromStdString(path), "PNG");
}

} // namespace platform
