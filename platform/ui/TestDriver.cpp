/*
 * Acts on a dialog by calling widget methods, emitting their signals or sending Qt events
 * synchronously, and reads texts and states back from the same widgets. Methods that take an id
 * resolve it through control(), which throws for a missing one, and then cast the widget to the
 * class they need. Emitting a signal by hand skips the checks Qt makes on real input, so the
 * acting methods test for disabled or hidden controls themselves. Mouse calls meet in sendMouse,
 * which finds the receiving widget from a point of the dialog. The driver holds only a reference,
 * so the dialog must outlive it.
 */
#include "platform/ui/TestDriver.h"

#include "platform/base/Cp1252.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UpDown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <stdexcept>

namespace platform {

namespace {
// Maps a row to a model index. In a tree the row counts top-level items only, and a row that does
// not exist, such as -1, gives an invalid index that callers test.
QModelIndex indexOfRow(QAbstractItemView* view, int row)
{
    if (auto* tree = qobject_cast<QTreeWidget*>(view)) {
        QTreeWidgetItem* item = tree->topLevelItem(row);
        return item ? tree->indexFromItem(item) : QModelIndex();
    }
    return view->model() ? view->model()->index(row, 0) : QModelIndex();
}
} // namespace

DialogDriver::DialogDriver(Dialog& dialog) : dialog_(dialog)
{
    // Initialisation comes before the tests below, so a dialog that is already ended by then is
    // not shown.
    dialog_.ensureInitialised();
    if (!dialog_.isVisible() && !dialog_.isEnded())
        dialog_.show();
    // Lets the pending show and layout events run before the first action.
    QApplication::processEvents();
}

QWidget* DialogDriver::control(int id) const
{
    QWidget* w = dialog_.control(id);
    if (!w)
        throw std::logic_error("dialog " + std::to_string(dialog_.templateId()) +
                               " has no control " + std::to_string(id));
    return w;
}

void DialogDriver::setText(int id, std::string_view text)
{
    QWidget* w = control(id);
    // Focus moves first, so the control's focus-in handling sees the old text, as when a person
    // tabs in and then types.
    if (w->isEnabled())
        w->setFocus(Qt::TabFocusReason);
    QString t = toQString1252(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // A read-only or disabled edit ignores typing quietly; only a control of the wrong kind
        // throws.
        if (edit->isReadOnly() || !edit->isEnabled())
            return;
        // insert() replaces the selection, so selecting everything first makes the new text
        // replace the old; an empty text just clears the field.
        edit->selectAll();
        edit->insert(t);  // as typed: textEdited and textChanged
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
        combo->lineEdit()->selectAll();
        combo->lineEdit()->insert(t);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        if (plain->isReadOnly() || !plain->isEnabled())
            return;
        plain->selectAll();
        plain->insertPlainText(t);  // as typed, within the edit's limit
    } else {
        throw std::logic_error("control " + std::to_string(id) + " takes no typed text");
    }
}

void DialogDriver::leave(int id)
{
    QWidget* w = control(id);
    // With real focus, clearFocus() makes Qt deliver the focus-out event itself, so sending
    // another would run the handlers twice.
    if (w->hasFocus()) {
        w->clearFocus();
        return;
    }
    // A window that is not active gets the focus event directly.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Sent rather than posted, so the focus-out handlers have finished when leave() returns. The
    // event lives on the stack, which sendEvent allows.
    QApplication::sendEvent(w, &out);
}

void DialogDriver::enter(int id, std::string_view text)
{
    setText(id, text);
    leave(id);
}

void DialogDriver::click(int id)
{
    auto* button = qobject_cast<QAbstractButton*>(control(id));
    if (!button)
        throw std::logic_error("control " + std::to_string(id) + " is not a button");
    // isVisibleTo() asks whether the button would show if the dialog did, so a button on a hidden
    // parent is refused while the dialog's own visibility does not matter.
    if (button->isEnabled() && button->isVisibleTo(&dialog_))
        button->click();
}

void DialogDriver::choose(int id, int row)
{
    QWidget* w = control(id);
    if (!w->isEnabled())
        return;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setCurrentIndex(row);
        // setCurrentIndex() never emits activated, which Qt keeps for user choices, so it is
        // emitted here, even when the row was already current.
        emit combo->activated(row);
        return;
    }
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (!view)
        throw std::logic_error("control " + std::to_string(id) + " has no items");
    QModelIndex index = indexOfRow(view, row);
    if (index.isValid()) {
        view->setCurrentIndex(index);
        // Selects the whole row explicitly and drops the previous selection, so the result does
        // not hang on how setCurrentIndex() selects in the view's mode.
        view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    }
    // For a row out of range the selection stays as it was and clicked carries an invalid index.
    emit view->clicked(index);
}

