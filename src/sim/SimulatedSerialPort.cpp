/*
 * Connects a fake serial port to a BusSimulator. Sent bytes reach the simulator only when the
 * port's applied baud rate matches the simulator's bus. Replies collect in m_inFlight until the
 * wire timer fires, and then deliver hands them to the port as received data. Before each feed the
 * port installs itself again as the simulator's onReply, so when several ports share one
 * simulator, the last sender gets the answers.
 */
#include "sim/SimulatedSerialPort.h"

#include "common/StepTimer.h"
#include "sim/BusSimulator.h"

#include <utility>

namespace {
qint32 baudRateOf(BusKind bus)
{
    return bus == BusKind::Hlm ? HlmBaudRate : MbusBaudRate;
}
} // namespace

SimulatedSerialPort::SimulatedSerialPort(BusSimulator& simulator, TimerFactory& timers, int latencyMs,
                                         const QString& portName)
    : m_simulator(simulator),
      m_wire(timers.createTimer(QStringLiteral("SimulatedWire"), latencyMs))
{
    setPortName(portName);
    m_wire->onTimer = [this] { deliver(); };
    onSent = [this](const QByteArray& bytes) {
        if (onFrameSent)
            onFrameSent(bytes);
        // A frame sent at the wrong baud rate still reaches onFrameSent, but the simulator never
        // hears it.
        if (appliedBaudRate() != baudRateOf(m_simulator.bus()))
            return;
        receiveReplies();
        m_simulator.feed(bytes);
    };
    receiveReplies();
}

SimulatedSerialPort::~SimulatedSerialPort() = default;

void SimulatedSerialPort::receiveReplies()
{
    // The simulator may outlive the port; answers for a port that is gone are lost.
    m_simulator.onReply = [this, alive = std::weak_ptr<int>(m_alive)](const QByteArray& bytes) {
        if (alive.expired())
            return;
        // Replies that arrive before the timer fires join the same delivery. The timer is started
        // only when it is not already running.
        m_inFlight += bytes;
        if (!m_wire->isEnabled())
            m_wire->start();
    };
}

bool SimulatedSerialPort::hasPendingReply() const
{
    return !m_inFlight.isEmpty();
}

void SimulatedSerialPort::deliver()
{
    // Stopped here so that the next reply's check of isEnabled starts it again.
    m_wire->stop();
    const QByteArray bytes = std::exchange(m_inFlight, QByteArray());
    // Bytes arriving at a closed port are lost.
    if (isOpen())
        feed(bytes);
}
