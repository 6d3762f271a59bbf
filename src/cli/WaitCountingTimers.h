#pragma once
#include "common/StepTimer.h"

#include <QSet>

// Step timers that add up the intervals an operation waits through: every
// firing of a counted timer adds its interval. Wall time minus this sum is
// what the operation spent on anything but its paced waits.
class WaitCountingTimers : public TimerFactory {
public:
    // `counted` names the timers whose firings count; `inner` makes the real timers.
    WaitCountingTimers(TimerFactory& inner, QSet<QString> counted);

    std::unique_ptr<StepTimer> createTimer(const QString& name, int intervalMs) override;
    qint64 nowMs() const override { return m_inner.nowMs(); }

    qint64 waitedMs() const { return m_waitedMs; }
    void reset() { m_waitedMs = 0; }

private:
    class Timer;
    TimerFactory& m_inner;
    QSet<QString> m_counted;
    qint64 m_waitedMs = 0;
};
