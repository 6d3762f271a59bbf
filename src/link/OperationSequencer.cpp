#include "link/OperationSequencer.h"

#include "common/LogSink.h"
#include "link/OperationObserver.h"
#include "link/ReplyDispatcher.h"
#include "link/SendLogLines.h"
#include "link/StepTable.h"

namespace {

const QString ResetDeviceLine = QStringLiteral("> Reset device");
const QString TimedOutLine = QStringLiteral(">> Request timed out!");

} // namespace

OperationSequencer::OperationSequencer(SerialPort& port, TimerFactory& timers,
                                       OperatorQuestions& questions, LogSink& log)
    : m_port(port),
      m_questions(questions),
      m_log(log),
      m_timers(timers),
      m_exchange(timers),
      m_dispatcher(std::make_unique<ReplyDispatcher>(*this)),
      m_readerSerial([] { return qint64(0); }),
      m_lastLogLine([this] { return m_lastLineWritten; }),
      m_now([] { return QDateTime::currentDateTime(); })
{
    for (int i = 0; i < StepTimerCount; ++i) {
        const auto id = static_cast<StepTimerId>(i);
        m_timers[id].onTimer = [this, id] { onTimer(id); };
    }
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

void OperationSequencer::setTimeouts(int protocolMs, int readMs, int writeMs)
{
    m_timers.setTimeouts(protocolMs, readMs, writeMs);
}

void OperationSequencer::setReaderSerialSource(std::function<qint64()> source)
{
    m_readerSerial = std::move(source);
}

void OperationSequencer::setLastLogLineSource(std::function<QString()> source)
{
    m_lastLogLine = std::move(source);
}

void OperationSequencer::setDateTimeSource(std::function<QDateTime()> source)
{
    m_now = std::move(source);
}

void OperationSequencer::log(const QString& line)
{
    m_lastLineWritten = line;
    m_log.appendLine(line);
}

qint64 OperationSequencer::readerSerial() const
{
    return m_readerSerial ? m_readerSerial() : 0;
}

void OperationSequencer::usePlan(StepPlan& plan)
{
    m_plan = &plan;
}

void OperationSequencer::beginOperation(StepPlan& plan, OperationObserver* observer)
{
    m_plan = &plan;
    m_observer = observer;
}

void OperationSequencer::endOperation()
{
    m_observer = nullptr;
    advance(StepOutcome::finished());
}

void OperationSequencer::advance(const StepOutcome& outcome)
{
    using Kind = StepOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Ok:
    case Kind::Refused: {
        const StepRow* row = stepRow(bus(), m_context.OperationStep);
        if (!row)
            return;
        if (outcome.kind == Kind::Refused) {
            if (row->onRefused)
                row->onRefused(*this);
        } else if (row->nextOnOk) {
            if (const StepRow* next = stepRow(bus(), *row->nextOnOk); next && next->timer)
                startStep(*next->timer);
        } else if (row->onOk) {
            row->onOk(*this);
        }
        return;
    }
    case Kind::Enter:
    case Kind::Next:
        m_context.OperationStep = outcome.step;
        if (outcome.awaitAck)
            m_context.AwaitingAck = *outcome.awaitAck;
        if (outcome.kind == Kind::Next) {
            const StepRow* row = stepRow(bus(), outcome.step);
            if (row && row->timer)
                outcome.unlessAborted ? startStepUnlessAborted(*row->timer) : startStep(*row->timer);
        }
        return;
    case Kind::Finished:
        m_context.OperationStep = StepFinished;
        m_context.AwaitingAck = false;
        return;
    }
}

void OperationSequencer::onTimer(StepTimerId id)
{
    // A reply awaited on a port closed meanwhile will never come.
    if (m_exchange.inFlight() && !portReadyToSend())
        return;
    if (m_exchange.inFlight()) {
        // The step goes when the reply to the command in flight has come.
        m_timers[id].stop();
        m_waitingStep = id;
        return;
    }
    fire(id);
    stopIfStalled();
}

void OperationSequencer::fire(StepTimerId id)
{
    // The reading loop repeats from this command on.
    if (id == StepTimerId::TReadCards)
        m_timers[id].start();
    const StepRow* row = stepRowOfTimer(bus(), id);
    if ((!row || row->tickedByPlan) && m_plan && m_plan->onTick(id))
        return;
    if (row && row->prepare)
        row->prepare(*this);
    runStepCommand(id);
}

std::optional<StepTimerId> OperationSequencer::firstEnabledStep() const
{
    for (int i = 0; i < StepTimerCount; ++i) {
        const auto id = static_cast<StepTimerId>(i);
        if (m_timers[id].isEnabled())
            return id;
    }
    return std::nullopt;
}

