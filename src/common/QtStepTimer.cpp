/*
 * Runs a StepTimer on a real QTimer whose timeout calls onTimer, and the factory hands such timers
 * out.
 */
#include "common/QtStepTimer.h"

QtStepTimer::QtStepTimer(const QString& name, int intervalMs)
{
    m_timer.setObjectName(name);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    // The handler is looked up at each timeout, so onTimer may be set or cleared after
    // construction.
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (onTimer)
            onTimer();
    });
}

void QtStepTimer::setInterval(int ms)
{
    m_timer.setInterval(ms); // QTimer restarts an active timer itself
}

void QtStepTimer::setEnabled(bool on)
{
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

std::unique_ptr<StepTimer> QtTimerFactory::createTimer(const QString& name, int intervalMs)
{
    return std::make_unique<QtStepTimer>(name, intervalMs);
}
