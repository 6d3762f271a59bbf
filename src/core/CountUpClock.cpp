/*
 * Counts elapsed time across start and stop pairs: the total is the accumulated milliseconds plus
 * the span of the current run, read from the TimerFactory's clock. A one-second tick timer emits
 * ticked. A second timer is armed for the time left until endOfTimeMs and emits endOfTime at most
 * once until the next reset.
 */
#include "core/CountUpClock.h"

CountUpClock::CountUpClock(TimerFactory& timers, const QString& name, qint64 endOfTimeMs)
    : m_timers(timers),
      m_tick(timers.createTimer(name + QStringLiteral(".tick"), 1000)),
      m_end(timers.createTimer(name + QStringLiteral(".end"), 0)),
      m_endOfTimeMs(endOfTimeMs)
{
    m_tick->onTimer = [this] { emit ticked(); };
    // The end timer stops itself so that it acts once; a stale firing after a stop or an earlier
    // raise is ignored.
    m_end->onTimer = [this] {
        m_end->stop();
        if (!m_running || m_endRaised)
            return;
        m_endRaised = true;
        emit endOfTime();
    };
}

CountUpClock::~CountUpClock() = default;

void CountUpClock::start()
{
    if (m_running)
        return;
    m_running = true;
    m_startedAt = m_timers.nowMs();
    m_tick->start();
    armEnd();
}

void CountUpClock::stop()
{
    if (!m_running)
        return;
    // Folds the current run into the total, so a later start continues from it.
    m_accumulatedMs += m_timers.nowMs() - m_startedAt;
    m_running = false;
    m_tick->stop();
    m_end->stop();
}

void CountUpClock::reset()
{
    m_accumulatedMs = 0;
    // While running, the current run restarts now, and the end timer is re-armed for the full
    // endOfTimeMs.
    m_startedAt = m_timers.nowMs();
    m_endRaised = false;
    if (m_running)
        armEnd();
    emit ticked();
}

qint64 CountUpClock::elapsedMs() const
{
    return m_accumulatedMs + (m_running ? m_timers.nowMs() - m_startedAt : 0);
}

QString CountUpClock::text() const
{
    return formatTime(elapsedMs());
}

QString CountUpClock::formatTime(qint64 ms)
{
    // Negative values show as zero. Example: 3725000 ms gives 3725 s, shown as "01:02:05".
    const qint64 seconds = qMax<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void CountUpClock::armEnd()
{
    if (m_endOfTimeMs <= 0 || m_endRaised)
        return;
    // Arms the end timer for the time remaining. Example: endOfTimeMs 60000 with 45000 elapsed
    // gives 15000 ms; an overrun is clamped to 0.
    m_end->setInterval(int(qMax<qint64>(0, m_endOfTimeMs - elapsedMs())));
    m_end->start();
}
