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

SimulatedSerialPort::SimulatedSerialPort(BusSimulator& simulator, TimerFactory& timers,
                                         int latencyMs)
    : m_simulator(simulator),
      m_wire(timers.createTimer(QStringLiteral("SimulatedWire"), latencyMs))
{
    setPortName(QStringLiteral("ttySIM0"));
    m_wire->onTimer = [this] { deliver(); };
    onSent = [this](const QByteArray& bytes) {
        if (appliedBaudRate() == baudRateOf(m_simulator.bus()))
            m_simulator.feed(bytes);
    };
    m_simulator.onReply = [this](const QByteArray& bytes) {
        m_inFlight += bytes;
        if (!m_wire->isEnabled())
            m_wire->start();
    };
}

SimulatedSerialPort::~SimulatedSerialPort()
{
    m_simulator.onReply = nullptr;
}

bool SimulatedSerialPort::hasPendingReply() const
{
    return !m_inFlight.isEmpty();
}

void SimulatedSerialPort::deliver()
{
    m_wire->stop();
    const QByteArray bytes = std::exchange(m_inFlight, QByteArray());
    // Bytes arriving at a closed port are lost.
    if (isOpen())
        feed(bytes);
}
