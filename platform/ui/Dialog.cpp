/*
 * Runs a dialog whose controls come from a template and are looked up by number. The constructor
 * builds the controls and indexes them in controls_, which the access, notification and drawing
 * methods go through. A run initialises the dialog once, writes the members to the controls and,
 * on OK, reads them back; a failed read keeps the dialog open. The ways of ending meet in finish,
 * which fixes the result, calls closing and stops the timers. Signals and the event filter lead to
 * handlers kept by control id.
 */
#include "platform/ui/Dialog.h"

#include "platform/base/Cp1252.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TextMemory.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/UpDown.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimerEvent>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace platform {

// ---------------------------------------------------------------- dialog

Dialog::Dialog(const DialogTemplate& tmpl, QWidget* parent)
    : QDialog(parent), templateId_(tmpl.id)
{
    // The controls must exist before bindControls, which finds them among the dialog's children.
    if (tmpl.setup)
        tmpl.setup(this);
    bindControls();
}

Dialog::~Dialog()
{
    // finish empties timers_, so this has work only for timers still running, as when a dialog is
    // destroyed without having ended.
    for (auto& [id, qtId] : timers_)
        killTimer(qtId);
}

int Dialog::idOf(const QWidget* widget)
{
    if (!widget)
        return 0;
    // The property comes first, even before a usable object name. Otherwise "c12" gives 12, while
    // "combo" or a bare "c" gives 0.
    QVariant v = widget->property("ctrlId");
    if (v.isValid())
        return v.toInt();
    QString name = widget->objectName();
    if (name.size() > 1 && name[0] == 'c') {
        bool ok = false;
        int id = name.mid(1).toInt(&ok);
        if (ok)
            return id;
    }
    return 0;
}

void Dialog::bindControls()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        int id = idOf(w);
        // 0 means no id. If two widgets carry the same id, the first one found keeps it and the
        // other cannot be reached by number.
        if (id != 0 && !controls_.count(id))
            controls_[id] = w;
    }
    // Edit styles and tabbed statics the template asks for.
    for (auto* edit : findChildren<QLineEdit*>()) {
        const bool digits = edit->property("digitsOnly").toBool();
        const bool upper = edit->property("upperCase").toBool();
        if (digits || upper)
            setEditFilter(edit, digits, upper);
    }
    for (auto* label : findChildren<QLabel*>())
        if (label->property("expandTabs").toBool())
            makeTabbedStatic(label);
    // Up-down controls step the edit their template names.
    for (auto* upDown : findChildren<UpDownControl*>()) {
        const QVariant buddy = upDown->property("buddyId");
        // This looks the edit up by id, so it must come after controls_ is filled.
        if (buddy.isValid())
            upDown->setBuddy(controlAs<QLineEdit>(buddy.toInt()));
    }
    if (auto* ok = controlAs<QAbstractButton>(kResultOk)) {
        // The lambda makes a virtual call at click time, so an override of okPressed in the
        // derived dialog is the one that runs, although the connection is made in the base
        // constructor.
        connect(ok, &QAbstractButton::clicked, this, [this] { okPressed(); });
        if (auto* push = qobject_cast<QPushButton*>(ok))
            push->setDefault(true);
    }
    if (auto* cancel = controlAs<QAbstractButton>(kResultCancel))
        connect(cancel, &QAbstractButton::clicked, this, [this] { cancelPressed(); });
}

