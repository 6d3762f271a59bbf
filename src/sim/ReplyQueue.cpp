#include "sim/ReplyQueue.h"

#include "common/StepTimer.h"

#include <algorithm>
#include <cmath>

ReplyQueue::ReplyQueue(TimerFactory& timers) : m_timers(timers) {}

ReplyQueue::~ReplyQueue() = default;

void ReplyQueue::send(const QByteArray& line, double readyInMs, double wireMs)
{
    const qint64 now = m_timers.nowMs();
    const double start = std::max(double(now) + readyInMs, m_wireFreeAtMs);
    m_wireFreeAtMs = start + wireMs;
    // The clock counts whole milliseconds: a line is due in the first one in
    // which its last byte is through, never earlier. The small margin keeps
    // sums like 10.000000001 from costing a millisecond.
    const qint64 due = qint64(std::ceil(m_wireFreeAtMs - 1e-6));
    if (m_pending.isEmpty() && due <= now) {
        if (onDelivered)
            onDelivered(line);
        return;
    }
    m_pending.append({due, line});
    // The timer is made on first need: a simulator without delays never waits.
    if (!m_timer) {
        m_timer = m_timers.createTimer(QStringLiteral("SimReplyQueue"), 0);
        m_timer->onTimer = [this] { deliverDue(); };
    }
    if (!m_timer->isEnabled())
        waitForFirst();
}

void ReplyQueue::deliverDue()
{
    m_timer->stop();
    while (!m_pending.isEmpty() && m_pending.first().first <= m_timers.nowMs()) {
        const QByteArray line = m_pending.takeFirst().second;
        if (onDelivered)
            onDelivered(line);
    }
    if (!m_pending.isEmpty())
        waitForFirst();
}

void ReplyQueue::waitForFirst()
{
    m_timer->setInterval(int(std::max<qint64>(0, m_pending.first().first - m_timers.nowMs())));
    m_timer->start();
}
