/*
 * Runs reader operations as a chain of paced steps. Each table row of either bus that is not sent
 * at once gets a timer, and when that timer ends, the row's command is sent through sendCommand.
 * advance() is the only place that changes the step in m_context: outcomes from rows, retries and
 * the plan all come back through it, sometimes recursively. m_exchange holds the single command in
 * flight, and a step that falls due meanwhile is parked in m_waitingStep until replyComplete fires
 * it. Port loss, failed sends, reply time-outs and stalls all end in stopOperation, which reports
 * to the observer set by beginOperation only once, because it clears the observer first.
 */
#include "link/OperationSequencer.h"

#include "common/LogSink.h"
#include "link/OperationObserver.h"
#include "link/ReplyDispatcher.h"
#include "link/SendLogLines.h"
#include "link/StepTable.h"

namespace {

// Logged on every reply time-out, and also passed to the observer as the cause when a command was
// still in flight.
const QString TimedOutLine = QStringLiteral(">> Request timed out!");
// Until the settings' time-outs are applied.
constexpr int DefaultIntervalMs = 300;

} // namespace

OperationSequencer::OperationSequencer(SerialPort& port, TimerFactory& timers,
                                       OperatorQuestions& questions, LogSink& log)
    : m_port(port),
      m_questions(questions),
      m_log(log),
      m_exchange(timers),
      m_dispatcher(std::make_unique<ReplyDispatcher>(*this)),
      m_readerSerial([] { return qint64(0); }),
      m_now([] { return QDateTime::currentDateTime(); })
{
    // Both buses' steps get timers up front, so changing the port's bus needs no rebuild;
    // pacedStep picks the working bus's entries at each call.
    for (const Bus bus : {Bus::Hlm, Bus::Mbus}) {
        for (const StepRow& row : bus == Bus::Hlm ? hlmStepRows() : mbusStepRows()) {
            // AtOnce rows get no timer, so startStep and pacedStep find nothing for them and
            // stepInterval reports 0.
            if (row.pacing == Pacing::AtOnce)
                continue;
            m_steps.push_back({bus, &row, timers.createTimer(QString::fromLatin1(row.name), DefaultIntervalMs)});
        }
    }
    // Built in full before the handlers take their addresses.
    for (PacedStep& step : m_steps)
        step.timer->onTimer = [this, &step] { onStepDue(step); };
    // Captures this, like the port handlers below; the destructor detaches the port handlers so a
    // port that lives on cannot call into a destroyed sequencer.
    m_exchange.onReplyTimeout = [this] { replyTimeOutEnded(); };
    m_port.onLineAvailable = [this](const QByteArray& line) { portDataAvailable(line); };
    m_port.onDataSent = [this] { portDataSent(); };
    m_port.onError = [this](SerialError error, const QString& text) { onPortError(error, text); };
}

OperationSequencer::~OperationSequencer()
{
    m_port.onLineAvailable = nullptr;
    m_port.onDataSent = nullptr;
    m_port.onError = nullptr;
}

// Applies to the steps of both buses, not just the working one; for example, setTimeouts(500,
// 1000, 2000) gives every Read-paced step a 1000 ms interval.
void OperationSequencer::setTimeouts(int protocolMs, int readMs, int writeMs)
{
    for (PacedStep& step : m_steps) {
        switch (step.row->pacing) {
        case Pacing::Protocol:
            step.timer->setInterval(protocolMs);
            break;
        case Pacing::Read:
            step.timer->setInterval(readMs);
            break;
        case Pacing::Write:
            step.timer->setInterval(writeMs);
            break;
        // Never reached in practice, since AtOnce rows get no entry in m_steps.
        case Pacing::AtOnce:
            break;
        }
    }
}

// Searches the given bus rather than the working one; 0 also covers a step that has no row in that
// bus's table.
int OperationSequencer::stepInterval(Bus bus, StepValue step) const
{
    for (const PacedStep& paced : m_steps)
        if (paced.bus == bus && paced.row->step == step)
            return paced.timer->interval();
    return 0;
}

// nullptr for an AtOnce step, or when bus() is Bus::None, since no entry carries that bus.
OperationSequencer::PacedStep* OperationSequencer::pacedStep(StepValue step)
{
    const Bus working = bus();
    for (PacedStep& paced : m_steps)
        if (paced.bus == working && paced.row->step == step)
            return &paced;
    return nullptr;
}

