/*
 * Wraps a widget tree built from a template in an object with named controls, handler lists and
 * its own rules for showing, closing and modal runs. Handlers are kept by control and reached
 * through Qt signals where the widget type has a fitting one, otherwise through the form's event
 * filter. Closing by the window frame, by code or by a modal button passes through runClose, which
 * can refuse; a script that leaves a modal form open ends it directly. Live forms stand in one
 * shared list, which leads from a widget to its form and serves the application-wide key filter.
 */
#include "platform/ui/Form.h"

#include "platform/base/Cp1252.h"
#include "platform/base/LanguageFile.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/FormApp.h"
#include "platform/ui/UiScript.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

std::vector<Form*>& formList()
{
    static std::vector<Form*> forms;
    return forms;
}

// The view need not end in a zero byte, so its length is passed along; names are read as Latin-1.
QString qname(std::string_view name) { return QString::fromLatin1(name.data(), int(name.size())); }

} // namespace

// Keys of the forms: a form's menu and button shortcuts before its focused control.
class FormShortcuts : public QObject {
public:
    static void install()
    {
        // The hook belongs to the application and dies with it. The QPointer then turns null, so a
        // later application gets a new hook.
        static QPointer<FormShortcuts> hook;
        if (!hook && qApp) {
            hook = new FormShortcuts(qApp);
            qApp->installEventFilter(hook);
        }
    }

protected:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget test also makes the cast to QWidget below valid, since an application filter
        // sees events of all objects.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Repeats are left out, so holding a key down triggers its action once.
        if (key->key() == 0 || key->key() == Qt::Key_unknown || key->isAutoRepeat())
            return false;
        Form* form = Form::of(static_cast<QWidget*>(watched));
        // While a form runs modal, only its own keys count.
        for (Form* f : Form::all())
            if (f->inModalRun() && f != form)
                return false;
        // Climbs from an MDI child to its frame, so the frame's menu shortcuts work while the
        // child has the focus; the child's own come first.
        while (form) {
            if (form->takeShortcut(key->key(), key->modifiers()))
                return true;
            form = form->mdiFrame_;
        }
        return false;
    }
};

Form::Form(const FormTemplate& tmpl)
{
    // A template without a build function gives an empty window.
    window_ = tmpl.build ? tmpl.build() : new QWidget;
    // The object name also picks the form's section of texts in translate.
    name_ = window_->objectName().toStdString();
    window_->installEventFilter(this);
    // The form takes its own keys (FormShortcuts), so that they follow its rules.
    for (QAction* a : window_->findChildren<QAction*>())
        a->setShortcutContext(Qt::WidgetShortcut);
    formList().push_back(this);
    connectModalButtons();
    FormShortcuts::install();
}

Form::~Form()
{
    // Leaves the list first, so Form::of can no longer find this form while its widgets are being
    // deleted.
    auto& forms = formList();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    if (mainForm() == this)
        setMainForm(nullptr);
    // The window is a child of the sub window once it sits in one, so deleting the sub window
    // deletes it too. The QPointer is then null and the last delete does nothing.
    QPointer<QWidget> window = window_;
    QPointer<QMdiSubWindow> sub = subWindow_;
    if (sub) {
        if (QMdiArea* area = sub->mdiArea())
            area->removeSubWindow(sub);
        delete sub.data();
    }
    delete window.data();
}

const std::vector<Form*>& Form::all() { return formList(); }

Form* Form::of(const QWidget* widget)
{
    // The nearest enclosing form wins: a control in an MDI child finds the child before the frame
    // around it. A null widget gives null.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        for (Form* f : formList())
            if (f->window_ == w)
                return f;
    return nullptr;
}

// ---------------------------------------------------------------- controls

QWidget* Form::control(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    QString n = qname(name);
    // findChild looks only below the window, so the window itself is compared first.
    if (window_->objectName() == n)
        return window_;
    return window_->findChild<QWidget*>(n);
}

