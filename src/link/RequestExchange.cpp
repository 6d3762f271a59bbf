/*
 * Tracks whether a reply is awaited and runs the TTimeOUT reply clock for it. When the clock
 * fires, onReplyTimeout is called if it is set.
 */
#include "link/RequestExchange.h"

RequestExchange::RequestExchange(TimerFactory& timers)
    : m_clock(timers.createTimer(QStringLiteral("TTimeOUT"), ReplyTimeoutMs))
{
    m_clock->onTimer = [this] {
        if (onReplyTimeout)
            onReplyTimeout();
    };
}

void RequestExchange::sent()
{
    // Restarts the clock for each command sent while a reply is awaited.
    if (m_inFlight)
        m_clock->start();
}

void RequestExchange::awaitRest()
{
    // A clock that is already running keeps its time.
    if (m_inFlight && !m_clock->isEnabled())
        m_clock->start();
}

bool RequestExchange::complete()
{
    const bool wasInFlight = m_inFlight;
    // The clock is not stopped here; stopClock does that.
    m_inFlight = false;
    return wasInFlight;
}

void RequestExchange::drop()
{
    m_clock->stop();
    m_inFlight = false;
}
