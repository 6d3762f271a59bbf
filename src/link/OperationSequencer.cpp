#include "link/OperationSequencer.h"

#include "common/LogSink.h"
#include "link/BusCodes.h"
#include "link/FrameBuilders.h"
#include "link/ReplyDispatcher.h"
#include "link/SendLogLines.h"
#include "link/StepCommands.h"

namespace {

constexpr int ReplyTimeoutMs = 5000;
const QString ResetDeviceLine = QStringLiteral("> Reset device");

} // namespace

OperationSequencer::OperationSequencer(SerialPort& port, TimerFactory& timers,
                                       OperatorQuestions& questions, LogSink& log)
    : m_port(port),
      m_questions(questions),
      m_log(log),
      m_timers(timers),
      m_replyClock(timers.createTimer(QStringLiteral("TTimeOUT"), ReplyTimeoutMs)),
      m_dispatcher(std::make_unique<ReplyDispatcher>(*this)),
      m_readerSerial([] { return qint64(0); }),
      m_lastLogLine([this] { return m_lastLineWritten; }),
      m_now([] { return QDateTime::currentDateTime(); })
{
    for (int i = 0; i < StepTimerCount; ++i) {
        const auto id = static_cast<StepTimerId>(i);
        m_timers[id].onTimer = [this, id] { onTimer(id); };
    }
    m_replyClock->onTimer = [this] { TTimeOUTEndOfTime(); };
    m_port.onLineAvailable = [this](const QByteArray& line) { PortDataAvailable(line); };
    m_port.onDataSent = [this] { PortDataSent(); };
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

void OperationSequencer::setTimerHandler(StepTimerId id, std::function<void()> handler)
{
    m_timerHandlers[static_cast<std::size_t>(id)] = std::move(handler);
}

void OperationSequencer::onTimer(StepTimerId id)
{
    if (const auto& handler = m_timerHandlers[static_cast<std::size_t>(id)])
        handler();
    else
        runStepCommand(id);
}

bool OperationSequencer::runStepCommand(StepTimerId id)
{
    StepTimer& timer = m_timers[id];
    if (id != StepTimerId::TReadCards)
        timer.stop();
    const auto command = StepCommandFor(id, bus(), m_context, readerSerial());
    if (!command) {
        timer.stop();
        return false;
    }
    m_context.OperationStep = command->step;
    if (command->awaitAck)
        m_context.AwaitingAck = *command->awaitAck;
    return command->memoryRead ? sendMemoryRead(command->frame, command->location)
                               : sendFrame(command->frame);
}

void OperationSequencer::enableUnlessAborted(StepTimerId id)
{
    if (!m_context.AbortRequested)
        m_timers[id].start();
}

bool OperationSequencer::sendFrame(const QString& frame)
{
    if (!portReadyToSend())
        return false;
    log(SendingLogLine(frame, m_now()));
    return send(frame);
}

bool OperationSequencer::sendMemoryRead(const QString& frame, qint64 location)
{
    if (!portReadyToSend())
        return false;
    log(EepromLocationLogLine(bus(), frame, location));
    return send(frame);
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

bool OperationSequencer::send(const QString& frame)
{
    if (!m_port.send(frame.toLatin1())) {
        haltOperation(QStringLiteral("> [ERROR] Sending on port %1 failed, operation stopped!")
                          .arg(m_port.portName()));
        return false;
    }
    m_haltReported = false;
    return true;
}

void OperationSequencer::InitHLMBUS()
{
    m_context.AwaitingAck = true;
    switch (bus()) {
    case Bus::Hlm:
        log(QStringLiteral("> Initializing HLM:BUS..."));
        sendFrame(ShortFrame(HlmInitCode));
        break;
    case Bus::Mbus:
        log(QStringLiteral("> Initializing M:BUS..."));
        onTimer(StepTimerId::TSearchVEK);
        break;
    case Bus::None:
        break;
    }
}

void OperationSequencer::PortDataAvailable(const QByteArray& line)
{
    // The reply has come even if its handling has to wait for an open question.
    stopReplyClock();
    m_dispatcher->dispatch(line);
}

void OperationSequencer::PortDataSent()
{
    m_replyClock->start();
}

void OperationSequencer::TTimeOUTEndOfTime()
{
    m_replyClock->stop();
    // After a reset no reply is expected.
    if (m_lastLogLine() != ResetDeviceLine)
        log(QStringLiteral(">> Request timed out!"));
}

bool OperationSequencer::isReplyClockRunning() const
{
    return m_replyClock->isEnabled();
}

void OperationSequencer::stopReplyClock()
{
    m_replyClock->stop();
}

bool OperationSequencer::isOperationRunning() const
{
    return m_timers.anyEnabled() || m_replyClock->isEnabled() || m_dispatcher->isHandling();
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
    m_replyClock->stop();
    if (m_haltReported)
        return;
    m_haltReported = true;
    log(line);
}