bool OperationSequencer::runStepCommand(StepTimerId id)
{
    StepTimer& timer = m_timers[id];
    if (id != StepTimerId::TReadCards)
        timer.stop();
    const StepRow* row = stepRowOfTimer(bus(), id);
    const auto command = row && row->command ? row->command(m_context, readerSerial()) : std::nullopt;
    if (!command) {
        timer.stop();
        return false;
    }
    advance(StepOutcome::enter(row->step, row->awaitAck));
    return command->memoryRead ? sendMemoryRead(command->frame, command->location)
                               : sendFrame(command->frame, command->expectsReply);
}

void OperationSequencer::startStep(StepTimerId id)
{
    m_timers[id].start();
}

void OperationSequencer::startStepUnlessAborted(StepTimerId id)
{
    if (!m_context.AbortRequested)
        startStep(id);
}

bool OperationSequencer::sendFrame(const QString& frame, bool expectsReply)
{
    if (!portReadyToSend())
        return false;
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
    if (m_port.isOpen())
        return true;
    // Without this a repeating step would fail at every tick.
    haltOperation(QStringLiteral("> [ERROR] Port %1 is not open, operation stopped!")
                      .arg(m_port.portName()));
    return false;
}

bool OperationSequencer::send(const QString& frame, bool expectsReply)
{
    m_exchange.sending(expectsReply);
    if (!m_port.send(frame.toLatin1())) {
        m_exchange.forget();
        haltOperation(QStringLiteral("> [ERROR] Sending on port %1 failed, operation stopped!")
                          .arg(m_port.portName()));
        return false;
    }
    m_haltReported = false;
    return true;
}

void OperationSequencer::initHlmBus(HlmStep acknowledgedIn)
{
    advance(StepOutcome::enter(acknowledgedIn, true));
    switch (bus()) {
    case Bus::Hlm:
        log(QStringLiteral("> Initializing HLM:BUS..."));
        sendFrame(hlmInitFrame());
        break;
    case Bus::Mbus:
        log(QStringLiteral("> Initializing M:BUS..."));
        onTimer(StepTimerId::TSearchVEK);
        break;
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

void OperationSequencer::replyComplete()
{
    if (m_exchange.complete()) {
        if (m_waitingStep) {
            const StepTimerId id = *m_waitingStep;
            m_waitingStep.reset();
            fire(id);
        } else if (const auto next = m_replyPaced ? firstEnabledStep() : std::nullopt) {
            m_timers[*next].stop();
            fire(*next);
        }
    }
    stopIfStalled();
}

void OperationSequencer::replyTimeOutEnded()
{
    m_exchange.stopClock();
    // After a reset no reply is expected.
    if (m_lastLogLine() != ResetDeviceLine)
        log(TimedOutLine);
    if (!m_exchange.inFlight())
        return;
    m_exchange.forget();
    m_waitingStep.reset();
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
    return m_exchange.inFlight() || m_timers.anyEnabled() || m_exchange.isClockRunning() ||
           m_dispatcher->isHandling();
}

bool OperationSequencer::mayStartOperation()
{
    if (!isOperationRunning())
        return true;
    log(QString::fromLatin1(OperationStillRunningLine));
    return false;
}

void OperationSequencer::requestAbort()
{
    m_context.AbortRequested = true;
    m_timers[StepTimerId::TReadCards].stop();
    if (m_waitingStep == StepTimerId::TReadCards)
        m_waitingStep.reset();
}

void OperationSequencer::onPortError(SerialError error, const QString&)
{
    if (error != SerialError::ResourceLost)
        return;
    const QString name = m_port.portName();
    haltOperation(isOperationRunning()
                      ? QStringLiteral("> [ERROR] Port %1 is no longer available, operation stopped!")
                            .arg(name)
                      : QStringLiteral("> [ERROR] Port %1 is no longer available!").arg(name));
}

void OperationSequencer::haltOperation(const QString& line)
{
    m_timers.stopAll();
    m_exchange.drop();
    m_waitingStep.reset();
    if (!m_haltReported) {
        m_haltReported = true;
        log(line);
    }
    stopOperation(line);
}

void OperationSequencer::stopOperation(QString cause)
{
    OperationObserver* observer = m_observer;
    if (!observer)
        return;
    m_observer = nullptr;
    m_timers.stopAll();
    advance(StepOutcome::finished());
    observer->operationStopped(cause);
}

void OperationSequencer::stopIfStalled()
{
    // A step waits only while a reply is in flight, so that covers it too.
    if (!m_observer || m_exchange.inFlight() || m_timers.anyEnabled() ||
        m_context.OperationStep == StepFinished)
        return;
    stopOperation(m_lastLineWritten);
}
