#pragma once
// Waits of the tests of serial ports that let the event loop run, so that the ports' comm
// notifications come while the test waits for them.

#include <functional>

namespace platform {

// Runs events until done holds, for at most the milliseconds; whether it held.
bool runEventsUntil(const std::function<bool()>& done, int milliseconds = 30000);
// Runs events for the milliseconds, whatever happens.
void runEventsFor(int milliseconds);

} // namespace platform
