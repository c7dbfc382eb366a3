// The frame window of the single-document frame: menus, keys, tool bars, the title,
// dropped files and the route of the commands.
#include "platform/ui/SdiFrame.h"

#include "platform/base/Cp1252.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace platform {

namespace {

// An action that was never given an id, such as a separator or a submenu entry, holds an invalid
// variant that converts to 0. The rest of the frame therefore reads 0 as "no command", and a real
// command needs a nonzero id.
int idOf(const QAction* action)
{
    return action ? action->data().toInt() : 0;
}

// Walks depth first in menu order, so matches come out in the order the user sees them. An entry
// that opens a submenu is descended into and is itself not compared with the id.
void collectActions(const QMenu* menu, int id, std::vector<QAction*>& out)
{
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu())
            collectActions(sub, id, out);
        else if (!action->isSeparator() && idOf(action) == id)
            out.push_back(action);
    }
}

// The key of a key event as a sequence (keypad keys count as the plain keys).
QKeyCombination combinationOf(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return QKeyCombination(mods, static_cast<Qt::Key>(event->key()));
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == 0 || key == Qt::Key_unknown;
}

} // namespace

SdiFrame::SdiFrame()
{
    // Installed on the application, the filter sees key events before the focused control does,
    // whichever control that is. takeKey then narrows them to this window.
    qApp->installEventFilter(this);
}

SdiFrame::~SdiFrame()
{
    // Set first so that eventFilter leaves keys alone while the view and the frame are being torn
    // down.
    closing_ = true;
    // qApp is null when the application object went away before the frame.
    if (qApp)
        qApp->removeEventFilter(this);
    if (ownsView_)
        delete view_;
    view_ = nullptr;
}

void SdiFrame::attach(SdiApp* app, SdiDocument* document, SdiView* view)
{
    app_ = app;
    document_ = document;
    view_ = view;
    if (view_) {
        view_->frame_ = this;
        view_->document_ = document;
        QWidget* widget = view_->widget();
        // A view that is itself the widget it returns becomes the central widget and is deleted by
        // Qt as a child of the window. A view that is a separate object from its widget has no
        // such parent, so the destructor must delete it.
        ownsView_ = dynamic_cast<QWidget*>(view_) != widget;
        if (widget)
            setCentralWidget(widget);
    }
    updateTitle();
}

// --- menus ---------------------------------------------------------------------------------

QAction* SdiFrame::makeAction(int id, const std::string& text)
{
    auto* action = new QAction(toQString1252(text), this);
    action->setData(id);
    // The id is captured by value, so changing the action's data later does not change the command
    // it sends.
    connect(action, &QAction::triggered, this, [this, id] { sendCommand(id); });
    return action;
}

QMenu* SdiFrame::addMenu(const std::string& title)
{
    QMenu* menu = menuBar()->addMenu(toQString1252(title));
    menus_.push_back(menu);
    // onInitMenu runs before updateMenu, so that items it adds or changes still get their state
    // before the menu shows.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        onInitMenu(menu);
        updateMenu(menu);
    });
    return menu;
}

QMenu* SdiFrame::addSubMenu(QMenu* parent, const std::string& title)
{
    QMenu* menu = parent->addMenu(toQString1252(title));
    // A submenu only refreshes its items; onInitMenu is called for top-level menus alone.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
    return menu;
}

QAction* SdiFrame::addMenuItem(QMenu* menu, int id, const std::string& text)
{
    QAction* action = makeAction(id, text);
    menu->addAction(action);
    // The first item added with this id marks where the recent files go; a later one with the same
    // id is an ordinary item.
    if (id == cmd::kRecentFile1 && !recentPlaceholder_)
        recentPlaceholder_ = action;
    return action;
}

void SdiFrame::addMenuSeparator(QMenu* menu)
{
    menu->addSeparator();
}

std::vector<QAction*> SdiFrame::findMenuItems(int id) const
{
    std::vector<QAction*> found;
    for (QAction* top : menuBar()->actions()) {
        if (QMenu* menu = top->menu())
            collectActions(menu, id, found);
        else if (idOf(top) == id)
            found.push_back(top);
    }
    return found;
}

QAction* SdiFrame::findMenuItem(int id) const
{
    const std::vector<QAction*> found = findMenuItems(id);
    return found.empty() ? nullptr : found.front();
}