void OperationSequencer::stopSteps()
{
    for (PacedStep& step : m_steps)
        step.timer->stop();
}

void OperationSequencer::setReaderSerialSource(std::function<qint64()> source)
{
    m_readerSerial = std::move(source);
}

void OperationSequencer::setDateTimeSource(std::function<QDateTime()> source)
{
    m_now = std::move(source);
}

void OperationSequencer::log(const QString& line)
{
    // Kept so that stopIfStalled can give the latest log line as the cause of a stall.
    m_lastLineWritten = line;
    m_log.appendLine(line);
}

qint64 OperationSequencer::readerSerial() const
{
    // Guards against an empty std::function passed to setReaderSerialSource.
    return m_readerSerial ? m_readerSerial() : 0;
}

void OperationSequencer::usePlan(StepPlan& plan)
{
    m_plan = &plan;
}

// Unlike usePlan, this also arms the observer, so an early stop gets reported.
void OperationSequencer::beginOperation(StepPlan& plan, OperationObserver* observer)
{
    m_plan = &plan;
    m_observer = observer;
}

void OperationSequencer::endOperation()
{
    // The observer is cleared before the final advance, so ending normally never reports a stop.
    m_observer = nullptr;
    advance(StepOutcome::finished());
}

void OperationSequencer::advance(const StepOutcome& outcome)
{
    using Kind = StepOutcome::Kind;
    // Looked up on the working bus for the current step; it is null when that step has no row, and
    // Ok, Refused and Retry then do nothing.
    const StepRow* row = stepRow(bus(), m_context.OperationStep);
    switch (outcome.kind) {
    case Kind::Ok:
        if (!row)
            return;
        // A fixed nextOnOk wins over the row's onOk callback; the callback's outcome is fed
        // straight back into advance.
        if (row->nextOnOk)
            advance(StepOutcome::next(*row->nextOnOk));
        else if (row->onOk)
            advance(row->onOk(*this));
        return;
    case Kind::Refused:
        if (!row)
            return;
        // A refused writing step drops WriteConfirmed before the retry rule runs.
        if (row->writesMemory)
            m_context.WriteConfirmed = false;
        retry(*row);
        return;
    case Kind::Retry:
        if (row)
            retry(*row);
        return;
    case Kind::Enter:
        m_context.OperationStep = outcome.step;
        if (outcome.awaitAck)
            m_context.AwaitingAck = *outcome.awaitAck;
        return;
    case Kind::Next: {
        // An at-once step is entered here instead of by a timer, so its row handles the next
        // reply.
        if (outcome.enteredAtOnce)
            advance(StepOutcome::enter(outcome.step, outcome.awaitAck));
        const StepRow* next = stepRow(bus(), outcome.step);
        // After requestAbort, an abortable step is not started at all; a step without a timer is
        // simply entered.
        if (next && !(next->abortable && m_context.AbortRequested))
            startStep(outcome.step);
        return;
    }
    case Kind::LastSent: // sendCommand has ended the repetition
    case Kind::Stay:
    case Kind::Failed:
    case Kind::Ended:
        return;
    case Kind::Finished:
        m_context.OperationStep = StepFinished;
        m_context.AwaitingAck = false;
        return;
    }
}

void OperationSequencer::retry(const StepRow& row)
{
    // With limit 2, a step is re-sent after its first and second refusals; the third goes to the
    // fallback, or nowhere if the row has none.
    if (m_context.RetryCount < row.retry.limit) {
        ++m_context.RetryCount;
        advance(StepOutcome::next(row.step));
    } else if (row.retry.fallback) {
        advance(StepOutcome::next(*row.retry.fallback));
    }
}

void OperationSequencer::startStep(StepValue step)
{
    // The interval counts from now, so the command goes one interval later; AtOnce steps have no
    // timer here.
    if (PacedStep* paced = pacedStep(step))
        paced->timer->start();
}

void OperationSequencer::onStepDue(PacedStep& step)
{
    // A reply awaited on a port closed meanwhile will never come.
    if (m_exchange.inFlight() && !portReadyToSend())
        return;
    // Replies carry no address, so sending now would mix this reply up with the one still awaited.
    if (m_exchange.inFlight()) {
        // The step goes when the reply to the command in flight has come.
        step.timer->stop();
        m_waitingStep = &step;
        return;
    }
    // May leave nothing due or in flight, for example when the row has no command, and then the
    // operation stops as stalled.
    fire(step);
    stopIfStalled();
}

