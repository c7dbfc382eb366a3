// The window side of a dialog: owner-drawn controls whose image persists between paints,
// the mouse over the dialog, and a frame the user can size with its place.
#include "platform/ui/Dialog.h"

#include "platform/gfx/PainterContext.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QCloseEvent>
#include <QMouseEvent>

namespace platform {

// ---------------------------------------------------------------- persistent images

void Dialog::setControlImage(int id, QImage image)
{
    QWidget* w = control(id);
    if (!w)
        return;
    // Kept by id and only for an existing control; drawOverControl draws into this stored image,
    // not onto the widget.
    images_[id] = std::move(image);
    watch(w);
    w->update();
}

void Dialog::drawOverControl(int id, const std::function<void(DrawContext&)>& draw)
{
    auto it = images_.find(id);
    if (it == images_.end() || it->second.isNull())
        return;
    {
        // The block ends the context before the control is asked to repaint from the image.
        ImageContext dc(it->second);
        draw(dc);
    }
    if (QWidget* w = control(id))
        w->update();
}

QImage Dialog::controlImage(int id) const
{
    // An id without an image gives a null QImage. The result is a value, so drawing on it leaves
    // the stored image as it was.
    auto it = images_.find(id);
    return it == images_.end() ? QImage() : it->second;
}

// ---------------------------------------------------------------- mouse

namespace {

// Static controls: texts, pictures, frames and group boxes, which the mouse passes.
bool isStatic(const QWidget* w)
{
    // Plain frames are matched by exact class, because list views and text editors also derive
    // from QFrame and must keep their mouse input.
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QGroupBox*>(w) ||
           w->metaObject() == &QFrame::staticMetaObject;
}

} // namespace

void Dialog::onMouse(std::function<void(const MouseInput&)> handler)
{
    // Set up once, with the first handler, so the static controls have to exist by then. Tracking
    // brings moves without a held button.
    if (mouse_.empty()) {
        setMouseTracking(true);
        for (QWidget* w : findChildren<QWidget*>())
            if (isStatic(w))
                w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    mouse_.push_back(std::move(handler));
}

void Dialog::notifyMouse(const MouseInput& input)
{
    auto handlers = mouse_;
    for (auto& h : handlers)
        h(input);
}

void Dialog::mouseMoveEvent(QMouseEvent* event)
{
    if (mouse_.empty()) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    MouseInput input;
    input.action = MouseInput::Action::Move;
    input.pos = event->position().toPoint();
    input.leftHeld = (event->buttons() & Qt::LeftButton) != 0;
    notifyMouse(input);
}

void Dialog::mousePressEvent(QMouseEvent* event)
{
    // Other buttons, and all presses while nobody listens, keep the usual QDialog handling.
    if (mouse_.empty() || event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    MouseInput input;
    input.action = MouseInput::Action::LeftDown;
    input.pos = event->position().toPoint();
    input.leftHeld = true;
    notifyMouse(input);
}

// ---------------------------------------------------------------- frame and place

void Dialog::makeResizable(bool maximizeBox)
{
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, maximizeBox);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    // Lifts a fixed size, which Qt stores as equal minimum and maximum. Changing window flags
    // hides a visible window, so this belongs before showing.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Dialog::applyPlace(const WindowPlace& place)
{
    // The normal geometry is set while the window is not maximized, so that restoring it later
    // returns to that place. An invalid rectangle leaves size and position alone.
    if (place.normal.isValid()) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setGeometry(place.normal);
    }
    if (place.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

WindowPlace Dialog::place() const
{
    WindowPlace p;
    p.maximized = isMaximized();
    // While maximized, geometry() would give the filled screen; the normal one is what applyPlace
    // needs back.
    p.normal = p.maximized ? normalGeometry() : geometry();
    return p;
}

// ---------------------------------------------------------------- windows of their own

void Dialog::makeCaptionOnly()
{
    setParent(nullptr);
    // CustomizeWindowHint drops the default title bar buttons, leaving the caption alone.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    keepOpen_ = true;
}

void Dialog::closeEvent(QCloseEvent* event)
{
    // Refuses close requests from the system too, such as a keyboard shortcut of the window
    // manager; hiding the dialog still works.
    if (keepOpen_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

QPoint Dialog::corner() const { return pos(); }

void Dialog::moveCorner(QPoint screen) { move(screen); }

void Dialog::placeAsShown()
{
    // Does ahead of time what showing would do, so the place can be read before. Size comes before
    // position, because the position depends on it, and values set explicitly are kept.
    ensurePolished();
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    if (!testAttribute(Qt::WA_Moved))
        adjustPosition(parentWidget());
}

} // namespace platform
