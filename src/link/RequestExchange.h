#pragma once
#include "common/StepTimer.h"

#include <functional>
#include <memory>

// The one request in flight on the bus and its reply clock. Replies carry no
// address, so only one command may await its reply at a time; a reply that
// has not come within ReplyTimeoutMs of the command leaving the port will not
// come.
class RequestExchange {
public:
    static constexpr int ReplyTimeoutMs = 5000;

    explicit RequestExchange(TimerFactory& timers);
    RequestExchange(const RequestExchange&) = delete;
    RequestExchange& operator=(const RequestExchange&) = delete;

    // The reply clock has run out.
    std::function<void()> onReplyTimeout;

    bool inFlight() const { return m_inFlight; }
    bool isClockRunning() const { return m_clock->isEnabled(); }

    // Before a command goes out (a peer in the same process may answer from
    // inside the send): with `expectsReply` it is in flight until its reply
    // has come.
    void sending(bool expectsReply) { m_inFlight = expectsReply; }
    // The command has left the port: the clock runs while its reply is awaited.
    void sent();
    // A line has come: the clock stops, the reply may still be incomplete.
    void stopClock() { m_clock->stop(); }
    // Part of the reply has come: the rest is awaited on a fresh clock.
    void awaitRest();
    // The reply is complete; true when a request was in flight.
    bool complete();
    // The request will get no reply (sending failed, the clock ran out).
    void forget() { m_inFlight = false; }
    // The port is gone: no request, no clock.
    void drop();

private:
    std::unique_ptr<StepTimer> m_clock;
    bool m_inFlight = false;
};
