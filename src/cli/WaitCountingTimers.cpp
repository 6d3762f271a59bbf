/*
 * Wraps each timer from an inner factory. Firings of timers with a counted name add their interval
 * to a total the factory holds.
 */
#include "cli/WaitCountingTimers.h"

class WaitCountingTimers::Timer : public StepTimer {
public:
    Timer(std::unique_ptr<StepTimer> inner, qint64* waited) : m_inner(std::move(inner))
    {
        // The wrapper becomes the inner timer's callback. At each firing it adds the interval
        // current at that moment, then calls its own onTimer if one is set.
        m_inner->onTimer = [this, waited] {
            if (waited)
                *waited += m_inner->interval();
            if (onTimer)
                onTimer();
        };
    }
    void setInterval(int ms) override { m_inner->setInterval(ms); }
    int interval() const override { return m_inner->interval(); }
    void setEnabled(bool on) override { m_inner->setEnabled(on); }
    bool isEnabled() const override { return m_inner->isEnabled(); }

private:
    std::unique_ptr<StepTimer> m_inner;
};

WaitCountingTimers::WaitCountingTimers(TimerFactory& inner, QSet<QString> counted)
    : m_inner(inner), m_counted(std::move(counted))
{
}

std::unique_ptr<StepTimer> WaitCountingTimers::createTimer(const QString& name, int intervalMs)
{
    // Uncounted names get a null pointer, so their firings add nothing. Counted timers point into
    // this factory, which must therefore outlive them.
    return std::make_unique<Timer>(m_inner.createTimer(name, intervalMs),
                                   m_counted.contains(name) ? &m_waitedMs : nullptr);
}
