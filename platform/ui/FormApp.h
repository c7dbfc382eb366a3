#pragma once
// The program around the forms: its title, its main form and loop, the idle hook, waits
// that let window events run, and repeating timers.
//
// - The main form is the first form given to setMainForm; closing it ends runForms.
// - The idle hook runs when the loop has nothing left to do (never inside a wait of
//   waitWithEvents, nor inside another call of itself). It returns true when it has more
//   work, and is then called again at once; false lets the loop sleep until the next
//   event (a timer, a click).
// - Waits are loops that let pending window events run until a condition holds or a time
//   on the monotonic clock has passed.

#include <QObject>

#include <functional>
#include <string>
#include <string_view>

class QTimer;

namespace platform {

class Form;

void setAppTitle(std::string_view title);  // Windows-1252
std::string appTitle();

void setMainForm(Form* form);
Form* mainForm();

// Shows the main form when it is hidden and runs the loop until it closes (or
// terminateForms is called); returns 0.
int runForms();
void terminateForms();
bool formsTerminated();

using IdleHandler = std::function<bool()>;
void setIdleHandler(IdleHandler handler);  // an empty handler removes it
bool hasIdleHandler();
// Calls the idle hook once, as the loop would (tests); returns its answer, false without
// one.
bool runIdleHandler();

// Lets every pending window event run, without waiting.
void processPendingEvents();
// Lets window events run until done() holds (true) or the milliseconds have passed
// (false). Without a condition it waits the whole time.
bool waitWithEvents(int milliseconds, const std::function<bool()>& done = {});
// True while a wait runs.
bool insideWait();

// A timer that fires every interval while enabled, like the timer component of a form.
class RepeatTimer : public QObject {
public:
    explicit RepeatTimer(int intervalMs = 1000, QObject* parent = nullptr);
    ~RepeatTimer() override;

    void onTimer(std::function<void()> handler) { handler_ = std::move(handler); }
    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    // Enabling (again) starts the interval anew.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Runs the handler as the timer would (tests).
    void fire();

private:
    QTimer* timer_;
    std::function<void()> handler_;
    int interval_;
    bool enabled_ = false;
};

} // namespace platform