void DialogDriver::step(int id, int count)
{
    auto* upDown = qobject_cast<UpDownControl*>(control(id));
    if (!upDown)
        throw std::logic_error("control " + std::to_string(id) + " is not an up-down control");
    // Only visibility is tested here, because UpDownControl::step ignores calls on a disabled
    // control itself.
    if (upDown->isVisibleTo(&dialog_))
        upDown->step(count);
}

void DialogDriver::doubleClick(int id, int row)
{
    // The single click comes first, as it does in a real double click.
    choose(id, row);
    // The control is looked up again and its state tested after choose(), since a click handler
    // may have disabled it or changed its rows. A combo box passes choose() but is no item view,
    // so it gets no double click.
    auto* view = qobject_cast<QAbstractItemView*>(control(id));
    if (view && view->isEnabled())
        emit view->doubleClicked(indexOfRow(view, row));
}

void DialogDriver::rightClick(int id, int row)
{
    QWidget* w = control(id);
    // Qt emits customContextMenuRequested only under this policy, so a control with another one
    // takes no right click here.
    if (!w->isEnabled() || w->contextMenuPolicy() != Qt::CustomContextMenu)
        return;
    QPoint pos(2, 2);
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        QModelIndex index = indexOfRow(view, row);
        if (index.isValid()) {
            // Scroll before measuring: visualRect() depends on the scroll position, and a row out
            // of view would give a point outside the viewport.
            view->scrollTo(index);
            pos = view->visualRect(index).center();
        } else {
            // Without a row the point lies 2 pixels in from the left and bottom edges, so a
            // viewport 100 high gives (2, 98). It misses the items as long as they do not reach
            // down that far.
            pos = QPoint(2, view->viewport()->height() - 2);
        }
    }
    emit w->customContextMenuRequested(pos);
}

void DialogDriver::pressEscape()
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the dialog itself, so a focused control does not get to handle it first.
    QApplication::sendEvent(&dialog_, &press);
}

bool DialogDriver::requestClose()
{
    QCloseEvent event;
    // Sending the event hides nothing by itself: the window goes only if its close handling hides
    // it, which is why visibility gives the answer below.
    QApplication::sendEvent(&dialog_, &event);
    // Runs whatever the close handling queued before the state is read.
    QApplication::processEvents();
    return dialog_.isVisible();
}

void DialogDriver::scroll(ScrollCode code)
{
    QScrollBar* bar = dialog_.vScrollBar();
    if (!bar)
        throw std::logic_error("dialog " + std::to_string(dialog_.templateId()) +
                               " has no scroll bar");
    if (!bar->isEnabled())
        return;
    // triggerAction() moves the bar by its own single or page step, keeps it in range and notifies
    // like a user's action, which setValue() alone would not.
    switch (code) {
    case ScrollCode::LineUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case ScrollCode::LineDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case ScrollCode::PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case ScrollCode::PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case ScrollCode::Top: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case ScrollCode::Bottom: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    default: break;
    }
}

void DialogDriver::dragThumb(int position)
{
    QScrollBar* bar = dialog_.vScrollBar();
    if (!bar)
        throw std::logic_error("dialog " + std::to_string(dialog_.templateId()) +
                               " has no scroll bar");
    if (!bar->isEnabled())
        return;
    // The order imitates a drag: while the slider is down, setSliderPosition() emits sliderMoved,
    // and letting go emits sliderReleased. A bar without tracking takes its new value only on that
    // release.
    bar->setSliderDown(true);
    bar->setSliderPosition(position);
    bar->setSliderDown(false);
}

void DialogDriver::clickColumn(int id, int column)
{
    auto* tree = qobject_cast<QTreeWidget*>(control(id));
    if (!tree)
        throw std::logic_error("control " + std::to_string(id) + " is not a list view");
    // The header emits sectionClicked only when its sections are clickable, so the same condition
    // guards the hand-made signal.
    if (tree->isEnabled() && tree->isVisibleTo(&dialog_) && tree->header()->sectionsClickable())
        emit tree->header()->sectionClicked(column);
}

