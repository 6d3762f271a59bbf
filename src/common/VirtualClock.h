#pragma once
#include "common/StepTimer.h"

#include <QList>
#include <functional>

// A clock for tests: time stands still until the test advances it, and then
// jumps from one timer deadline to the next, firing each timer in deadline
// order (ties in creation order). A full reader operation with thousands of
// timer steps runs in a fraction of a second.
class VirtualClock : public TimerFactory {
public:
    VirtualClock();
    ~VirtualClock() override;

    std::unique_ptr<StepTimer> createTimer(const QString& name, int intervalMs) override;
    qint64 nowMs() const override { return m_now; }

    // Moves time forward by `ms`, firing every deadline on the way.
    void advance(qint64 ms);
    // Fires deadlines until no timer is enabled, or until `limitMs` of virtual
    // time have passed; returns true when it stopped because all timers were idle.
    bool runUntilIdle(qint64 limitMs = 600'000);
    // Fires deadlines until `done` returns true (checked after each firing and
    // after `poll`), or `limitMs` passed; returns whether `done` became true.
    // `poll` runs between firings, e.g. to let a simulated peer answer.
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 600'000,
                  const std::function<void()>& poll = {});

    // Names of the timers enabled now, for assertions.
    QStringList enabledTimers() const;

private:
    class Timer;
    friend class Timer;
    bool fireNext(qint64 until);

    qint64 m_now = 0;
    quint64 m_sequence = 0;
    QList<Timer*> m_timers;
};
