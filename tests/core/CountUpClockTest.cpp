/*
 * Checks the count-up clock on the virtual clock: the text form of an elapsed time, counting that
 * starts, holds on stop, resumes and resets, and the single end-of-time signal that a clock built
 * with a limit raises per run.
 */
#include "common/VirtualClock.h"
#include "core/CountUpClock.h"

#include <gtest/gtest.h>

TEST(CountUpClock, FormatsHoursMinutesSeconds)
{
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},          {999, "00:00:00"},          {59'999, "00:00:59"},
        {3'725'000, "01:02:05"},  {86'399'000, "23:59:59"},   {360'000'000, "100:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountUpClock::formatTime(c.ms), QString::fromLatin1(c.text)) << c.ms;
}

TEST(CountUpClock, CountsWhileRunningHoldsWhenStoppedAndResetsToZero)
{
    VirtualClock clock;
    CountUpClock elapsed(clock, "TimeElapsed");
    int ticks = 0;
    QObject::connect(&elapsed, &CountUpClock::ticked, [&] { ++ticks; });

    clock.advance(10'000); // not started yet
    EXPECT_EQ(elapsed.text(), "00:00:00");

    elapsed.start();
    clock.advance(65'000);
    EXPECT_EQ(elapsed.text(), "00:01:05");
    // One ticked signal per second of running.
    EXPECT_EQ(ticks, 65);

    elapsed.stop();
    clock.advance(30'000);
    EXPECT_EQ(elapsed.text(), "00:01:05");

    elapsed.start(); // continues from where it stopped
    clock.advance(5'000);
    EXPECT_EQ(elapsed.text(), "00:01:10");

    elapsed.stop();
    elapsed.reset();
    EXPECT_EQ(elapsed.text(), "00:00:00");
    // Stopped and reset, the clock leaves no timer enabled on the virtual clock.
    EXPECT_TRUE(clock.enabledTimers().isEmpty());
}

TEST(CountUpClock, RaisesEndOfTimeOncePerRunAndNotWhenStoppedBefore)
{
    VirtualClock clock;
    // Built with a limit of 5000 ms.
    CountUpClock replyClock(clock, "TTimeOUT", 5000);
    QList<qint64> raisedAt;
    QObject::connect(&replyClock, &CountUpClock::endOfTime, [&] { raisedAt << clock.nowMs(); });

    replyClock.start();
    clock.advance(4'999);
    EXPECT_TRUE(raisedAt.isEmpty());
    clock.advance(1);
    EXPECT_EQ(raisedAt, QList<qint64>{5'000});
    clock.advance(20'000); // still running, but the event came once
    EXPECT_EQ(raisedAt.size(), 1);

    // A received line stops and resets it before the end: no event.
    replyClock.stop();
    replyClock.reset();
    replyClock.start();
    clock.advance(3'000);
    replyClock.stop();
    replyClock.reset();
    clock.advance(10'000);
    EXPECT_EQ(raisedAt.size(), 1);

    // Reset while running starts the count again.
    replyClock.start();
    clock.advance(4'000);
    // A reset while running restarts the count from 4000 ms: the event comes 5000 ms after the
    // reset, 9000 ms into this run.
    replyClock.reset();
    clock.advance(4'000);
    EXPECT_EQ(raisedAt.size(), 1);
    clock.advance(1'000);
    EXPECT_EQ(raisedAt.size(), 2);
    EXPECT_EQ(raisedAt.last(), clock.nowMs());
}
