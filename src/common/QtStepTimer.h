/*
 * Binds the StepTimer interface to QTimer and makes the factory that creates such timers; a
 * timer's enabled state is the QTimer's active state.
 */
#pragma once
#include "common/StepTimer.h"

#include <QElapsedTimer>
#include <QTimer>

// Step timer on a QTimer of the calling thread's event loop.
class QtStepTimer : public StepTimer {
public:
    explicit QtStepTimer(const QString& name, int intervalMs);
    void setInterval(int ms) override;
    int interval() const override { return m_timer.interval(); }
    void setEnabled(bool on) override;
    bool isEnabled() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class QtTimerFactory : public TimerFactory {
public:
    // nowMs counts from the factory's construction, since the clock starts here.
    QtTimerFactory() { m_clock.start(); }
    std::unique_ptr<StepTimer> createTimer(const QString& name, int intervalMs) override;
    qint64 nowMs() const override { return m_clock.elapsed(); }

private:
    QElapsedTimer m_clock;
};