QAction* Form::action(std::string_view name) const
{
    // An empty name is turned away, because findChild could answer it with an unnamed action.
    return name.empty() ? nullptr : window_->findChild<QAction*>(qname(name));
}

bool Form::has(std::string_view name) const
{
    return control(name) || action(name) || component(name);
}

void Form::addComponent(std::string name, FormComponent* component)
{
    // A second component under the same name replaces the first.
    components_[std::move(name)] = component;
}

FormComponent* Form::component(std::string_view name) const
{
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- handlers

void Form::connectModalButtons()
{
    for (QAbstractButton* b : window_->findChildren<QAbstractButton*>()) {
        QVariant v = b->property("modalResult");
        if (!v.isValid() || v.toInt() == kModalNone)
            continue;
        int result = v.toInt();
        clicks_[b];  // the handlers of the button run inside buttonClicked
        connect(b, &QAbstractButton::clicked, this, [this, b, result] {
            // Set before the handlers run, so one of them can keep the form open by setting the
            // result back to kModalNone, for instance after a failed check; buttonClicked then
            // closes nothing.
            modalResult_ = result;
            auto handlers = clicks_[b];
            for (auto& h : handlers)
                h();
            buttonClicked(result);
        });
    }
}

void Form::buttonClicked(int)
{
    if (modalResult_ != kModalNone && inModalRun())
        runClose(true);
}

void Form::onClick(std::string_view name, std::function<void()> handler)
{
    // An action comes before a control of the same name.
    QObject* target = action(name);
    if (!target)
        target = control(name);
    if (!target)
        return;
    // Tests for the entry, not for handlers in it: a modal button has an empty entry from
    // connectModalButtons and is already connected, so it must not be connected again.
    bool first = !clicks_.count(target);
    clicks_[target].push_back(std::move(handler));
    if (!first)
        return;
    // Looks the handlers up at the time of the click, so those added later run through the same
    // connection.
    auto dispatch = [this, target] {
        auto handlers = clicks_[target];
        for (auto& h : handlers)
            h();
    };
    if (auto* a = qobject_cast<QAction*>(target))
        connect(a, &QAction::triggered, this, dispatch);
    else if (auto* b = qobject_cast<QAbstractButton*>(target))
        connect(b, &QAbstractButton::clicked, this, dispatch);
    else if (auto* view = qobject_cast<QAbstractItemView*>(target))
        connect(view, &QAbstractItemView::clicked, this, dispatch);
    else
        target->installEventFilter(this);  // labels and panels: a mouse click
}

void Form::onDoubleClick(std::string_view name, std::function<void()> handler)
{
    QWidget* w = control(name);
    if (!w)
        return;
    bool first = !doubleClicks_.count(w);
    doubleClicks_[w].push_back(std::move(handler));
    if (!first)
        return;
    // A view's mouse events go to its viewport, where a filter on the view itself would miss them;
    // hence the signal.
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this, w] {
            auto handlers = doubleClicks_[w];
            for (auto& h : handlers)
                h();
        });
    } else {
        w->installEventFilter(this);
    }
}

void Form::onChange(std::string_view name, std::function<void()> handler)
{
    // An unknown name gives null, every cast below then fails and nothing is connected. Each call
    // makes its own connection, unlike onClick.
    QWidget* w = control(name);
    auto h = [handler = std::move(handler)] { handler(); };
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        connect(edit, &QLineEdit::textChanged, this, h);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        connect(plain, &QPlainTextEdit::textChanged, this, h);
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        connect(rich, &QTextEdit::textChanged, this, h);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        connect(button, &QAbstractButton::toggled, this, h);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Comes only from a choice by the user, not from an index set by the program, whereas the
        // textChanged signals above report both.
        connect(combo, &QComboBox::activated, this, h);
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, h);
    } else if (auto* list = qobject_cast<QListWidget*>(w))
        connect(list, &QListWidget::currentRowChanged, this, h);
    else if (auto* slider = qobject_cast<QAbstractSlider*>(w))
        connect(slider, &QAbstractSlider::valueChanged, this, h);
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        connect(spin, &QSpinBox::valueChanged, this, h);
}

