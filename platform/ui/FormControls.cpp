// The properties of a form's controls and the items of its lists.
#include "platform/ui/Form.h"

#include "platform/base/Cp1252.h"
#include "platform/ui/Gauge.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextEdit>

namespace platform {

namespace {

// The position in this vector is the row number of the item methods below. Only direct children
// count, so a radio button inside a nested panel is no item. A null widget or one that is no group
// box gives an empty vector, which lets callers use this as their last case without a test.
std::vector<QRadioButton*> radioItems(QWidget* w)
{
    std::vector<QRadioButton*> out;
    if (auto* group = qobject_cast<QGroupBox*>(w))
        for (QRadioButton* b : group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            out.push_back(b);
    return out;
}

} // namespace

// ---------------------------------------------------------------- properties

std::string Form::caption() const { return fromQString1252(window_->windowTitle()); }

void Form::setCaption(std::string_view text)
{
    // An MDI child's title bar belongs to its subwindow, so the title goes to both; caption reads
    // it back from the inner window.
    window_->setWindowTitle(toQString1252(text));
    if (subWindow_)
        subWindow_->setWindowTitle(toQString1252(text));
}

std::string Form::text(std::string_view name) const
{
    QString t;
    // An action is looked up before a widget, here and in the other methods that serve both, so it
    // wins if the two share a name.
    if (QAction* a = action(name))
        return fromQString1252(a->text());
    QWidget* w = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        t = edit->text();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        t = plain->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        t = rich->toPlainText();
    else if (auto* label = qobject_cast<QLabel*>(w))
        t = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        t = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        t = group->title();
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        t = combo->currentText();
    else if (auto* menu = qobject_cast<QMenu*>(w))
        t = menu->title();
    else if (w)
        t = w->windowTitle();
    // A name that matches nothing fails each cast above and ends here with an empty text; a widget
    // of another kind has given its window title.
    return fromQString1252(t);
}

void Form::setText(std::string_view name, std::string_view text)
{
    QString t = toQString1252(text);
    if (QAction* a = action(name)) {
        a->setText(t);
        return;
    }
    QWidget* w = control(name);
    // Must come before the casts: the form's own window goes through setCaption so that an MDI
    // subwindow gets the title too.
    if (w == window_) {
        setCaption(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(t);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->setPlainText(t);
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        rich->setPlainText(t);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(t);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(t);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(t);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // An editable combo box takes any text. Otherwise the text must match an item exactly,
        // case included: with "Air" and "Nitrox", setting "nitrox" finds -1 and leaves nothing
        // chosen.
        if (combo->isEditable())
            combo->setEditText(t);
        else
            combo->setCurrentIndex(combo->findText(t));
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
        menu->setTitle(t);
    }
}

std::string Form::hint(std::string_view name) const
{
    // Qt answers with a form of the action's own text when no tool tip was set, so this need not
    // be empty for an action without a hint.
    if (QAction* a = action(name))
        return fromQString1252(a->toolTip());
    QWidget* w = control(name);
    return w ? fromQString1252(w->toolTip()) : std::string();
}

void Form::setHint(std::string_view name, std::string_view text)
{
    QString t = toQString1252(text);
    if (QAction* a = action(name)) {
        a->setToolTip(t);
        // The status tip is what a main window's status bar shows for the action; hint reads back
        // only the tool tip.
        a->setStatusTip(t);
    } else if (QWidget* w = control(name)) {
        w->setToolTip(t);
    }
}

bool Form::isEnabled(std::string_view name) const
{
    if (QAction* a = action(name))
        return a->isEnabled();
    QWidget* w = control(name);
    // Qt reports a widget as disabled while its parent is, so this can be false right after
    // setEnabled(name, true) on a control in a disabled panel.
    return w && w->isEnabled();
}

void Form::setEnabled(std::string_view name, bool enabled)
{
    if (QAction* a = action(name))
        a->setEnabled(enabled);
    else if (QWidget* w = control(name))
        w->setEnabled(enabled);
}

bool Form::isChecked(std::string_view name) const
{
    if (QAction* a = action(name))
        return a->isChecked();
    QWidget* w = control(name);
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->isChecked();
    return false;
}

void Form::setChecked(std::string_view name, bool checked)
{
    if (QAction* a = action(name)) {
        a->setChecked(checked);
        return;
    }
    QWidget* w = control(name);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // A radio button may be unchecked alone, as in a group of none.
        bool exclusive = b->autoExclusive();
        if (!checked)
            b->setAutoExclusive(false);
        // The flag goes back only after the change, because Qt refuses to uncheck the checked
        // button of an exclusive group. When checking, exclusivity stays on, so the siblings are
        // unchecked as usual.
        b->setChecked(checked);
        b->setAutoExclusive(exclusive);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setChecked(checked);
    }
}

bool Form::isVisible(std::string_view name) const
{
    if (QAction* a = action(name))
        return a->isVisible();
    QWidget* w = control(name);
    // Asks the control's own hidden flag, not QWidget::isVisible, which is false for everything on
    // a form that is not showing. A control inside a hidden panel therefore still counts as
    // visible.
    return w && !w->isHidden();
}

void Form::setVisible(std::string_view name, bool visible)
{
    if (QAction* a = action(name))
        a->setVisible(visible);
    else if (QWidget* w = control(name))
        w->setVisible(visible);
}

void Form::setFocus(std::string_view name)
{
    if (QWidget* w = control(name))
        w->setFocus(Qt::OtherFocusReason);
}

int Form::position(std::string_view name) const
{
    QWidget* w = control(name);
    if (auto* slider = qobject_cast<QAbstractSlider*>(w))
        return slider->value();
    if (auto* bar = qobject_cast<QProgressBar*>(w))
        return bar->value();
    if (auto* gauge = qobject_cast<VerticalGauge*>(w))
        return gauge->progress();
    return 0;
}

void Form::setPosition(std::string_view name, int position)
{
    // Qt treats values outside the range differently: with a range of 0 to 100, a position of 150
    // moves a slider to 100 but leaves a progress bar where it was.
    QWidget* w = control(name);
    if (auto* slider = qobject_cast<QAbstractSlider*>(w))
        slider->setValue(position);
    else if (auto* bar = qobject_cast<QProgressBar*>(w))
        bar->setValue(position);
    else if (auto* gauge = qobject_cast<VerticalGauge*>(w))
        gauge->setProgress(position);
}

// ---------------------------------------------------------------- items

int Form::itemCount(std::string_view name) const
{
    QWidget* w = control(name);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->count();
    // A control that is neither list nor radio group, or a name the form lacks, counts 0 items.
    return int(radioItems(w).size());
}

std::string Form::itemText(std::string_view name, int row) const
{
    QWidget* w = control(name);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return row >= 0 && row < combo->count() ? fromQString1252(combo->itemText(row)) : "";
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        // QListWidget::item gives null for a row outside the list, so this branch needs no range
        // test of its own.
        QListWidgetItem* item = list->item(row);
        return item ? fromQString1252(item->text()) : "";
    }
    auto radios = radioItems(w);
    // The range is tested before the cast, since -1 as size_t would index far past the end.
    return row >= 0 && row < int(radios.size()) ? fromQString1252(radios[size_t(row)]->text())
                                                 : "";
}

void Form::setItemText(std::string_view name, int row, std::string_view text)
{
    // A row that does not exist is ignored, never added, whichever kind of control it is.
    QWidget* w = control(name);
    QString t = toQString1252(text);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (row >= 0 && row < combo->count())
            combo->setItemText(row, t);
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (QListWidgetItem* item = list->item(row))
            item->setText(t);
    } else {
        auto radios = radioItems(w);
        if (row >= 0 && row < int(radios.size()))
            radios[size_t(row)]->setText(t);
    }
}