// Rebuilds the recent entries each time the menu holding the placeholder is updated; for other
// menus it returns at once.
void SdiFrame::fillRecentFiles(QMenu* menu)
{
    if (!recentPlaceholder_ || !app_ || !menu->actions().contains(recentPlaceholder_))
        return;
    for (QAction* old : recentActions_) {
        menu->removeAction(old);
        // Deletion waits for the event loop, so an old action still in use further up the call
        // stack stays valid until then.
        old->deleteLater();
    }
    recentActions_.clear();
    const SdiRecentFiles& recent = app_->recentFiles();
    const int count = static_cast<int>(recent.entries().size());
    // With no entry the placeholder shows, disabled; otherwise the entries take its place.
    recentPlaceholder_->setVisible(count == 0);
    // Each entry is inserted just before the placeholder, which keeps list order: with three
    // entries the ids run from kRecentFile1 to kRecentFile1 + 2, followed by the hidden
    // placeholder.
    for (int i = 0; i < count; ++i) {
        QAction* action = makeAction(cmd::kRecentFile1 + i, recent.menuText(i));
        // The path is the system's own text, not Windows-1252.
        action->setText(QString::fromStdString(recent.menuText(i)));
        menu->insertAction(recentPlaceholder_, action);
        recentActions_.push_back(action);
    }
}

void SdiFrame::updateMenu(QMenu* menu)
{
    // Must come before the loop, so that freshly made recent entries are given their state too.
    fillRecentFiles(menu);
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu())
            continue;
        const int id = idOf(action);
        if (id == 0)
            continue;
        // A visible placeholder means the list is empty. It shares its id with the first recent
        // file, so asking the route could enable it with nothing to open.
        if (action == recentPlaceholder_ && action->isVisible()) {
            action->setEnabled(false);
            continue;
        }
        const CommandUpdate state = queryCommand(id);
        action->setEnabled(state.enabled());
        // An unset check state leaves the item as it was. setChecked emits toggled but not
        // triggered, so refreshing a check mark sends no command.
        if (state.checked()) {
            action->setCheckable(true);
            action->setChecked(*state.checked());
        }
        if (state.text())
            action->setText(toQString1252(*state.text()));
    }
}

void SdiFrame::initMenuForTest(QMenu* menu)
{
    onInitMenu(menu);
    updateMenu(menu);
    // Goes one level down only; deeper submenus are not refreshed here.
    for (QAction* action : menu->actions())
        if (QMenu* sub = action->menu())
            updateMenu(sub);
}

// --- keys ----------------------------------------------------------------------------------

void SdiFrame::addAccelerator(const QKeySequence& keys, int id)
{
    accelerators_.emplace_back(keys, id);
}

int SdiFrame::acceleratorCommand(const QKeySequence& keys) const
{
    // The search is linear and the first match wins, so of two accelerators with the same keys the
    // one added earlier takes effect.
    for (const auto& [sequence, id] : accelerators_)
        if (sequence == keys)
            return id;
    return 0;
}

// Runs up to twice per keystroke: first for ShortcutOverride, where it only claims the key, then
// for KeyPress, where it sends the command.
bool SdiFrame::takeKey(QObject* watched, QKeyEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Objects that are not widgets are passed over, as are widgets of other windows, so a dialog
    // keeps its own keys.
    if (!widget || widget->window() != this || isModifierKey(event->key()))
        return false;
    // The sequence is built from one key combination, so an accelerator of several successive
    // strokes does not match here.
    const int id = acceleratorCommand(QKeySequence(combinationOf(event)));
    if (id == 0)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // The key is ours: no shortcut of a control (or a menu mnemonic) takes it; the
        // key press that follows comes here.
        event->accept();
        return true;
    }
    // The state is asked once more as the key fires: a disabled command's key does
    // nothing, and the focused control does not see it either.
    sendCommand(id);
    return true;
}

bool SdiFrame::pressKey(const QKeySequence& keys)
{
    if (keys.isEmpty())
        return false;
    // Only the first combination of the sequence is played.
    const QKeyCombination combination = keys[0];
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != this)
        target = this;
    const int id = acceleratorCommand(QKeySequence(combination));
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    // sendEvent passes through the application's event filter, so the press reaches takeKey just
    // as a real one would.
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
    QApplication::sendEvent(target, &release);
    // Tells whether the key is bound to a command, not whether that command was enabled or ran.
    return id != 0;
}

bool SdiFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (!closing_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        if (takeKey(watched, static_cast<QKeyEvent*>(event)))
            return true;
    return QMainWindow::eventFilter(watched, event);
}

// --- tool bars -----------------------------------------------------------------------------

QToolBar* SdiFrame::addCommandToolBar(const std::string& title)
{
    QToolBar* bar = addToolBar(toQString1252(title));
    // idleUpdate walks this list, so a bar added to the window by other means gets no state
    // updates.
    toolBars_.push_back(bar);
    return bar;
}