void OperationSequencer::fire(PacedStep& step)
{
    // The reading loop repeats from this command on.
    if (step.row->repeats)
        step.timer->start();
    if (step.row->prepare)
        step.row->prepare(*this);
    sendCommand(step);
}

OperationSequencer::PacedStep* OperationSequencer::firstDueStep()
{
    // Table order decides, so HLM:BUS rows come before M:BUS rows.
    for (PacedStep& step : m_steps)
        if (step.timer->isEnabled())
            return &step;
    return nullptr;
}

bool OperationSequencer::anyStepDue() const
{
    for (const PacedStep& step : m_steps)
        if (step.timer->isEnabled())
            return true;
    return false;
}

bool OperationSequencer::sendCommand(PacedStep& step)
{
    const StepRow& row = *step.row;
    // Stopped before building the command, so a one-shot step cannot fire twice even if the send
    // fails.
    if (!row.repeats)
        step.timer->stop();
    const auto command = row.command ? row.command(m_context, readerSerial()) : std::nullopt;
    if (!command) {
        // No command also ends a repeating loop.
        step.timer->stop();
        return false;
    }
    // The step and AwaitingAck are set before sending, so a reply handled during the send finds
    // the right row.
    advance(StepOutcome::enter(row.step, row.awaitAck));
    const bool sent = command->memoryRead ? sendMemoryRead(command->frame, command->location)
                                          : sendFrame(command->frame, row.expectsReply);
    if (sent && row.sentAction != ReplyAction::None) {
        // Without a plan, or when the plan returns nullopt, the outcome is Stay and the repeating
        // step keeps running.
        const StepOutcome outcome = m_plan ? m_plan->onReply(row.sentAction, QString()).value_or(StepOutcome::stay())
                                           : StepOutcome::stay();
        // A repeating step goes on only while the plan stays in it (a reply
        // handled from inside the send may have moved the step meanwhile).
        if (row.repeats && outcome.kind != StepOutcome::Kind::Stay)
            step.timer->stop();
        advance(outcome);
    }
    return sent;
}

bool OperationSequencer::sendFrame(const QString& frame, bool expectsReply)
{
    if (!portReadyToSend())
        return false;
    // m_now is called per line, so a test can inject a fixed time through setDateTimeSource.
    log(sendingLogLine(frame, m_now()));
    return send(frame, expectsReply);
}

bool OperationSequencer::sendMemoryRead(const QString& frame, qint64 location)
{
    if (!portReadyToSend())
        return false;
    log(eepromLocationLogLine(bus(), frame, location));
    return send(frame, true);
}

bool OperationSequencer::portReadyToSend()
{
    // Besides answering, a closed port halts the operation, clearing every timer and the exchange.
    if (m_port.isOpen())
        return true;
    // Without this a repeating step would fail at every tick.
    haltOperation(QStringLiteral("> [ERROR] Port %1 is not open, operation stopped!")
                      .arg(m_port.portName()));
    return false;
}

bool OperationSequencer::send(const QString& frame, bool expectsReply)
{
    // Registered before the write, so a reply or sent event raised during m_port.send matches this
    // command; a failed write undoes it with forget().
    m_exchange.sending(expectsReply);
    if (!m_port.send(frame.toLatin1())) {
        m_exchange.forget();
        haltOperation(QStringLiteral("> [ERROR] Sending on port %1 failed, operation stopped!")
                          .arg(m_port.portName()));
        return false;
    }
    // After a successful send, the next halt gets logged again.
    m_haltReported = false;
    return true;
}

void OperationSequencer::initHlmBus(HlmStep acknowledgedIn)
{
    // Enters the acknowledging step first, so the reply to the init frame, or the M:BUS search, is
    // handled by that row.
    advance(StepOutcome::enter(acknowledgedIn, true));
    switch (bus()) {
    case Bus::Hlm:
        announceHlmInit(*this);
        sendFrame(hlmInitFrame());
        break;
    case Bus::Mbus:
        log(QStringLiteral("> Initializing M:BUS..."));
        if (PacedStep* search = pacedStep(MbusStep::Search))
            onStepDue(*search);
        break;
    // Only the step change above happens; nothing is sent.
    case Bus::None:
        break;
    }
}

