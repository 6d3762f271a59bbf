// The last step of every write, the reset of the reader, what follows it, and
// the read-back of a single card written on the HLM:BUS.
#include "link/WriteOperations.h"

#include "link/MemoryMap.h"
#include "link/OperationSequencer.h"
#include "link/ReplyFields.h"
#include "link/SequencerLog.h"
#include "link/WriteEvents.h"

namespace {

// The card number as the read-back shows it: decimal, empty for no card.
QString expectedReadBack(const QString& cardNo)
{
    const QString text = cardNo.trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return QString();
    return QString::number(text.toLongLong());
}

QString slotList(const QList<int>& ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QStringLiteral(", "));
}
} // namespace

StepOutcome WriteOperations::resetSent()
{
    OperationContext& c = m_seq.context();
    const bool hlm = m_seq.bus() == Bus::Hlm;
    const bool confirmed = c.WriteConfirmed;
    const Operation op = c.ActiveOperation;
    m_events.progress(op, 0, 0);
    m_events.stopTimeElapsed();
    if (confirmed) {
        if (op == Operation::SetParameters)
            m_events.paramsWritten();
        // A single card on the HLM:BUS goes into the table once its read-back
        // has found it; an M:BUS update run took every frame at its echo.
        else if (!(hlm && op == Operation::WriteCard) &&
                 !(!hlm && op == Operation::UpdateCards))
            m_events.cardsWritten(op, m_slotIds);
    }
    // No reply follows on the HLM:BUS; the M:BUS reader answers the reset,
    // and afterReset follows its end.
    return hlm ? afterReset(confirmed) : StepOutcome::stay();
}

StepOutcome WriteOperations::afterReset(bool confirmed)
{
    const Operation op = m_running;
    if (op == Operation::None)
        return StepOutcome::ended();
    if (!confirmed) {
        const QString line = m_slotIds.isEmpty()
                                 ? QStringLiteral("> ERROR: Write not confirmed!")
                                 : QStringLiteral("> ERROR: Write of slot %1 not confirmed!").arg(slotList(m_slotIds));
        m_seq.log(line);
        fail(line);
        return StepOutcome::ended();
    }
    if (op == Operation::UpdateCards) {
        if (m_seq.bus() == Bus::Hlm) {
            for (int id : std::as_const(m_slotIds))
                slotFinished(id, true);
            m_slotIds.clear();
            // The next slot's bus initialisation has gone out.
            if (!m_seq.context().AbortRequested && writeNextMarked())
                return StepOutcome::stay();
        }
        return updateRunDone();
    }
    if (op == Operation::WriteCard && m_seq.bus() == Bus::Hlm)
        return verifyWrite();
    if (op == Operation::SetParameters)
        m_seq.log(QStringLiteral("> Parameters written."));
    finish(true);
    return StepOutcome::ended();
}

StepOutcome WriteOperations::updateRunDone()
{
    finish(endUpdateRun(m_seq.context().AbortRequested ? RunEnd::Aborted : RunEnd::Completed));
    return StepOutcome::ended();
}

StepOutcome WriteOperations::verifyWrite()
{
    m_seq.log(QStringLiteral("> Verifying write card..."));
    SequencerLog log(m_seq);
    const auto location = calcCardLocation(m_slot.id, &log);
    if (!location)
        return StepOutcome::failed();
    OperationContext& c = m_seq.context();
    c.LastPage = c.MemPage = location->page;
    c.LastSubPage = c.MemSubPage = location->subPage;
    c.SubPageSelect = location->subPage != -1;
    c.LastLoc = c.MemLoc = location->loc;
    return StepOutcome::next(HlmStep::VerifyWrite);
}

StepOutcome WriteOperations::verifyVersion(const QString& body)
{
    if (!HlmReply::isVersion(body)) {
        m_seq.log(QStringLiteral("> ") + body);
        return StepOutcome::failed();
    }
    return StepOutcome::next(HlmStep::CardCount);
}

StepOutcome WriteOperations::verifyCardCount()
{
    // The count is not needed: the one slot written is read whatever it says.
    return StepOutcome::nextEnteredAtOnce(HlmStep::SelectPage, true);
}

StepOutcome WriteOperations::verifyRead(const QString& body)
{
    if (!HlmReply::isCardNumberRead(body)) {
        m_seq.log(QStringLiteral("> Received other protocol: ") + body);
        return StepOutcome::failed();
    }
    QString number = HlmReply::cardNumber(body).value_or(QStringLiteral("?"));
    if (number == HlmReply::EmptySlotNumber)
        number.clear();
    OperationContext& c = m_seq.context();
    c.WriteConfirmed = number == expectedReadBack(m_slot.cardNo);
    m_seq.log(QStringLiteral("> Received CardID(%1): ").arg(m_slot.id) + number);
    if (!c.WriteConfirmed) {
        m_seq.log(QStringLiteral("> ERROR: Write verify FAILED"));
        fail(QStringLiteral("> ERROR: Write verify FAILED"));
        return StepOutcome::ended();
    }
    m_seq.log(QStringLiteral("> Write verify OK"));
    m_events.cardsWritten(Operation::WriteCard, {m_slot.id});
    m_events.cardVerified(m_slot.id);
    finish(true);
    return StepOutcome::ended();
}