QAction* SdiFrame::addToolButton(QToolBar* bar, int id, const QIcon& icon, const std::string& tip)
{
    QAction* action = makeAction(id, tip);
    action->setIcon(icon);
    action->setToolTip(toQString1252(tip));
    bar->addAction(action);
    return action;
}

void SdiFrame::addToolSeparator(QToolBar* bar)
{
    bar->addSeparator();
}

void SdiFrame::idleUpdate()
{
    for (QToolBar* bar : toolBars_) {
        for (QAction* action : bar->actions()) {
            const int id = idOf(action);
            if (action->isSeparator() || id == 0)
                continue;
            const CommandUpdate state = queryCommand(id);
            // State is written only where it differs, so a pass with nothing new leaves the
            // buttons untouched. A text in the update is ignored here, unlike in menus.
            if (action->isEnabled() != state.enabled())
                action->setEnabled(state.enabled());
            if (state.checked()) {
                if (!action->isCheckable())
                    action->setCheckable(true);
                if (action->isChecked() != *state.checked())
                    action->setChecked(*state.checked());
            }
        }
    }
}

// --- the route -----------------------------------------------------------------------------

CommandUpdate SdiFrame::queryCommand(int id)
{
    CommandUpdate state(id);
    // The order decides precedence: view, document, frame, application. routeCommand must use the
    // same order, or the state shown could come from a different target than the one that acts.
    // Null entries are skipped.
    CommandTarget* const route[] = {view_, document_, this, app_};
    for (CommandTarget* target : route)
        if (target && target->updateCommand(state))
            break;
    // Reached when no target set the enabled state, even if one ended the walk by returning true.
    // The command is then enabled exactly when some target on the route has a handler for it.
    if (!state.decided()) {
        bool handled = false;
        for (CommandTarget* target : route)
            handled = handled || (target && target->hasHandler(id));
        state.enable(handled);
    }
    return state;
}

bool SdiFrame::routeCommand(int id)
{
    CommandTarget* const route[] = {view_, document_, this, app_};
    for (CommandTarget* target : route)
        if (target && target->handleCommand(id))
            return true;
    return false;
}

bool SdiFrame::sendCommand(int id)
{
    // Menu items, tool buttons, accelerators and posted commands all pass through here, so a
    // disabled command is refused whatever its source.
    if (!queryCommand(id).enabled())
        return false;
    return routeCommand(id);
}

void SdiFrame::postCommand(int id)
{
    // Runs from the event loop after the current handler has returned, and the state is queried
    // then, not now. With the frame as context, the call is dropped if the frame is destroyed
    // first.
    QTimer::singleShot(0, this, [this, id] { sendCommand(id); });
}

// --- title, closing, dropped files ---------------------------------------------------------

void SdiFrame::updateTitle()
{
    QString title;
    // A modified document titled "a.txt" in an application named "App" gives "a.txt * - App";
    // without a document title only the application name shows.
    if (document_ && !document_->title().empty()) {
        title = QString::fromStdString(document_->title());
        if (document_->isModified())
            title += QStringLiteral(" *");
        if (!appName_.empty())
            title += QStringLiteral(" - ");
    }
    title += toQString1252(appName_);
    if (windowTitle() != title)
        setWindowTitle(title);
}

void SdiFrame::closeEvent(QCloseEvent* event)
{
    // Once closing is settled, a further close event is accepted without running onClose or asking
    // about saving again.
    if (closing_) {
        event->accept();
        return;
    }
    // Runs before the save question, so it also runs for a close that is then cancelled, and may
    // run again at the next attempt.
    onClose();
    if (document_ && !document_->saveModified()) {
        event->ignore();
        return;
    }
    // Set before quit, so that any close event quitting brings about takes the early exit above.
    closing_ = true;
    event->accept();
    QCoreApplication::quit();
}

void SdiFrame::setAcceptFiles(bool accept)
{
    setAcceptDrops(accept);
}

void SdiFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && event->mimeData()->hasUrls()) {
        // One local file among the URLs is enough to accept the drag; dropEvent filters out the
        // rest.
        for (const QUrl& url : event->mimeData()->urls()) {
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
        }
    }
    event->ignore();
}

void SdiFrame::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    if (paths.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    onDropFiles(paths);
}

void SdiFrame::onDropFiles(const std::vector<std::string>& paths)
{
    activateWindow();
    // Only the first path is opened; dropping three files opens one and ignores the other two.
    if (app_ && !paths.empty())
        app_->openDocumentFile(paths.front());
}

} // namespace platform