void Form::onExit(std::string_view name, std::function<void()> handler)
{
    QWidget* w = control(name);
    if (!w)
        return;
    exits_[w].push_back(std::move(handler));
    // Installing the same filter again does not double it: Qt moves it to the front, and each
    // event still arrives once.
    w->installEventFilter(this);
}

void Form::onKeyDown(std::string_view name, KeyHandler handler)
{
    QWidget* w = control(name);
    if (!w)
        return;
    // Handlers run in the order added; the first to return true takes the key from the later ones
    // and from the control.
    keys_[w].push_back(std::move(handler));
    w->installEventFilter(this);
}

void Form::onMouse(std::string_view name, MouseHandler handler)
{
    QWidget* w = control(name);
    if (!w)
        return;
    mouse_[w].push_back(std::move(handler));
    // Without tracking, moves would arrive only while a button is held.
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

void Form::onPaint(std::string_view name, PaintHandler handler)
{
    QWidget* w = control(name);
    if (!w)
        return;
    // One painter per control: a new one replaces the old, while the other handler kinds add up.
    painters_[w] = std::move(handler);
    w->installEventFilter(this);
    w->update();
}

QImage& Form::picture(std::string_view name)
{
    // Stands in for an unknown control and is emptied on each such call, so drawing into it never
    // shows.
    static QImage none;
    QWidget* w = control(name);
    if (!w) {
        none = QImage();
        return none;
    }
    auto& image = pictures_[w];
    // At least 1 by 1, since a QImage with a zero side is null and cannot be drawn on.
    QSize size(std::max(1, w->width()), std::max(1, w->height()));
    // A changed control size starts a new image: the old drawing is gone and references from
    // earlier calls are dead, so callers ask again instead of keeping one.
    if (!image || image->size() != size) {
        image = std::make_unique<QImage>(makeBitmap(size.width(), size.height(), 0xFFFFFF));
        w->installEventFilter(this);
    }
    return *image;
}

void Form::repaint(std::string_view name)
{
    // Needed after drawing into picture(), which does not ask for a repaint itself.
    if (QWidget* w = control(name))
        w->update();
}

bool Form::takeShortcut(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is removed, so a digit from the keypad matches a shortcut written with the
    // plain digit.
    QKeySequence pressed(QKeyCombination(modifiers & ~Qt::KeypadModifier, Qt::Key(key)));
    for (QAction* a : window_->findChildren<QAction*>()) {
        if (!a->shortcuts().contains(pressed))
            continue;
        // A disabled action still takes the key, so it reaches neither the focused control nor a
        // frame further out.
        if (a->isEnabled())
            a->trigger();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- events

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* outerWidget = outer();
    // Mouse handlers do not consume the event: it goes on to the switch, where a release can also
    // count as a click.
    if (auto it = mouse_.find(watched); it != mouse_.end() && w && w->isEnabled()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            const MouseAct act = type == QEvent::MouseButtonPress ? MouseAct::Down
                                 : type == QEvent::MouseMove      ? MouseAct::Move
                                                                  : MouseAct::Up;
            const QPoint pos = m->position().toPoint();
            auto handlers = it->second;
            // On a release Qt has already dropped the button from buttons(), so the handler gets
            // those still held: letting go of left while right is down passes right alone. On a
            // press the new button is included.
            for (auto& h : handlers)
                h(act, pos, type == QEvent::MouseButtonRelease ? m->buttons() : m->buttons() | m->button());
        }
    }
    switch (event->type()) {
    case QEvent::Close:
        // Qt's own closing is always stopped here and runClose decides instead. While a close is
        // already under way the request is just swallowed.
        if (w == outerWidget) {
            event->ignore();
            if (!closing_)
                close();
            return true;
        }
        break;
    case QEvent::Show:
        if (w == window_)
            formShow();
        break;
    case QEvent::Resize:
        if (w == outerWidget)
            formResize();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The handlers are copied, so one may add others while the loop runs.
        if (auto it = keys_.find(watched); it != keys_.end()) {
            auto handlers = it->second;
            for (auto& h : handlers)
                if (h(key->key(), key->modifiers()))
                    return true;
        }
        // A key gets to the window itself only when the focused control passed it on, so a
        // multi-line editor keeps its Enter.
        if (w == window_ && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
                             key->key() == Qt::Key_Enter)) {
            // Escape clicks the cancelling button, Enter the default one.
            for (QPushButton* b : window_->findChildren<QPushButton*>()) {
                bool wanted = key->key() == Qt::Key_Escape
                                  ? b->property("modalResult").toInt() == kModalCancel
                                  : b->isDefault();
                // Asks whether the button is hidden within the form, which does not depend on the
                // form being on screen.
                if (wanted && b->isEnabled() && b->isVisibleTo(window_)) {
                    b->click();
                    return true;
                }
            }
            // Reached when no cancelling button could be clicked; Escape still ends a modal run.
            if (key->key() == Qt::Key_Escape && inModalRun()) {
                setModalResult(kModalCancel);
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // Buttons and views have their own signals and may be watched for other events, so without
        // this test their handlers would run twice.
        if (clicks_.count(watched) && !qobject_cast<QAbstractButton*>(watched) &&
            !qobject_cast<QAbstractItemView*>(watched) && w && w->isEnabled()) {
            auto handlers = clicks_[watched];
            for (auto& h : handlers)
                h();
        }
        break;
    case QEvent::FocusOut:
        // Focus is also lost when another window becomes active, so exit handlers run then too.
        if (auto it = exits_.find(watched); it != exits_.end()) {
            auto handlers = it->second;
            for (auto& h : handlers)
                h();
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (doubleClicks_.count(watched) && !qobject_cast<QAbstractItemView*>(watched)) {
            auto handlers = doubleClicks_[watched];
            for (auto& h : handlers)
                h();
        }
        break;
    case QEvent::Paint:
        // The stored picture goes first and the painter draws over it. Returning true skips the
        // widget's own painting, so nothing else of it appears.
        if (w && (painters_.count(watched) || pictures_.count(watched))) {
            QPainter painter(w);
            if (auto it = pictures_.find(watched); it != pictures_.end() && it->second)
                painter.drawImage(0, 0, *it->second);
            if (auto it = painters_.find(watched); it != painters_.end()) {
                PainterContext dc(painter, MapMode::Pixels);
                it->second(dc);
            }
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- showing and closing

QWidget* Form::outer() const
{
    // The sub window, once made, stays the outer window even after leaveMdiFrame. Closing, placing
    // and visibility work on it, names and controls on window_.
    if (subWindow_)
        return subWindow_;
    return window_;
}

void Form::show()
{
    QWidget* w = outer();
    // The window inside needs its own show, or the sub window could come up empty.
    if (subWindow_ && mdiFrame_)
        window_->show();
    if (w->isMinimized())
        w->setVisible(true);
    else
        w->show();
    if (QGuiApplication::platformName() != "offscreen")
        w->raise();
}

void Form::hide() { outer()->hide(); }

// isVisible needs all parents on screen, so an MDI child that is not hidden counts as shown even
// while its frame is not.
bool Form::isShown() const { return outer()->isVisible() || (!outer()->isHidden() && isMdiChild()); }

bool Form::close()
{
    if (inModalRun()) {
        setModalResult(kModalCancel);
        // False when the close query or the close handler refused and the run goes on.
        return modalDone_;
    }
    return runClose(false);
}

bool Form::runClose(bool modalEnd)
{
    // A handler that calls close() during the query or the close step gets false instead of
    // starting a second round.
    if (closing_)
        return false;
    closing_ = true;
    bool allowed = formCloseQuery();
    // The default, which formClose may change; CloseAction::None there refuses the close just as
    // the query does.
    CloseAction action = isMdiChild() ? CloseAction::Minimize : CloseAction::Hide;
    if (allowed)
        formClose(action);
    closing_ = false;
    if (!allowed || action == CloseAction::None) {
        // Cleared, so the modal run continues without a leftover result and a later button can set
        // a new one.
        if (modalEnd)
            modalResult_ = kModalNone;
        return false;
    }
    // A modal form is only hidden, whatever the action says, because showModal is still running on
    // it and has a result to return.
    if (modalEnd) {
        endModal();
        return true;
    }
    // Closing the main form ends all forms, so its action no longer matters.
    if (mainForm() == this) {
        hide();
        terminateForms();
        return true;
    }
    switch (action) {
    case CloseAction::Minimize:
        setWindowState(WindowState::Minimized);
        break;
    case CloseAction::Free:
        hide();
        // Deleted later, since this call may come from one of the form's own events or handlers.
        deleteLater();
        break;
    default:
        hide();
        break;
    }
    return true;
}

void Form::endModal()
{
    // Set before hiding and quitting, so showModal sees the end even if its loop has not started;
    // under a script there is no loop to quit.
    modalDone_ = true;
    hide();
    if (modalLoop_)
        modalLoop_->quit();
}

void Form::setModalResult(int result)
{
    modalResult_ = result;
    // Once the run is over the result is only stored, and the close query is not asked again.
    if (result != kModalNone && inModalRun() && !modalDone_)
        runClose(true);
}

int Form::showModal()
{
    modalResult_ = kModalNone;
    modalDone_ = false;
    ++modalLevel_;
    if (UiScript* script = UiScript::active()) {
        show();
        script->runForm(*this);
        if (!modalDone_) {
            // The script left it open: it is cancelled without asking.
            modalResult_ = kModalCancel;
            endModal();
        }
    } else {
        QEventLoop loop;
        modalLoop_ = &loop;
        // Set before show, because Qt does not apply a changed modality to a window already
        // visible.
        window_->setWindowModality(Qt::ApplicationModal);
        show();
        // A handler run by show() may have ended the form already. Its quit would be lost on a
        // loop not yet started, and exec would then wait for good.
        if (!modalDone_)
            loop.exec();
        window_->setWindowModality(Qt::NonModal);
        // The loop lives on this stack frame, so the pointer must not outlast it.
        modalLoop_ = nullptr;
    }
    --modalLevel_;
    // The loop can also end without a result, for instance when the application quits; the caller
    // then gets kModalCancel.
    if (modalResult_ == kModalNone)
        modalResult_ = kModalCancel;
    return modalResult_;
}

// ---------------------------------------------------------------- placement

QRect Form::bounds() const
{
    QWidget* w = outer();
    // A top-level window is measured with its frame, as setBounds expects it back; an embedded one
    // has its plain geometry in the parent.
    return w->isWindow() ? w->frameGeometry() : w->geometry();
}

void Form::setBounds(const QRect& r)
{
    QWidget* w = outer();
    if (!w->isWindow()) {
        w->setGeometry(r);
        return;
    }
    if (!w->testAttribute(Qt::WA_WState_Created))
        w->winId();  // the frame's margins are known once the window exists
    // move() takes the corner of the frame but resize() the inner size, so the frame is
    // subtracted: 416 by 439 outside and 400 by 400 inside give 16 by 39, and bounds of 300 by 200
    // become an inner 284 by 161.
    QSize frame = w->frameGeometry().size() - w->size();
    w->move(r.topLeft());
    w->resize(std::max(1, r.width() - frame.width()), std::max(1, r.height() - frame.height()));
}

WindowState Form::windowState() const
{
    Qt::WindowStates s = outer()->windowState();
    // Both flags can be set at once, for a maximized window that was minimized; minimized wins.
    if (s & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (s & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setWindowState(WindowState state)
{
    QWidget* w = outer();
    Qt::WindowStates s = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == WindowState::Minimized)
        s |= Qt::WindowMinimized;
    else if (state == WindowState::Maximized)
        s |= Qt::WindowMaximized;
    // These calls also make the sub window visible, so a hidden one only has its state recorded
    // below.
    if (subWindow_ && !subWindow_->isHidden()) {
        if (state == WindowState::Minimized)
            subWindow_->showMinimized();
        else if (state == WindowState::Maximized)
            subWindow_->showMaximized();
        else
            subWindow_->showNormal();
        return;
    }
    w->setWindowState(s);
}

QPoint Form::clientToScreen(QPoint p) const
{
    // In a frame, client coordinates start at the area that holds the children, not at the
    // window's corner beside menus and bars.
    if (QMdiArea* area = mdiArea())
        return area->viewport()->mapToGlobal(p);
    return window_->mapToGlobal(p);
}

// ---------------------------------------------------------------- kinds of window

void Form::setStayOnTop(bool onTop)
{
    QWidget* w = outer();
    if (!w->isWindow())
        return;
    // Read beforehand, because changing the flags hides the window.
    bool shown = w->isVisible();
    // The window type is a field of several bits, so the old type is cleared as a whole before the
    // new one goes in.
    Qt::WindowFlags flags = w->windowFlags() & ~(Qt::WindowType_Mask | Qt::WindowStaysOnTopHint);
    if (onTop)
        flags |= Qt::Tool | Qt::WindowStaysOnTopHint;
    else
        flags |= Qt::Window;
    w->setWindowFlags(flags);
    if (shown)
        w->show();
}

QMdiArea* Form::mdiArea() const { return window_->findChild<QMdiArea*>(); }

void Form::makeMdiChild(Form& frame)
{
    QMdiArea* area = frame.mdiArea();
    if (!area || mdiFrame_ == &frame)
        return;
    // Made once and used again when the form moves to another frame or comes back.
    if (!subWindow_) {
        subWindow_ = new QMdiSubWindow;
        // The form owns the sub window and deletes it in its destructor, so closing must not.
        subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
        subWindow_->setWidget(window_);
        subWindow_->setWindowTitle(window_->windowTitle());
        // From here on outer() is the sub window, so its close and resize events have to reach the
        // filter.
        subWindow_->installEventFilter(this);
        window_->show();
    }
    subWindow_->hide();
    area->addSubWindow(subWindow_);
    mdiFrame_ = &frame;
}

void Form::leaveMdiFrame()
{
    if (!mdiFrame_ || !subWindow_)
        return;
    subWindow_->hide();
    // Without this the area would go on managing the sub window, which is kept for a later
    // makeMdiChild.
    if (QMdiArea* area = subWindow_->mdiArea())
        area->removeSubWindow(subWindow_);
    subWindow_->hide();
    // Shortcuts no longer climb to the frame from here.
    mdiFrame_ = nullptr;
}

// ---------------------------------------------------------------- language

void Form::translate(const LanguageTexts& texts, std::string_view language)
{
    const LanguageTexts::Section* section = texts.section(language, name_);
    if (!section)
        return;
    for (const auto& [key, value] : *section) {
        // Splits at the first dot: "List1.Items.2" gives the target "List1" and the property
        // "Items.2", while ".Caption" has an empty target and means the form's title.
        size_t dot = key.find('.');
        if (dot == std::string::npos)
            continue;  // a text the program looks up
        std::string_view target(key.data(), dot);
        std::string_view property(key.data() + dot + 1, key.size() - dot - 1);
        if (target.empty()) {
            if (property == "Caption")
                setCaption(value);
            continue;
        }
        // A component comes before a control of the same name and gets every property, not just
        // those handled below.
        if (FormComponent* c = component(target)) {
            c->setProperty(property, value);
            continue;
        }
        if (!control(target) && !action(target))
            continue;
        if (property == "Caption") {
            setText(target, value);
        } else if (property == "Hint") {
            setHint(target, value);
        } else if (property.substr(0, 6) == "Items.") {
            std::string_view digits = property.substr(6);
            int row = -1;
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
            // The whole rest must be a number: "Items.2" sets row 2, while "Items.2x" and "Items."
            // are passed over.
            if (ec == std::errc() && ptr == digits.data() + digits.size())
                setItemText(target, row, value);
        }
    }
}

} // namespace platform