void Form::addItem(std::string_view name, std::string_view text)
{
    QWidget* w = control(name);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Qt makes the first item of an empty combo box current and signals it. The blocker keeps
        // that from the handlers, but the index can still go from -1 to 0, so a caller who wants
        // no choice must call setItemIndex with -1 after filling. Radio groups are left alone here
        // and in clearItems.
        QSignalBlocker block(combo);
        combo->addItem(toQString1252(text));
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        QSignalBlocker block(list);
        list->addItem(toQString1252(text));
    }
}

void Form::clearItems(std::string_view name)
{
    QWidget* w = control(name);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Clearing drops the current item, which would otherwise be signalled as a change of
        // choice.
        QSignalBlocker block(combo);
        combo->clear();
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        QSignalBlocker block(list);
        list->clear();
    }
}

int Form::itemIndex(std::string_view name) const
{
    QWidget* w = control(name);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->currentRow();
    auto radios = radioItems(w);
    for (size_t i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked())
            return int(i);
    return -1;
}

void Form::setItemIndex(std::string_view name, int row)
{
    QWidget* w = control(name);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QSignalBlocker block(combo);
        // A row out of range means no choice, so with 3 items both -1 and 3 end as -1.
        combo->setCurrentIndex(row >= 0 && row < combo->count() ? row : -1);
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        QSignalBlocker block(list);
        // The selection model is an object of its own with its own signals, which blocking the
        // list does not stop.
        QSignalBlocker blockSelection(list->selectionModel());
        // In a multiple-selection list only the current row moves and the marked rows stay as they
        // are; in other lists the new row replaces the selection.
        bool multi = list->selectionMode() == QAbstractItemView::ExtendedSelection ||
                     list->selectionMode() == QAbstractItemView::MultiSelection;
        if (row < 0 || row >= list->count())
            list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        else
            list->setCurrentRow(row, multi ? QItemSelectionModel::NoUpdate
                                           : QItemSelectionModel::ClearAndSelect);
    } else {
        auto radios = radioItems(w);
        for (size_t i = 0; i < radios.size(); ++i) {
            QSignalBlocker block(radios[i]);
            bool exclusive = radios[i]->autoExclusive();
            // Without this the checked button could not be cleared on its own. Each button is then
            // set by comparison: with three buttons and row 2 only the last ends checked, and with
            // -1 none does. Exclusivity is restored per button for the user's later clicks.
            radios[i]->setAutoExclusive(false);
            radios[i]->setChecked(int(i) == row);
            radios[i]->setAutoExclusive(exclusive);
        }
    }
}

bool Form::isSelected(std::string_view name, int row) const
{
    auto* list = controlAs<QListWidget>(name);
    // A control that is no list and a row outside it both end as a null item, read as not
    // selected.
    QListWidgetItem* item = list ? list->item(row) : nullptr;
    return item && item->isSelected();
}

void Form::setSelected(std::string_view name, int row, bool selected)
{
    auto* list = controlAs<QListWidget>(name);
    QListWidgetItem* item = list ? list->item(row) : nullptr;
    if (item) {
        QSignalBlocker block(list);
        // Changes the selection only, so the current row, and with it itemIndex, stays the same.
        item->setSelected(selected);
    }
}

int Form::selectedCount(std::string_view name) const
{
    auto* list = controlAs<QListWidget>(name);
    return list ? int(list->selectedItems().size()) : 0;
}

} // namespace platform
