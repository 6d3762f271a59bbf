#pragma once
#include "link/FakeSerialPort.h"

#include <memory>

class BusSimulator;
class StepTimer;
class TimerFactory;

// A serial port wired to an in-process bus simulator: every frame sent goes to
// the simulator, and its answer comes back as received lines after
// `latencyMs` on a timer of the given factory, never from inside send(). So
// the link sees the simulator as it sees a real device, and on a virtual clock
// a whole operation runs with VirtualClock::runUntil / runUntilIdle.
//
// The simulator hears only a port open at its bus's baud rate (9600 for the
// HLM:BUS, 28800 for the M:BUS), as a real interface does. Several ports may
// share one simulator (the program's working port and scan port on the same
// device): its answers go to the port that sent last. The test hooks of
// FakeSerialPort (sentFrames, loseDevice, ...) stay usable; `onSent` is taken
// by the wiring, `onFrameSent` sees every frame sent instead.
class SimulatedSerialPort : public FakeSerialPort {
public:
    SimulatedSerialPort(BusSimulator& simulator, TimerFactory& timers, int latencyMs = 0,
                        const QString& portName = QStringLiteral("ttySIM0"));
    ~SimulatedSerialPort() override;

    BusSimulator& simulator() { return m_simulator; }
    // True while received bytes wait for their delivery.
    bool hasPendingReply() const;

    std::function<void(const QByteArray& frame)> onFrameSent;

private:
    void deliver();
    void receiveReplies();

    BusSimulator& m_simulator;
    std::unique_ptr<StepTimer> m_wire;
    QByteArray m_inFlight;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
