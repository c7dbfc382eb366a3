/*
 * Runs the Qt event loop in short slices, either until a condition holds or until the time is up.
 */
#include "platform/serial/testing/EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {

bool runEventsUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // The condition is tested before the clock, so one that holds already succeeds even with 0
        // milliseconds.
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

void runEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

} // namespace platform