void OperationSequencer::portDataAvailable(const QByteArray& line)
{
    // The reply has come even if its handling has to wait for an open question.
    m_exchange.stopClock();
    m_dispatcher->dispatch(line);
    // Part of a reply (an M:BUS acknowledgement before its data line): the
    // rest is awaited on a fresh clock. Not while a question is open: the
    // operator's answer is not a reply to wait for.
    if (!m_dispatcher->isHandling())
        m_exchange.awaitRest();
}

void OperationSequencer::portDataSent()
{
    // A command that expects no reply (the HLM:BUS reset) starts no clock: the
    // next operation need not wait for it.
    m_exchange.sent();
}

// Only a completed exchange releases the next command: a parked step first; otherwise, with reply
// pacing, the earliest due step fires at once, its timer stopped so that fire restarts it only for
// repeating rows.
void OperationSequencer::replyComplete()
{
    if (m_exchange.complete()) {
        if (PacedStep* waiting = m_waitingStep) {
            m_waitingStep = nullptr;
            fire(*waiting);
        } else if (PacedStep* next = m_replyPaced ? firstDueStep() : nullptr) {
            next->timer->stop();
            fire(*next);
        }
    }
    stopIfStalled();
}

void OperationSequencer::replyTimeOutEnded()
{
    m_exchange.stopClock();
    log(TimedOutLine);
    // With no command in flight, for example when the clock ran only for the rest of a reply, the
    // time-out is just logged.
    if (!m_exchange.inFlight())
        return;
    m_exchange.forget();
    m_waitingStep = nullptr;
    stopOperation(TimedOutLine);
}

bool OperationSequencer::isReplyClockRunning() const
{
    return m_exchange.isClockRunning();
}

void OperationSequencer::stopReplyClock()
{
    m_exchange.stopClock();
}

bool OperationSequencer::isOperationRunning() const
{
    // The reply clock and dispatcher handling count too, so an operation is still running while
    // the last reply is being processed.
    return m_exchange.inFlight() || anyStepDue() || m_exchange.isClockRunning() ||
           m_dispatcher->isHandling();
}

bool OperationSequencer::mayStartOperation()
{
    if (!isOperationRunning())
        return true;
    log(QString::fromLatin1(OperationStillRunningLine));
    return false;
}

// Only repeating steps are stopped; a one-shot step that is already due still fires.
void OperationSequencer::requestAbort()
{
    m_context.AbortRequested = true;
    for (PacedStep& step : m_steps) {
        if (!step.row->repeats)
            continue;
        step.timer->stop();
        if (m_waitingStep == &step)
            m_waitingStep = nullptr;
    }
}

void OperationSequencer::onPortError(SerialError error, const QString&)
{
    // Other port errors leave the operation running.
    if (error != SerialError::ResourceLost)
        return;
    const QString name = m_port.portName();
    haltOperation(isOperationRunning()
                      ? QStringLiteral("> [ERROR] Port %1 is no longer available, operation stopped!")
                            .arg(name)
                      : QStringLiteral("> [ERROR] Port %1 is no longer available!").arg(name));
}

// m_haltReported keeps a failing repeating step from logging the same error at every tick;
// stopOperation still runs, but does nothing once the observer is gone.
void OperationSequencer::haltOperation(const QString& line)
{
    stopSteps();
    m_exchange.drop();
    m_waitingStep = nullptr;
    if (!m_haltReported) {
        m_haltReported = true;
        log(line);
    }
    stopOperation(line);
}

// The observer is taken and cleared first, so a stop re-entered from operationStopped or from
// advance cannot report twice.
void OperationSequencer::stopOperation(QString cause)
{
    OperationObserver* observer = m_observer;
    if (!observer)
        return;
    m_observer = nullptr;
    stopSteps();
    advance(StepOutcome::finished());
    observer->operationStopped(cause);
}

// The cause is the last log line written, for example the last "Sending" line or an error from a
// row.
void OperationSequencer::stopIfStalled()
{
    // A step waits only while a reply is in flight, so that covers it too.
    if (!m_observer || m_exchange.inFlight() || anyStepDue() || m_context.OperationStep == StepFinished)
        return;
    stopOperation(m_lastLineWritten);
}
