/*
 * Checks wall-clock reading, conversion to and from local time, and the monotonic clock against
 * known instants. The fixture pins the zone before each test and drops the fixed time after it,
 * because both are process-wide state that would otherwise leak between tests.
 */
#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <stdlib.h>
#include <time.h>

namespace {

// The local-time cases are those of Paris, whatever zone the runner has.
class ClockTest : public ::testing::Test {
protected:
    // tzset makes the C library take up the new TZ value before a test converts any time.
    void SetUp() override
    {
        ::setenv("TZ", "Europe/Paris", 1);
        ::tzset();
    }
    void TearDown() override { platform::Clock::clearFixed(); }
};

} // namespace

TEST_F(ClockTest, FixedClockOverridesTheSystemUntilCleared)
{
    platform::Clock::setFixed(946684800);
    EXPECT_TRUE(platform::Clock::isFixed());
    EXPECT_EQ(platform::Clock::now(), 946684800);
    platform::Clock::clearFixed();
    EXPECT_FALSE(platform::Clock::isFixed());
    const std::int64_t sys = static_cast<std::int64_t>(std::time(nullptr));
    // The two clock reads happen at different moments, so a small difference is allowed.
    EXPECT_LE(std::llabs(platform::Clock::now() - sys), 2);
}

TEST_F(ClockTest, LocalTimeFollowsTheZoneWithDaylightSaving)
{
    // The tests run with TZ=Europe/Paris.
    struct Case {
        std::int64_t t;
        int year, month, day, hour, weekday;
        bool dst;
    };
    const Case cases[] = {
        {946684800, 2000, 1, 1, 1, 6, false},  // 2000-01-01 00:00 UTC, a Saturday
        {1625097600, 2021, 7, 1, 2, 4, true},  // 2021-07-01 00:00 UTC, summer time
        {-86400, 1969, 12, 31, 1, 3, false},   // before 1970
    };
    for (const Case& c : cases) {
        platform::LocalTime lt;
        // Stops the test on failure, so the fields below are not compared from an unfilled result.
        ASSERT_TRUE(platform::toLocalTime(c.t, lt)) << c.t;
        EXPECT_EQ(lt.year, c.year);
        EXPECT_EQ(lt.month, c.month);
        EXPECT_EQ(lt.day, c.day);
        EXPECT_EQ(lt.hour, c.hour);
        EXPECT_EQ(lt.weekday, c.weekday);
        EXPECT_EQ(lt.dst, c.dst);
    }
    // Local midnight is 23:00 UTC the day before in winter, 946684800 - 3600; in July the offset
    // is 7200.
    EXPECT_EQ(platform::fromLocalTime(2000, 1, 1), 946681200);
    EXPECT_EQ(platform::fromLocalTime(2021, 7, 1), 1625090400);
    // Month 13 carries over into January of the next year.
    EXPECT_EQ(platform::fromLocalTime(2000, 13, 1), platform::fromLocalTime(2001, 1, 1));
    EXPECT_EQ(platform::fromLocalTime(INT_MIN, INT_MIN, 1), -1);
}

TEST_F(ClockTest, LocalNowUsesTheFixedClock)
{
    // 3661 s is 1:01:01 UTC, hence 2:01:01 in Paris.
    platform::Clock::setFixed(946684800 + 3661);
    const platform::LocalTime lt = platform::localNow();
    EXPECT_EQ(lt.year, 2000);
    EXPECT_EQ(lt.hour, 2);
    EXPECT_EQ(lt.minute, 1);
    EXPECT_EQ(lt.second, 1);
}

TEST_F(ClockTest, MonotonicClockDoesNotFollowTheFixedWallClock)
{
    const std::int64_t a = platform::monotonicMilliseconds();
    platform::Clock::setFixed(0);
    // If this followed the wall clock fixed at 0, it would fall below the positive a.
    const std::int64_t b = platform::monotonicMilliseconds();
    EXPECT_GE(b, a);
    EXPECT_GT(a, 0);
}
