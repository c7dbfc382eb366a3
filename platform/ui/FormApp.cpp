/*
 * Runs the program around its forms from one shared state. runForms spins a local event loop,
 * which terminateForms ends through a stored pointer. The idle hook hangs on the signal the event
 * dispatcher sends before it sleeps, and waitWithEvents raises a depth count that holds the hook
 * back. setIdleHandler needs the application's dispatcher to exist, or it stores the hook without
 * connecting it. RepeatTimer stands apart and wraps a QTimer.
 */
#include "platform/ui/FormApp.h"

#include "platform/base/Cp1252.h"
#include "platform/ui/Form.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

struct FormAppState {
    std::string title;
    Form* mainForm = nullptr;
    QEventLoop* loop = nullptr;
    bool terminated = false;
    IdleHandler idle;
    // Goes null by itself when the dispatcher is destroyed, hence the tests before wakeUp.
    QPointer<QAbstractEventDispatcher> idleDispatcher;
    QMetaObject::Connection idleConnection;
    bool inIdle = false;
    int waitDepth = 0;
};

FormAppState& state()
{
    static FormAppState s;
    return s;
}

void idleTurn()
{
    FormAppState& s = state();
    if (!s.idle || s.inIdle || s.waitDepth > 0)
        return;
    s.inIdle = true;
    IdleHandler handler = s.idle;  // the hook may replace itself
    bool more = handler();
    s.inIdle = false;
    // Waking the dispatcher cancels the sleep it was about to start, so the loop comes round and
    // calls the hook again.
    if (more && s.idleDispatcher)
        s.idleDispatcher->wakeUp();
}

} // namespace

void setAppTitle(std::string_view title)
{
    state().title = std::string(title);
    QApplication::setApplicationDisplayName(toQString1252(title));
}

std::string appTitle() { return state().title; }

void setMainForm(Form* form) { state().mainForm = form; }

Form* mainForm() { return state().mainForm; }

int runForms()
{
    FormAppState& s = state();
    s.terminated = false;
    if (s.mainForm && !s.mainForm->isShown())
        s.mainForm->show();
    QEventLoop loop;
    s.loop = &loop;
    // Showing the main form can run code that calls terminateForms while no loop is stored yet;
    // then only the flag tells, and exec must not start.
    if (!s.terminated)
        loop.exec();
    s.loop = nullptr;
    return 0;
}

void terminateForms()
{
    FormAppState& s = state();
    s.terminated = true;
    if (s.loop)
        s.loop->quit();
}

bool formsTerminated() { return state().terminated; }

void setIdleHandler(IdleHandler handler)
{
    FormAppState& s = state();
    s.idle = std::move(handler);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // One connection per dispatcher is enough: it may outlive a removed hook, because idleTurn
    // returns on an empty one.
    if (s.idle && dispatcher && dispatcher != s.idleDispatcher) {
        if (s.idleConnection)
            QObject::disconnect(s.idleConnection);
        s.idleDispatcher = dispatcher;
        s.idleConnection =
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &idleTurn);
    }
    if (s.idle && s.idleDispatcher)
        s.idleDispatcher->wakeUp();
}

bool hasIdleHandler() { return bool(state().idle); }

bool runIdleHandler()
{
    FormAppState& s = state();
    if (!s.idle || s.inIdle)
        return false;
    s.inIdle = true;
    IdleHandler handler = s.idle;
    bool more = handler();
    s.inIdle = false;
    return more;
}

void processPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool waitWithEvents(int milliseconds, const std::function<bool()>& done)
{
    FormAppState& s = state();
    ++s.waitDepth;
    QElapsedTimer clock;
    clock.start();
    QTimer wake;  // ends the last sleep of the wait on time
    wake.setSingleShot(true);
    bool held = false;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Tested before the time, so a wait of 0 ms still handles pending events and asks the
        // condition once.
        if (done && done()) {
            held = true;
            break;
        }
        qint64 left = milliseconds - clock.elapsed();
        if (left <= 0)
            break;
        // With 50 ms asked and 20 gone, the timer is set to 30; without it the sleep below could
        // outlast the wait when no event comes.
        if (!wake.isActive())
            wake.start(int(left));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    --s.waitDepth;
    return held;
}

bool insideWait() { return state().waitDepth > 0; }

// ---------------------------------------------------------------- timers

RepeatTimer::RepeatTimer(int intervalMs, QObject* parent)
    : QObject(parent), timer_(new QTimer(this)), interval_(intervalMs)
{
    timer_->setInterval(intervalMs);
    QObject::connect(timer_, &QTimer::timeout, this, [this] { fire(); });
}

RepeatTimer::~RepeatTimer() = default;

void RepeatTimer::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    timer_->setInterval(milliseconds);
}

void RepeatTimer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

void RepeatTimer::fire()
{
    if (handler_) {
        // The copy keeps the running function alive if it sets a new handler through onTimer.
        auto handler = handler_;
        handler();
    }
}

} // namespace platform
