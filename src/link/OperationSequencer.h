#pragma once
#include "link/OperationContext.h"
#include "link/SerialPort.h"
#include "link/StepTimers.h"

#include <QDateTime>
#include <array>
#include <functional>
#include <memory>

class LogSink;
class OperatorQuestions;
class ReplyDispatcher;

inline constexpr char OperationStillRunningLine[] =
    "> ERROR: Another reader operation is still running!";

// Runs the reader operations over the working port: owns the operation
// context, the step timers and the 5-second reply clock, sends the commands
// and hands every received line to the reply dispatcher.
//
// The steps of the operations plug in from outside: a timer handler set with
// setTimerHandler() replaces the plain step command of that timer (and usually
// calls runStepCommand() after its own log lines); the dispatcher takes data
// handlers and acknowledgement continuations per bus and step.
class OperationSequencer {
public:
    OperationSequencer(SerialPort& port, TimerFactory& timers, OperatorQuestions& questions,
                       LogSink& log);
    ~OperationSequencer();
    OperationSequencer(const OperationSequencer&) = delete;
    OperationSequencer& operator=(const OperationSequencer&) = delete;

    SerialPort& port() { return m_port; }
    Bus bus() const { return busOf(m_port); }
    OperationContext& context() { return m_context; }
    const OperationContext& context() const { return m_context; }
    OperatorQuestions& questions() { return m_questions; }
    ReplyDispatcher& dispatcher() { return *m_dispatcher; }
    StepTimer& timer(StepTimerId id) { return m_timers[id]; }
    const StepTimers& timers() const { return m_timers; }

    // Protocol, read and write time-outs of the settings, in ms.
    void setTimeouts(int protocolMs, int readMs, int writeMs);
    // The serial number (`VEKSerial`) of the selected reader; 0 when not set.
    void setReaderSerialSource(std::function<qint64()> source);
    // The newest line of the operation log; by default the last line written
    // through log().
    void setLastLogLineSource(std::function<QString()> source);
    // Local time of the "Sending" lines.
    void setDateTimeSource(std::function<QDateTime()> source);

    void log(const QString& line);
    qint64 readerSerial() const;

    // --- step timers ---
    void setTimerHandler(StepTimerId id, std::function<void()> handler);
    // The plain step of a timer: switches a one-shot timer off, sets the step
    // and AwaitingAck and sends the command of the timer for the bus. False
    // when nothing was sent.
    bool runStepCommand(StepTimerId id);
    // Enables the timer when no abort was requested; otherwise the operation
    // stays stopped.
    void enableUnlessAborted(StepTimerId id);

    // --- sending ---
    // Logs the "Sending" line and sends.
    bool sendFrame(const QString& frame);
    // Logs the "EEPROM Location" line and sends.
    bool sendMemoryRead(const QString& frame, qint64 location);
    // Bus initialisation, the first step of the search, reads and writes:
    // sets AwaitingAck and, on the HLM:BUS, sends the initialisation command;
    // the M:BUS needs none and runs the reader search at once.
    void InitHLMBUS();

    // --- events ---
    void PortDataAvailable(const QByteArray& line);
    void PortDataSent();
    void TTimeOUTEndOfTime();
    bool isReplyClockRunning() const;
    void stopReplyClock();

    // --- operation guard and abort ---
    // True while a step timer is enabled, a reply is awaited on the reply
    // clock or a reply is being handled.
    bool isOperationRunning() const;
    // Logs OperationStillRunningLine and gives false while an operation runs.
    bool mayStartOperation();
    // Sets AbortRequested and stops the reading loop; the steps that are
    // enabled only unless aborted stay off, replies already asked for are
    // still handled.
    void requestAbort();

private:
    void onTimer(StepTimerId id);
    void onPortError(SerialError error, const QString& text);
    bool portReadyToSend();
    bool send(const QString& frame);
    // The port is gone: stops every timer and says so once.
    void haltOperation(const QString& line);

    SerialPort& m_port;
    OperatorQuestions& m_questions;
    LogSink& m_log;
    OperationContext m_context;
    StepTimers m_timers;
    std::unique_ptr<StepTimer> m_replyClock;
    std::unique_ptr<ReplyDispatcher> m_dispatcher;
    std::array<std::function<void()>, StepTimerCount> m_timerHandlers;
    std::function<qint64()> m_readerSerial;
    std::function<QString()> m_lastLogLine;
    std::function<QDateTime()> m_now;
    QString m_lastLineWritten;
    bool m_haltReported = false;
};