void DialogDriver::pressKey(int id, int key)
{
    QWidget* w = control(id);
    if (!w->isEnabled())
        return;
    w->setFocus(Qt::TabFocusReason);
    // The event carries no text, so a letter key types nothing into an edit; setText() is the way
    // to enter text. Both events go straight to the control, even if an inactive window did not
    // give it the focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void DialogDriver::sendMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button,
                             Qt::MouseButtons held)
{
    // childAt() finds the innermost visible child, or null over bare background or outside the
    // dialog, where the dialog takes the event.
    QWidget* target = dialog_.childAt(pos);
    if (!target)
        target = &dialog_;
    // The receiver expects its own coordinates: for a child at (20, 30), the dialog point (25, 34)
    // becomes (5, 4).
    const QPoint local = target == &dialog_ ? pos : target->mapFrom(&dialog_, pos);
    const QPoint global = dialog_.mapToGlobal(pos);
    QMouseEvent event(type, QPointF(local), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void DialogDriver::moveMouse(QPoint pos, bool leftHeld)
{
    // A move belongs to no button, so the button is NoButton and only the held set varies. With
    // nothing held, Qt delivers moves only to widgets that track the mouse.
    sendMouse(QEvent::MouseMove, pos, Qt::NoButton, leftHeld ? Qt::LeftButton : Qt::NoButton);
}

void DialogDriver::moveMouseOver(int id, QPoint pos, bool leftHeld)
{
    // The point is translated to the dialog and looked up again, so a widget lying over the
    // control receives the move instead.
    moveMouse(control(id)->mapTo(&dialog_, pos), leftHeld);
}

void DialogDriver::pressLeft(QPoint pos)
{
    // The held set describes the state after the event: it includes the left button on a press and
    // leaves it out on a release.
    sendMouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

void DialogDriver::releaseLeft(QPoint pos)
{
    sendMouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

void DialogDriver::leftClickOver(int id, QPoint pos)
{
    // Mapped once, so press and release share one dialog point. Each looks up its receiver anew,
    // so if the press moves the control, the release goes to whatever then lies there.
    const QPoint at = control(id)->mapTo(&dialog_, pos);
    pressLeft(at);
    releaseLeft(at);
}

std::string DialogDriver::text(int id) const
{
    // Called only for its exception when the control is missing.
    control(id);
    return dialog_.itemText(id);
}

bool DialogDriver::isEnabled(int id) const { return control(id)->isEnabled(); }

bool DialogDriver::isChecked(int id) const
{
    auto* button = qobject_cast<QAbstractButton*>(control(id));
    // A control that is not a button reads as unchecked instead of throwing.
    return button && button->isChecked();
}

bool DialogDriver::isVisible(int id) const { return control(id)->isVisibleTo(&dialog_); }

int DialogDriver::count(int id) const
{
    QWidget* w = control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->count();
    // Counts root items only; children are not included.
    if (auto* tree = qobject_cast<QTreeWidget*>(w))
        return tree->topLevelItemCount();
    return 0;
}

std::string DialogDriver::itemText(int id, int row, int column) const
{
    QWidget* w = control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return fromQString1252(combo->itemText(row));
    if (auto* list = qobject_cast<QListWidget*>(w))
        return ListBox(list).text(row);
    if (auto* tree = qobject_cast<QTreeWidget*>(w))
        return ReportList(tree).itemText(row, column);
    return {};
}

int DialogDriver::selected(int id) const
{
    QWidget* w = control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    // This is the current row, which in Qt is kept apart from the selection.
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->currentRow();
    if (auto* tree = qobject_cast<QTreeWidget*>(w))
        return ReportList(tree).selectedItem();
    return -1;
}

std::vector<std::string> DialogDriver::columnTitles(int id) const
{
    ReportList list(control(id));
    // Filled by column index, so entry c belongs to column c, the same numbering itemText() takes.
    std::vector<std::string> out;
    for (int c = 0; c < list.columnCount(); ++c)
        out.push_back(list.columnTitle(c));
    return out;
}

std::vector<int> DialogDriver::columnWidths(int id) const
{
    ReportList list(control(id));
    std::vector<int> out;
    for (int c = 0; c < list.columnCount(); ++c)
        out.push_back(list.columnWidth(c));
    return out;
}

std::vector<std::string> DialogDriver::row(int id, int r) const
{
    ReportList list(control(id));
    std::vector<std::string> out;
    for (int c = 0; c < list.columnCount(); ++c)
        out.push_back(list.itemText(r, c));
    return out;
}

std::vector<std::string> DialogDriver::treeOutline(int id) const
{
    return TreeView(control(id)).outline();
}

bool DialogDriver::isExpanded(int id, int r) const
{
    auto* tree = qobject_cast<QTreeWidget*>(control(id));
    // A control that is no tree and a row without a root item both end as null and read as
    // collapsed.
    QTreeWidgetItem* item = tree ? tree->topLevelItem(r) : nullptr;
    return item && item->isExpanded();
}

QImage DialogDriver::grab() const
{
    // Pending layout and repaint work runs first, so the image shows the effect of the preceding
    // actions.
    QApplication::processEvents();
    return dialog_.grab().toImage();
}

QImage DialogDriver::grabControl(int id) const
{
    QApplication::processEvents();
    return control(id)->grab().toImage();
}

QImage DialogDriver::shownImage(int id) const
{
    // Makes a missing control throw, so that a null image is left to mean a control without one.
    control(id);
    return dialog_.controlImage(id);
}

bool DialogDriver::saveImage(const std::string& path) const
{
    // The format is given explicitly, so the path's extension does not choose it; a failed write
    // returns false.
    return grab().save(QString::fromStdString(path), "PNG");
}

} // namespace platform