QWidget* Dialog::control(int id) const
{
    // The map does not own the widgets; they are children of the dialog.
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

std::vector<int> Dialog::controlIds() const
{
    std::vector<int> ids;
    for (const auto& [id, w] : controls_)
        ids.push_back(id);
    return ids;
}

std::string Dialog::itemText(int id) const
{
    QWidget* w = control(id);
    // Stays empty when no control has the id.
    QString t;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        t = edit->text();
    else if (auto* label = qobject_cast<QLabel*>(w))
        t = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        t = button->text();
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        t = combo->currentText();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        t = plain->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        t = group->title();
    else if (w)
        t = w->windowTitle();
    return fromQString1252(t);
}

void Dialog::setItemText(int id, std::string_view text)
{
    QWidget* w = control(id);
    QString t = toQString1252(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(t);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(t);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(t);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A fixed list can only show one of its entries: a text that is not among them gives index
        // -1 and clears the selection.
        if (combo->isEditable())
            combo->setEditText(t);
        else
            combo->setCurrentIndex(combo->findText(t));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        // Tells the handler in limitPlainText that this change comes from the program, so the text
        // is not cut to the typing limit. The flag must be up while setPlainText runs, because
        // textChanged is emitted inside it.
        plain->setProperty("platformWriting", true);
        plain->setPlainText(t);
        plain->setProperty("platformWriting", false);
    }
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(t);
    rememberWrittenText(w);
}

bool Dialog::isItemEdited(int id) const
{
    return isTextEdited(control(id));
}

namespace {

// The length of a multi-line edit's text as the user typed it, line breaks as "\r\n".
int typedLength(const QString& text)
{
    // "a\nb" has 3 characters and one break, so it counts 4, the length that itemText gives for
    // it.
    return int(text.size() + text.count(QLatin1Char('\n')));
}

// A multi-line edit takes no more than its limit: what a typing or a paste brings beyond
// it is dropped from the end of what came in. A longer text the program wrote stays, and
// may shrink.
void limitPlainText(QPlainTextEdit* plain, int length)
{
    // The property holds the current limit and also marks the edit as connected. A later call only
    // changes the limit, which the handler reads afresh; connecting again would run the cut twice
    // for each change.
    const bool connected = plain->property("platformTextLimit").isValid();
    plain->setProperty("platformTextLimit", length);
    if (connected)
        return;
    // The change comes first, the text change after it: the cut is made in the latter.
    auto change = std::make_shared<std::pair<int, int>>(0, 0);
    // Shared by both lambdas and kept alive by them, since this function has returned long before
    // they run.
    QObject::connect(plain->document(), &QTextDocument::contentsChange, plain,
                     [change](int position, int, int added) { *change = {position, added}; });
    QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [plain, change] {
        const auto [position, added] = *change;
        *change = {0, 0};
        // Deletions add nothing and are let through, so a text over the limit can shrink. As the
        // record was cleared above, the text change set off by the removal below does not reuse
        // the old range.
        if (added <= 0 || plain->property("platformWriting").toBool())
            return;
        const QString text = plain->toPlainText();
        // The reported range is clamped to the plain text, so that the indexing below stays within
        // it.
        const int from = std::clamp(position, 0, int(text.size()));
        const int to = std::min(int(text.size()), from + added);
        int now = typedLength(text);
        // The limit, or the length without the new characters if that is greater. With limit 5 and
        // "abcd", pasting "xyz" after "ab" gives length 7 and allows 5. With 8 characters written
        // by the program, it allows 8, so one more typed character is dropped but the old text is
        // not.
        const int allowed = std::max(plain->property("platformTextLimit").toInt(),
                                     now - typedLength(text.mid(from, to - from)));
        int cut = to;
        // Steps back from the end of the insertion, a line break freeing two. In the example cut
        // goes from 5 to 3 and "yz" is removed, leaving "abxcd". It never passes from, so text
        // that was there before is not touched.
        while (now > allowed && cut > from) {
            --cut;
            now -= text[cut] == QLatin1Char('\n') ? 2 : 1;
        }
        if (cut < to) {
            QTextCursor cursor(plain->document());
            cursor.setPosition(cut);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    });
}

} // namespace

void Dialog::limitItemText(int id, int length)
{
    QWidget* w = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setMaxLength(length);
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        combo->lineEdit()->setMaxLength(length);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        limitPlainText(plain, length);
}

void Dialog::enableItem(int id, bool enabled)
{
    if (QWidget* w = control(id))
        w->setEnabled(enabled);
}

bool Dialog::isItemEnabled(int id) const
{
    QWidget* w = control(id);
    // Qt counts a control inside a disabled parent as disabled too.
    return w && w->isEnabled();
}

void Dialog::checkItem(int id, bool checked)
{
    if (auto* b = controlAs<QAbstractButton>(id))
        b->setChecked(checked);
}

bool Dialog::isItemChecked(int id) const
{
    auto* b = controlAs<QAbstractButton>(id);
    // False as well for an unknown id or a control that is no button.
    return b && b->isChecked();
}

void Dialog::focusItem(int id)
{
    if (QWidget* w = control(id))
        w->setFocus(Qt::OtherFocusReason);
}

void Dialog::showItem(int id, bool shown)
{
    if (QWidget* w = control(id))
        w->setVisible(shown);
}

bool Dialog::isItemShown(int id) const
{
    QWidget* w = control(id);
    // isHidden tells only whether the control itself was hidden, so the answer holds before the
    // dialog is on screen, where isVisible would be false for every control.
    return w && !w->isHidden();
}

// ---------------------------------------------------------------- running

void Dialog::ensureInitialised()
{
    if (initialised_)
        return;
    // Set before the call, so that an initDialog that leads back here does not start again. It is
    // not reset, so a second run shows the controls as the first one left them unless the program
    // writes them.
    initialised_ = true;
    initDialog();
}

bool Dialog::initDialog()
{
    exchangeData(false);
    return true;
}

void Dialog::exchange(DataExchange&) {}

bool Dialog::exchangeData(bool fromControls)
{
    // One pass with its own failure flag. The derived dialog's exchange lists the transfers, and
    // their order decides which bad field is reported first.
    DataExchange dx(*this, fromControls);
    exchange(dx);
    if (dx.failed())
        return false;
    // What was read now stands for the members: a text taken back is no longer "edited"
    // until the user changes it again.
    if (fromControls)
        for (auto& [id, w] : controls_)
            rememberWrittenText(w);
    return true;
}

int Dialog::runModal()
{
    // Cleared before initialising, so that an endDialog called from initDialog is seen by the test
    // below.
    ended_ = false;
    result_ = 0;
    ensureInitialised();
    // A dialog that ended while it initialised is not shown.
    if (ended_)
        return result_;
    if (UiScript* script = UiScript::active()) {
        setModal(false);
        show();
        // The script takes the place of exec, so the dialog is shown without modality and the
        // script's return value is the result.
        return script->runModal(*this);
    }
    // With an owner only that window and its ancestors are blocked, otherwise the whole program.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    inModalRun_ = true;
    int r = exec();
    inModalRun_ = false;
    // exec can also return without endDialog having run, as when the window is hidden. finish then
    // still calls closing and stops the timers, with OK only for an accepted dialog.
    if (!ended_)
        finish(r == QDialog::Accepted ? kResultOk : kResultCancel);
    return result_;
}

void Dialog::openModeless()
{
    ended_ = false;
    result_ = 0;
    ensureInitialised();
    setModal(false);
    show();
}

void Dialog::finish(int result)
{
    // The first result stands: a second end in the same run neither changes it nor calls closing
    // again. ended_ is set before closing for the same reason, as closing may itself try to end
    // the dialog.
    if (ended_)
        return;
    ended_ = true;
    result_ = result;
    closing();
    // Comes after closing, so timers that closing starts are stopped as well.
    for (auto& [id, qtId] : timers_)
        killTimer(qtId);
    timers_.clear();
}

void Dialog::endDialog(int result)
{
    // The result is settled before done hides the window and lets exec return, so runModal finds
    // ended_ set and does not work out a result of its own.
    finish(result);
    QDialog::done(result);
}

void Dialog::okPressed()
{
    // When a field is refused the dialog stays open, with the focus where the exchange put it.
    if (exchangeData(true))
        endDialog(kResultOk);
}

void Dialog::cancelPressed() { endDialog(kResultCancel); }

void Dialog::reject()
{
    // A window that keeps itself open ignores Escape.
    if (!ended_ && !keepOpen_)
        cancelPressed();
}

void Dialog::accept()
{
    // Leads to okPressed rather than straight to the end, so the controls are read and checked
    // first.
    if (!ended_)
        okPressed();
}

// ---------------------------------------------------------------- notifications

void Dialog::watch(QWidget* w)
{
    // The property marks a widget whose events already pass through eventFilter; onFocusLost and
    // onDraw may both ask for the same one.
    if (w && !w->property("platformWatched").toBool()) {
        w->setProperty("platformWatched", true);
        w->installEventFilter(this);
    }
}

void Dialog::onClicked(int id, std::function<void()> handler)
{
    // Each handler gets a connection of its own, so several on one button run in the order they
    // were registered.
    if (auto* b = controlAs<QAbstractButton>(id))
        connect(b, &QAbstractButton::clicked, this, [h = std::move(handler)] { h(); });
}

void Dialog::onSelectionChanged(int id, std::function<void()> handler)
{
    QWidget* w = control(id);
    if (!w)
        return;
    // Only the first handler connects the signal, and notifySelectionChanged then runs the whole
    // list. A connection per handler would run the list once per connection.
    bool first = selectionChanged_[id].empty();
    selectionChanged_[id].push_back(std::move(handler));
    if (!first)
        return;
    // activated comes only from the user, unlike currentIndexChanged, so writing the index in an
    // exchange does not call the handlers.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        connect(combo, &QComboBox::activated, this, [this, id] { notifySelectionChanged(id); });
    else if (auto* list = qobject_cast<QListWidget*>(w))
        connect(list, &QListWidget::currentRowChanged, this,
                [this, id] { notifySelectionChanged(id); });
    else if (auto* tree = qobject_cast<QTreeWidget*>(w))
        connect(tree, &QTreeWidget::itemSelectionChanged, this,
                [this, id] { notifySelectionChanged(id); });
}

void Dialog::onTextChanged(int id, std::function<void()> handler)
{
    QWidget* w = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        connect(edit, &QLineEdit::textChanged, this, [h = std::move(handler)] { h(); });
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
        connect(combo, &QComboBox::editTextChanged, this, [h = std::move(handler)] { h(); });
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        connect(plain, &QPlainTextEdit::textChanged, this, [h = std::move(handler)] { h(); });
}

void Dialog::onFocusLost(int id, std::function<void()> handler)
{
    QWidget* w = control(id);
    if (!w)
        return;
    focusLost_[id].push_back(std::move(handler));
    watch(w);
    // The edit field of a combo box takes its focus.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
        // The inner edit has no control id of its own, so it carries the combo box's id here, and
        // eventFilter reports its focus loss under that number.
        combo->lineEdit()->setProperty("platformOwnerId", id);
        watch(combo->lineEdit());
    }
}

