/*
 * Test timers register with their clock and fire only when advance or runUntil moves virtual time.
 * fireNext picks the earliest enabled deadline, and the sequence number given at each arming
 * breaks ties. A timer re-arms itself before its handler runs.
 */
#include "common/VirtualClock.h"

#include <limits>

class VirtualClock::Timer : public StepTimer {
public:
    Timer(VirtualClock* clock, QString name, int intervalMs)
        : m_clock(clock), m_name(std::move(name)), m_interval(intervalMs)
    {
        m_clock->m_timers.append(this);
    }
    // A timer may outlive its clock: the clock's destructor sets m_clock to null, so this
    // destructor skips the list.
    ~Timer() override
    {
        if (m_clock)
            m_clock->m_timers.removeOne(this);
    }

    void setInterval(int ms) override
    {
        m_interval = ms;
        if (m_enabled)
            arm();
    }
    int interval() const override { return m_interval; }
    void setEnabled(bool on) override
    {
        m_enabled = on;
        if (on)
            arm();
    }
    bool isEnabled() const override { return m_enabled; }

    // The deadline counts from the current virtual time, with a negative interval taken as 0; the
    // new sequence number puts a later arming behind earlier ones at equal deadlines.
    void arm()
    {
        m_deadline = m_clock->m_now + qMax(0, m_interval);
        m_order = ++m_clock->m_sequence;
    }

    VirtualClock* m_clock;
    QString m_name;
    int m_interval;
    bool m_enabled = false;
    qint64 m_deadline = 0;
    quint64 m_order = 0;
};

VirtualClock::VirtualClock() = default;

VirtualClock::~VirtualClock()
{
    for (Timer* t : m_timers)
        t->m_clock = nullptr;
}

std::unique_ptr<StepTimer> VirtualClock::createTimer(const QString& name, int intervalMs)
{
    return std::make_unique<Timer>(this, name, intervalMs);
}

bool VirtualClock::fireNext(qint64 until)
{
    Timer* next = nullptr;
    for (Timer* t : m_timers) {
        if (!t->m_enabled || t->m_deadline > until)
            continue;
        if (!next || t->m_deadline < next->m_deadline ||
            (t->m_deadline == next->m_deadline && t->m_order < next->m_order))
            next = t;
    }
    if (!next)
        return false;
    m_now = qMax(m_now, next->m_deadline);
    next->arm(); // periodic: the next deadline counts from this firing
    if (next->onTimer)
        next->onTimer();
    return true;
}

void VirtualClock::advance(qint64 ms)
{
    // Example: a 100 ms timer enabled at 0 and then advance(250) fires at 100 and at 200, and now
    // ends at 250.
    const qint64 until = m_now + ms;
    while (fireNext(until)) {
    }
    m_now = until;
}

bool VirtualClock::runUntilIdle(qint64 limitMs)
{
    // Idle means no timer is enabled; a timer that keeps itself enabled runs until the limit, and
    // the result is false.
    return runUntil([this] { return enabledTimers().isEmpty(); }, limitMs);
}

bool VirtualClock::runUntil(const std::function<bool()>& done, qint64 limitMs,
                            const std::function<void()>& poll)
{
    const qint64 until = m_now + limitMs;
    for (;;) {
        if (poll)
            poll();
        if (done())
            return true;
        if (!fireNext(until)) {
            if (poll)
                poll();
            if (done())
                return true;
            // Nothing due any more; a poll may still have enabled something.
            bool anyDue = false;
            for (Timer* t : m_timers)
                anyDue = anyDue || (t->m_enabled && t->m_deadline <= until);
            // Time jumps to the limit only when nothing is due before it; done() then decides the
            // result.
            if (!anyDue) {
                m_now = until;
                return done();
            }
        }
    }
}

QStringList VirtualClock::enabledTimers() const
{
    QStringList names;
    for (const Timer* t : m_timers)
        if (t->m_enabled)
            names << t->m_name;
    return names;
}
