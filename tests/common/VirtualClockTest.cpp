/*
 * Checks VirtualClock, which moves simulated milliseconds forward and fires each enabled timer at
 * its deadline. After firing, the timer is rescheduled by its interval until it is stopped.
 */
#include "common/VirtualClock.h"

#include <gtest/gtest.h>

TEST(VirtualClock, FiresTimersInDeadlineOrderAndRepeatsWhileEnabled)
{
    VirtualClock clock;
    QStringList fired;
    auto fast = clock.createTimer("fast", 100);
    auto slow = clock.createTimer("slow", 250);
    fast->onTimer = [&] { fired << QString("fast@%1").arg(clock.nowMs()); };
    slow->onTimer = [&] {
        fired << QString("slow@%1").arg(clock.nowMs());
        slow->stop(); // one shot
    };
    fast->start();
    slow->start();
    // advance(300) fires fast at 100, 200 and 300 and slow at 250, in deadline order. Slow stops
    // itself, so only fast stays enabled.
    clock.advance(300);
    EXPECT_EQ(fired, QStringList({"fast@100", "fast@200", "slow@250", "fast@300"}));
    EXPECT_EQ(clock.nowMs(), 300);
    EXPECT_EQ(clock.enabledTimers(), QStringList({"fast"}));
}

TEST(VirtualClock, ReenablingRestartsTheIntervalAndRunUntilIdleStops)
{
    VirtualClock clock;
    int count = 0;
    auto t = clock.createTimer("step", 300);
    t->onTimer = [&] {
        t->stop();
        if (++count < 1000)
            t->start(); // a chain of one-shot steps
    };
    clock.advance(100);
    // The interval counts from start, so starting at 100 ms puts the first deadline at 100 + 300 =
    // 400.
    t->start(); // deadline 400
    // runUntilIdle gives true once no timer is enabled, which here happens after the 1000th step,
    // at 100 + 300 × 1000 ms.
    EXPECT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(count, 1000);
    EXPECT_EQ(clock.nowMs(), 100 + 300 * 1000);
}

TEST(VirtualClock, RunUntilGivesUpAtTheLimit)
{
    VirtualClock clock;
    auto t = clock.createTimer("tick", 10);
    t->onTimer = [] {};
    t->start();
    // The condition never holds, so runUntil stops at the 1000 ms limit and gives false.
    EXPECT_FALSE(clock.runUntil([] { return false; }, 1000));
    EXPECT_EQ(clock.nowMs(), 1000);
}
