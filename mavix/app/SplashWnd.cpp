/*
 * Shows a start-up picture and takes it down again. ShowSplashScreen creates the window and
 * records it in theSplashWnd, the shared pointer through which PreTranslateAppMessage finds it. A
 * key, a mouse button or the timer then leads to HideSplashScreen, which clears that pointer and
 * schedules the deletion. EnableSplashScreen has to be called first, because the flag starts as
 * false.
 */
#include "mavix/app/SplashWnd.h"

#include "mavix/app/ArtWork.h"
#include "platform/ui/SdiFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

namespace {

bool theSplashEnabled = false;
CSplashWnd* theSplashWnd = nullptr;

} // namespace

void CSplashWnd::EnableSplashScreen(bool enable)
{
    theSplashEnabled = enable;
}

bool CSplashWnd::IsSplashScreenEnabled()
{
    return theSplashEnabled;
}

CSplashWnd* CSplashWnd::Current()
{
    return theSplashWnd;
}

CSplashWnd::CSplashWnd(QImage bitmap)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_bitmap(std::move(bitmap))
{
    // Closing the window does not delete it; HideSplashScreen does that through deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(m_bitmap.size());
    setCursor(Qt::ArrowCursor);
    m_timer = startTimer(kTimeout);
}

CSplashWnd::~CSplashWnd()
{
    if (theSplashWnd == this)
        theSplashWnd = nullptr;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent)
{
    (void)parent;  // centred on the screen: the frame is not shown yet
    // A second call while a window shows does nothing, so theSplashWnd never loses track of a live
    // window.
    if (!theSplashEnabled || theSplashWnd)
        return;
    QImage bitmap = LoadMavixBitmap(102);
    if (bitmap.isNull())
        return;
    auto* wnd = new CSplashWnd(std::move(bitmap));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        wnd->move(area.center() - QPoint(wnd->width() / 2, wnd->height() / 2));
    }
    theSplashWnd = wnd;
    wnd->show();
    // Paints at once, without waiting for the event loop, which may not be running yet during
    // start-up.
    wnd->repaint();
}

int CSplashWnd::PreTranslateAppMessage(QObject* watched, QEvent* event)
{
    (void)watched;
    if (!theSplashWnd)
        return 0;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // No shortcut takes the key: its key press comes here and ends the window.
        event->accept();
        return 1;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        theSplashWnd->HideSplashScreen();
        return 1;
    default:
        return 0;
    }
}

void CSplashWnd::HideSplashScreen()
{
    if (m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
    // Cleared before the deferred deletion, so later events pass through PreTranslateAppMessage
    // untouched and cannot hide the window twice.
    if (theSplashWnd == this)
        theSplashWnd = nullptr;
    hide();
    // Destroyed once the event that hid it is done with.
    deleteLater();
    if (platform::SdiApp* app = platform::SdiApp::instance())
        if (QWidget* main = app->mainFrame())
            main->update();
}

void CSplashWnd::OnTimer(int timerId)
{
    if (timerId == kTimerId)
        HideSplashScreen();
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_bitmap);
}

void CSplashWnd::timerEvent(QTimerEvent* event)
{
    // Qt hands out its own timer id at run time; it is translated here to the fixed kTimerId that
    // OnTimer checks.
    if (event->timerId() == m_timer)
        OnTimer(kTimerId);
    else
        QWidget::timerEvent(event);
}
