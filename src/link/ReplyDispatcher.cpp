#include "link/ReplyDispatcher.h"

#include "link/ReplyFields.h"
#include "link/ReplyLine.h"
#include "link/StepDriver.h"
#include "link/StepTable.h"

ReplyDispatcher::ReplyDispatcher(StepDriver& driver)
    : m_driver(driver)
{
    setDataHandler(MbusStep::Reset, [this](const QString&) {
        m_driver.log(QStringLiteral("> Reset device complete"));
        m_driver.context().OperationStep = StepFinished;
    });
}

void ReplyDispatcher::setDataHandler(HlmStep step, DataHandler handler, OperationButton operation)
{
    m_dataHandlers[{Bus::Hlm, StepValue(step).number(), operation}] = std::move(handler);
}

void ReplyDispatcher::setDataHandler(MbusStep step, DataHandler handler, OperationButton operation)
{
    m_dataHandlers[{Bus::Mbus, StepValue(step).number(), operation}] = std::move(handler);
}

void ReplyDispatcher::setAckContinuation(HlmStep step, AckContinuation continuation)
{
    m_ackContinuations[{Bus::Hlm, StepValue(step).number()}] = std::move(continuation);
}

void ReplyDispatcher::setAckContinuation(MbusStep step, AckContinuation continuation)
{
    m_ackContinuations[{Bus::Mbus, StepValue(step).number()}] = std::move(continuation);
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
    const Bus bus = m_driver.bus();
    const QString body = ReplyBody(lineText(line), bus);
    OperationContext& c = m_driver.context();
    switch (bus) {
    case Bus::Hlm:
        if (c.AwaitingAck) {
            // Cleared before the table runs, so that a step that sends the
            // next command keeps the flag it sets.
            c.AwaitingAck = false;
            handleAck(bus, body);
        } else {
            handleData(bus, body);
        }
        m_driver.replyComplete();
        break;
    case Bus::Mbus:
        if (c.AwaitingAck) {
            if (MbusReply::isFiller(body))
                break; // the acknowledgement is still to come
            c.AwaitingAck = false;
            // A refused command gets no data line after its acknowledgement.
            if (!handleAck(bus, body))
                m_driver.replyComplete();
        } else {
            handleData(bus, body);
            m_driver.replyComplete();
        }
        break;
    case Bus::None:
        break;
    }
}

void ReplyDispatcher::handleData(Bus bus, const QString& body)
{
    const OperationContext& c = m_driver.context();
    const int step = c.OperationStep.number();
    auto it = m_dataHandlers.find({bus, step, c.ActiveOperation});
    if (it == m_dataHandlers.end())
        it = m_dataHandlers.find({bus, step, OperationButton::None});
    if (it != m_dataHandlers.end() && it->second)
        it->second(body);
}

bool ReplyDispatcher::handleAck(Bus bus, const QString& body)
{
    const OperationContext& c = m_driver.context();
    const StepValue step = c.OperationStep;
    const bool ok = bus == Bus::Hlm ? HlmReply::isAckOk(body) : MbusReply::isAckOk(body);
    const AckRow* row = bus == Bus::Hlm ? hlmAckRow(step.hlm()) : mbusAckRow(step.mbus());
    if (!row)
        return ok;
    if (!ok || !row->okLoggedByContinuation)
        m_driver.log(QStringLiteral("> Response to ") + row->name(c) +
                     (ok ? QStringLiteral(" OK!") : QStringLiteral(" Failed!")));
    if (!ok) {
        if (row->onRefused)
            row->onRefused(m_driver);
        return false;
    }
    if (row->onOk)
        row->onOk(m_driver);
    const auto it = m_ackContinuations.find({bus, step.number()});
    if (it != m_ackContinuations.end() && it->second)
        it->second();
    return true;
}
