#pragma once
#include "link/OperationContext.h"
#include "link/RequestExchange.h"
#include "link/SerialPort.h"
#include "link/StepDriver.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

class LogSink;
class OperationObserver;
class OperatorQuestions;
class ReplyDispatcher;
struct StepRow;
class StepTimer;
class TimerFactory;

inline constexpr char OperationStillRunningLine[] =
    "> ERROR: Another reader operation is still running!";

// Runs the reader operations over the working port: owns the operation
// context, one timer per paced step of each bus and the exchange of the
// request in flight (with its 5-second reply clock), sends the commands and
// hands every received line to the reply dispatcher.
//
// One command is in flight at a time. Replies carry no address, so a command
// sent before the previous one was answered would have its reply taken for
// the earlier one. A step whose interval has passed while a reply is awaited
// waits for it, and is sent when the reply has come; the interval is the
// least pause between commands. With reply pacing on, the next command goes
// as soon as the reply has come. A reply that does not come within the reply
// time-out ends the operation.
//
// Each step is a row of its bus's table (StepTable.h): the end of a step's
// interval sends the row's command, a reply runs the row of the step in
// progress. What the rows leave to the operation goes to the plan of the
// operation that started last (StepPlan.h), which answers with an outcome.
// Every move from one step to the next goes through advance() (StepOutcome.h).
class OperationSequencer : public StepDriver {
public:
    OperationSequencer(SerialPort& port, TimerFactory& timers, OperatorQuestions& questions,
                       LogSink& log);
    ~OperationSequencer() override;
    OperationSequencer(const OperationSequencer&) = delete;
    OperationSequencer& operator=(const OperationSequencer&) = delete;

    SerialPort& port() { return m_port; }
    Bus bus() const override { return busOf(m_port); }
    OperationContext& context() override { return m_context; }
    StepPlan* plan() override { return m_plan; }
    const OperationContext& context() const { return m_context; }
    OperatorQuestions& questions() { return m_questions; }
    ReplyDispatcher& dispatcher() { return *m_dispatcher; }

    // Protocol, read and write time-outs of the settings, in ms: the
    // intervals of the steps they pace (StepRow::pacing).
    void setTimeouts(int protocolMs, int readMs, int writeMs);
    // The interval of a step of `bus`; 0 for a step sent at once.
    int stepInterval(Bus bus, StepValue step) const;
    // On: the next command goes as soon as the reply to the last one has
    // come, instead of one step interval after it was sent.
    void setReplyPaced(bool on) { m_replyPaced = on; }
    bool isReplyPaced() const { return m_replyPaced; }
    // The serial number (`VEKSerial`) of the selected reader; 0 when not set.
    void setReaderSerialSource(std::function<qint64()> source);
    // Local time of the "Sending" lines.
    void setDateTimeSource(std::function<QDateTime()> source);

    void log(const QString& line) override;
    qint64 readerSerial() const;

    // --- the running operation
    // The plan the steps of the next operation go to, until another is used.
    void usePlan(StepPlan& plan);
    // Uses `plan`; `observer` is told when the operation stops before its
    // end, until endOperation().
    void beginOperation(StepPlan& plan, OperationObserver* observer);
    // The operation has ended: the step is the finished one, no
    // acknowledgement is awaited and the observer is no longer told.
    void endOperation();
    // The one place the step moves: to the row's next step on an OK, its
    // retry rule on a refusal, into a step whose command goes out, to the
    // plan's choice (its interval started), or to the end.
    void advance(const StepOutcome& outcome) override;
    // No step is due any more.
    void stopSteps();

    // --- sending ---
    // Logs the "Sending" line and sends; with `expectsReply` the command is
    // in flight until its reply has come.
    bool sendFrame(const QString& frame, bool expectsReply = true);
    // Logs the "EEPROM Location" line and sends.
    bool sendMemoryRead(const QString& frame, qint64 location);
    // Bus initialisation, the first step of the search, reads and writes:
    // moves to `acknowledgedIn`, the step whose row takes the acknowledgement,
    // sets AwaitingAck and, on the HLM:BUS, sends the initialisation command;
    // the M:BUS needs none and runs the reader search at once.
    void initHlmBus(HlmStep acknowledgedIn);

    // --- events ---
    void portDataAvailable(const QByteArray& line);
    void portDataSent();
    void replyTimeOutEnded();
    bool isReplyClockRunning() const;
    void stopReplyClock();
    void replyComplete() override;
    bool isRequestInFlight() const { return m_exchange.inFlight(); }

    // --- operation guard and abort ---
    // True while a step is due, a reply is awaited or a reply is being handled.
    bool isOperationRunning() const;
    // Logs OperationStillRunningLine and gives false while an operation runs.
    bool mayStartOperation();
    // Sets AbortRequested and stops the reading loop; the abortable steps
    // (StepRow::abortable) stay off, the reply already asked for is still
    // awaited.
    void requestAbort();

private:
    // A step of one bus with its timer: while the timer is on, the step is due
    // at the end of its interval.
    struct PacedStep {
        Bus bus;
        const StepRow* row;
        std::unique_ptr<StepTimer> timer;
    };
    // A step of the working port's bus.
    PacedStep* pacedStep(StepValue step);
    void startStep(StepValue step);
    // The step's interval has passed.
    void onStepDue(PacedStep& step);
    // Sends the step: the row's log lines, then its command.
    void fire(PacedStep& step);
    // The row's command: switches the timer of a step that does not repeat
    // off, sets the step and AwaitingAck, sends and hands the plan the row's
    // part of a command sent. False when nothing was sent.
    bool sendCommand(PacedStep& step);
    // The row's retry rule: the step again while repeats are left, then its fallback.
    void retry(const StepRow& row);
    PacedStep* firstDueStep();
    bool anyStepDue() const;
    void onPortError(SerialError error, const QString& text);
    bool portReadyToSend();
    bool send(const QString& frame, bool expectsReply);
    // The port is gone: stops every timer and says so once.
    void haltOperation(const QString& line);
    // Ends the running operation early and tells its observer. `cause` is
    // taken by value: the observer writes to the log, which changes the line
    // a reference might name.
    void stopOperation(QString cause);
    // Nothing is sent, awaited or due, yet the operation has not reached its end.
    void stopIfStalled();

    SerialPort& m_port;
    OperatorQuestions& m_questions;
    LogSink& m_log;
    OperationContext m_context;
    std::vector<PacedStep> m_steps;
    RequestExchange m_exchange;
    std::unique_ptr<ReplyDispatcher> m_dispatcher;
    StepPlan* m_plan = nullptr;
    std::function<qint64()> m_readerSerial;
    std::function<QDateTime()> m_now;
    QString m_lastLineWritten;
    bool m_haltReported = false;
    bool m_replyPaced = false;
    // A step whose interval passed while a reply was awaited.
    PacedStep* m_waitingStep = nullptr;
    OperationObserver* m_observer = nullptr;
};
