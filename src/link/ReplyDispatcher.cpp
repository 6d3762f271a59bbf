#include "link/ReplyDispatcher.h"

#include "link/OperationSequencer.h"
#include "link/ReplyFields.h"
#include "link/ReplyLine.h"

ReplyDispatcher::ReplyDispatcher(OperationSequencer& sequencer)
    : m_seq(sequencer)
{
    setDataHandler(Bus::Mbus, 7, [this](const QString&) { resetComplete(); });
}

void ReplyDispatcher::setDataHandler(Bus bus, int step, DataHandler handler,
                                     OperationButton operation)
{
    m_dataHandlers[{bus, step, operation}] = std::move(handler);
}

void ReplyDispatcher::setAckContinuation(Bus bus, int step, AckContinuation continuation)
{
    m_ackContinuations[{bus, step}] = std::move(continuation);
}

void ReplyDispatcher::dispatch(const QByteArray& line)
{
    if (m_handling) {
        m_held.append(line);
        return;
    }
    m_handling = true;
    handle(line);
    while (!m_held.isEmpty())
        handle(m_held.takeFirst());
    m_handling = false;
}

void ReplyDispatcher::handle(const QByteArray& line)
{
    const Bus bus = m_seq.bus();
    const QString body = ReplyBody(lineText(line), bus);
    OperationContext& c = m_seq.context();
    switch (bus) {
    case Bus::Hlm:
        if (c.AwaitingAck) {
            // Cleared before the table runs, so that a continuation that sends
            // the next command keeps the flag it sets.
            c.AwaitingAck = false;
            hlmAcknowledgement(body);
        } else {
            handleData(bus, body);
        }
        break;
    case Bus::Mbus:
        if (c.AwaitingAck) {
            if (MbusReply::isFiller(body))
                break; // the acknowledgement is still to come
            c.AwaitingAck = false;
            mbusAcknowledgement(body);
        } else {
            handleData(bus, body);
        }
        break;
    case Bus::None:
        break;
    }
}

void ReplyDispatcher::handleData(Bus bus, const QString& body)
{
    const OperationContext& c = m_seq.context();
    auto it = m_dataHandlers.find({bus, c.OperationStep, c.ActiveOperation});
    if (it == m_dataHandlers.end())
        it = m_dataHandlers.find({bus, c.OperationStep, OperationButton::None});
    if (it != m_dataHandlers.end() && it->second)
        it->second(body);
}

void ReplyDispatcher::logResponse(const QString& stepName, bool ok)
{
    m_seq.log(QStringLiteral("> Response to ") + stepName +
              (ok ? QStringLiteral(" OK!") : QStringLiteral(" Failed!")));
}

void ReplyDispatcher::continueAfterAck(Bus bus, int step)
{
    const auto it = m_ackContinuations.find({bus, step});
    if (it != m_ackContinuations.end() && it->second)
        it->second();
}

void ReplyDispatcher::retrySelect(StepTimerId timer, bool unlessAborted)
{
    OperationContext& c = m_seq.context();
    if (c.RetryCount >= 3)
        return;
    ++c.RetryCount;
    if (unlessAborted)
        m_seq.enableUnlessAborted(timer);
    else
        m_seq.timer(timer).start();
}

void ReplyDispatcher::retryWriteOrReset()
{
    OperationContext& c = m_seq.context();
    if (c.RetryCount > 2) {
        m_seq.timer(StepTimerId::TReset).start();
        return;
    }
    ++c.RetryCount;
    m_seq.timer(StepTimerId::TWriteCard).start();
}

void ReplyDispatcher::resetComplete()
{
    m_seq.log(QStringLiteral("> Reset device complete"));
    m_seq.context().OperationStep = StepFinished;
}
