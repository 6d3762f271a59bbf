/*
 * Turns each received line into step progress. dispatch serialises the lines, and handle reduces
 * each one to its body and uses AwaitingAck to tell an acknowledgement from data. handleAck and
 * handleData look up the current step's row in the step table, hand its action to the plan and
 * pass the resulting outcome to the driver's advance. replyComplete then tells the driver that the
 * command in flight has been answered.
 */
#include "link/ReplyDispatcher.h"

#include "link/ReplyFields.h"
#include "link/ReplyLine.h"
#include "link/StepDriver.h"
#include "link/StepTable.h"

ReplyDispatcher::ReplyDispatcher(StepDriver& driver)
    : m_driver(driver)
{
}

void ReplyDispatcher::dispatch(const QByteArray& line)
{
    // A line that arrives while handle is still running is queued. The outer call works through
    // the queue in arrival order before it clears m_handling.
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
    const QString body = replyBody(lineText(line), bus);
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
            // A filler leaves AwaitingAck set, so the real acknowledgement is still taken as one.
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
    OperationContext& c = m_driver.context();
    const StepRow* row = stepRow(bus, c.OperationStep);
    // If the step has no row or its row has no data action, the line is ignored.
    if (!row || row->dataAction == ReplyAction::None)
        return;
    if (StepPlan* plan = m_driver.plan()) {
        if (const auto outcome = plan->onReply(row->dataAction, body)) {
            m_driver.advance(*outcome);
            return;
        }
    }
    // A reset that no write asked for still ends.
    if (row->dataAction == ReplyAction::ResetDone) {
        m_driver.log(QStringLiteral("> Reset device complete"));
        m_driver.advance(StepOutcome::finished());
    }
}

bool ReplyDispatcher::handleAck(Bus bus, const QString& body)
{
    const OperationContext& c = m_driver.context();
    const bool ok = bus == Bus::Hlm ? HlmReply::isAckOk(body) : MbusReply::isAckOk(body);
    const StepRow* row = stepRow(bus, c.OperationStep);
    if (!row || !row->ackName)
        return ok;
    // Failures are always logged. An OK is left for the plan to log when the row sets
    // okLoggedByPlan.
    if (!ok || !row->okLoggedByPlan)
        m_driver.log(QStringLiteral("> Response to ") + row->ackName(c) +
                     (ok ? QStringLiteral(" OK!") : QStringLiteral(" Failed!")));
    // The ok or refused outcome is applied before the plan sees okAction, so any outcome from the
    // plan comes after it.
    m_driver.advance(ok ? StepOutcome::ok() : StepOutcome::refused());
    if (!ok)
        return false;
    if (StepPlan* plan = m_driver.plan(); plan && row->okAction != ReplyAction::None) {
        if (const auto outcome = plan->onReply(row->okAction, body))
            m_driver.advance(*outcome);
    }
    return true;
}