static int rowOf(const QModelIndex& index)
{
    // A click off the items gives an invalid index, which the handlers see as -1.
    return index.isValid() ? index.row() : -1;
}

void Dialog::onItemClicked(int id, std::function<void(int)> handler)
{
    auto* view = controlAs<QAbstractItemView>(id);
    if (!view)
        return;
    bool first = itemClicked_[id].empty();
    itemClicked_[id].push_back(std::move(handler));
    if (first)
        connect(view, &QAbstractItemView::clicked, this,
                [this, id](const QModelIndex& i) { notifyItemClicked(id, rowOf(i)); });
}

void Dialog::onItemDoubleClicked(int id, std::function<void(int)> handler)
{
    auto* view = controlAs<QAbstractItemView>(id);
    if (!view)
        return;
    bool first = itemDoubleClicked_[id].empty();
    itemDoubleClicked_[id].push_back(std::move(handler));
    if (first)
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this, id](const QModelIndex& i) { notifyItemDoubleClicked(id, rowOf(i)); });
}

void Dialog::onContextMenu(int id, std::function<void(int, QPoint)> handler)
{
    QWidget* w = control(id);
    if (!w)
        return;
    bool first = contextMenu_[id].empty();
    contextMenu_[id].push_back(std::move(handler));
    if (!first)
        return;
    // Without this policy customContextMenuRequested is not emitted.
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this, [this, id, w](const QPoint& pos) {
        // An item view reports the point in the coordinates of its viewport, which can lie below a
        // header or inside a frame, so both the row and the screen point are worked out from the
        // viewport.
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            notifyContextMenu(id, rowOf(view->indexAt(pos)), view->viewport()->mapToGlobal(pos));
        else
            notifyContextMenu(id, -1, w->mapToGlobal(pos));
    });
}

