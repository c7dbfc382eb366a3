// The loop around the forms: the idle hook, waits that let events run, repeating timers.
#include "platform/ui/FormApp.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FormApp, IdleHookRunsWhileItHasWorkThenSleeps)
{
    QEventLoop loop;
    int calls = 0;
    setIdleHandler([&] {
        ++calls;
        if (calls == 5)
            loop.quit();
        return calls < 5;  // more work until the fifth call
    });
    loop.exec();
    EXPECT_EQ(calls, 5);

    // Nothing left to do: the hook waits for the next event (here a timer).
    calls = 100;
    bool fired = false;
    setIdleHandler([&] {
        ++calls;
        return false;
    });
    QTimer::singleShot(0, [&] { fired = true; });
    EXPECT_TRUE(waitWithEvents(5000, [&] { return fired; }));
    int beforeWait = calls;
    waitWithEvents(5);  // no idle call inside a wait
    EXPECT_EQ(calls, beforeWait);
    EXPECT_FALSE(runIdleHandler());
    EXPECT_EQ(calls, beforeWait + 1);
    setIdleHandler({});
    EXPECT_FALSE(hasIdleHandler());
    EXPECT_FALSE(runIdleHandler());
}

TEST(FormApp, WaitEndsOnItsConditionOrItsTime)
{
    bool posted = false;
    QTimer::singleShot(0, [&] { posted = true; });
    EXPECT_TRUE(waitWithEvents(10000, [&] {
        EXPECT_TRUE(insideWait());
        return posted;
    }));
    EXPECT_FALSE(insideWait());
    EXPECT_FALSE(waitWithEvents(1, [] { return false; }));
    EXPECT_FALSE(waitWithEvents(0));
}

TEST(FormApp, RepeatTimerFiresUntilDisabled)
{
    RepeatTimer timer(1);
    int fired = 0;
    timer.onTimer([&] { ++fired; });
    EXPECT_FALSE(timer.isEnabled());
    timer.fire();
    EXPECT_EQ(fired, 1);
    timer.setEnabled(true);
    EXPECT_TRUE(waitWithEvents(10000, [&] { return fired >= 3; }));  // it repeats
    timer.setEnabled(false);
    int stopped = fired;
    waitWithEvents(20);
    EXPECT_EQ(fired, stopped);
}

} // namespace