void Dialog::notifyItemClicked(int id, int row)
{
    // Runs over a copy, because a handler may register another one for the same control and so
    // move the vector's storage. An unknown id leaves an empty list behind, which does no harm:
    // registration tests for empty, not for absence. The other notify methods work alike.
    auto handlers = itemClicked_[id];
    for (auto& h : handlers)
        h(row);
}

void Dialog::notifyItemDoubleClicked(int id, int row)
{
    auto handlers = itemDoubleClicked_[id];
    for (auto& h : handlers)
        h(row);
}

void Dialog::notifyContextMenu(int id, int row, QPoint global)
{
    // The row is -1 off the items and for controls that are no item view.
    auto handlers = contextMenu_[id];
    for (auto& h : handlers)
        h(row, global);
}

void Dialog::notifySelectionChanged(int id)
{
    auto handlers = selectionChanged_[id];
    for (auto& h : handlers)
        h();
}

void Dialog::notifyFocusLost(int id)
{
    auto handlers = focusLost_[id];
    for (auto& h : handlers)
        h();
}

// ---------------------------------------------------------------- owner draw

void Dialog::onDraw(int id, DrawHandler handler, Color background)
{
    QWidget* w = control(id);
    if (!w)
        return;
    // One drawer per control: a second call replaces the handler and the background.
    drawers_[id] = Drawer{std::move(handler), background};
    watch(w);
    w->update();
}

QImage Dialog::renderControl(int id) const
{
    QWidget* w = control(id);
    auto it = drawers_.find(id);
    // A null image tells the caller that there is no such control or no drawer for it.
    if (!w || it == drawers_.end())
        return {};
    // An image needs at least one pixel each way, but the handler gets the true size: a control 0
    // wide and 20 high has an image of 1 by 20 and a handler called with 0 and 20.
    QImage image = makeBitmap(std::max(1, w->width()), std::max(1, w->height()),
                              it->second.background);
    {
        // The inner block ends the drawing context before the image is returned.
        ImageContext dc(image);
        it->second.handler(dc, w->width(), w->height());
    }
    return image;
}

void Dialog::redraw(int id)
{
    if (id == 0) {
        update();
        // The owner-drawn controls are asked one by one, in addition to the dialog's own surface.
        for (auto& [cid, d] : drawers_)
            if (QWidget* w = control(cid))
                w->update();
    } else if (QWidget* w = control(id)) {
        w->update();
    }
}

bool Dialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    int id = idOf(w);
    // This serves the edit inside a combo box, which has no id but names its owner in onFocusLost.
    // A missing property reads as 0.
    if (w && id == 0 && event->type() == QEvent::FocusOut) {
        int owner = w->property("platformOwnerId").toInt();
        if (owner != 0 && focusLost_.count(owner))
            notifyFocusLost(owner);
    }
    // The id must lead back to this very widget, so a second widget with the same number is not
    // taken for the control.
    if (id != 0 && control(id) == w) {
        if (event->type() == QEvent::FocusOut && focusLost_.count(id)) {
            // The event is not consumed: it goes on to the control, which needs it for its own
            // focus handling.
            notifyFocusLost(id);
        } else if (event->type() == QEvent::Paint && images_.count(id)) {
            // A persistent image goes before a drawer when a control has both. Returning true
            // keeps the control's own painting from running over what was copied.
            QPainter painter(w);
            painter.drawImage(0, 0, images_[id]);
            return true;
        } else if (event->type() == QEvent::Paint && drawers_.count(id)) {
            QImage image = renderControl(id);
            QPainter painter(w);
            painter.drawImage(0, 0, image);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- timers

void Dialog::setDialogTimer(int timerId, int milliseconds)
{
    // Setting a timer that is running restarts it with the new interval; otherwise the old toolkit
    // timer would go on under an id that is no longer recorded.
    stopDialogTimer(timerId);
    // A negative interval becomes 0, which Qt fires each time the event loop has nothing else to
    // do.
    timers_[timerId] = startTimer(std::max(0, milliseconds), Qt::PreciseTimer);
}

void Dialog::stopDialogTimer(int timerId)
{
    // Stopping a timer that is not running does nothing.
    auto it = timers_.find(timerId);
    if (it != timers_.end()) {
        killTimer(it->second);
        timers_.erase(it);
    }
}

bool Dialog::isTimerRunning(int timerId) const { return timers_.count(timerId) != 0; }

void Dialog::timerFired(int) {}

void Dialog::timerEvent(QTimerEvent* event)
{
    for (auto& [id, qtId] : timers_) {
        if (qtId == event->timerId()) {
            // timerFired may stop or restart this timer, which erases the entry that id refers to.
            // The number is therefore copied first, and the loop is left right after the call
            // without touching the iterator again.
            int dialogTimer = id;
            timerFired(dialogTimer);
            return;
        }
    }
    // Timers that are not in the map belong to the base class.
    QDialog::timerEvent(event);
}

} // namespace platform
