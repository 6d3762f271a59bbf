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

void WriteOperations::onResetTimer()
{
    OperationContext& c = m_seq.context();
    const bool hlm = m_seq.bus() == Bus::Hlm;
    m_seq.log(QStringLiteral("> Reset device"));
    m_seq.runStepCommand(StepTimerId::TReset);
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
    if (hlm) {
        // No reply follows: the next operation may start at once.
        m_seq.stopReplyClock();
        afterReset(confirmed);
    }
    // The M:BUS reader answers the reset; afterReset follows its end.
}

void WriteOperations::afterReset(bool confirmed)
{
    const Operation op = m_running;
    if (op == Operation::None)
        return;
    if (!confirmed) {
        const QString line = m_slotIds.isEmpty()
                                 ? QStringLiteral("> ERROR: Write not confirmed!")
                                 : QStringLiteral("> ERROR: Write of slot %1 not confirmed!").arg(slotList(m_slotIds));
        m_seq.log(line);
        fail(line);
        return;
    }
    if (op == Operation::UpdateCards) {
        if (m_seq.bus() == Bus::Hlm) {
            for (int id : std::as_const(m_slotIds))
                slotFinished(id, true);
            m_slotIds.clear();
            if (!m_seq.context().AbortRequested && writeNextMarked())
                return;
        }
        finish(endUpdateRun(m_seq.context().AbortRequested ? RunEnd::Aborted : RunEnd::Completed));
        return;
    }
    if (op == Operation::WriteCard && m_seq.bus() == Bus::Hlm) {
        m_seq.startStep(StepTimerId::TVerifyWrite);
        return;
    }
    if (op == Operation::SetParameters)
        m_seq.log(QStringLiteral("> Parameters written."));
    finish(true);
}

void WriteOperations::onVerifyWriteTimer()
{
    m_seq.timer(StepTimerId::TVerifyWrite).stop();
    m_seq.log(QStringLiteral("> Verifying write card..."));
    SequencerLog log(m_seq);
    const auto location = calcCardLocation(m_slot.id, &log);
    if (!location)
        return; // the operation stops here
    OperationContext& c = m_seq.context();
    c.LastPage = c.MemPage = location->page;
    c.LastSubPage = c.MemSubPage = location->subPage;
    c.SubPageSelect = location->subPage != -1;
    c.LastLoc = c.MemLoc = location->loc;
    m_seq.initHlmBus(HlmStep::Version);
}

void WriteOperations::verifyVersion(const QString& body)
{
    if (!HlmReply::isVersion(body)) {
        m_seq.log(QStringLiteral("> ") + body);
        return; // the read-back stops here
    }
    m_seq.startStep(StepTimerId::TGetCardNo);
}

void WriteOperations::verifyCardCount()
{
    // The count is not needed: the one slot written is read whatever it says.
    m_seq.advance(StepOutcome::next(HlmStep::SelectPage, true));
}

void WriteOperations::verifyRead(const QString& body)
{
    if (!HlmReply::isCardNumberRead(body)) {
        m_seq.log(QStringLiteral("> Received other protocol: ") + body);
        return; // the read-back stops here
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
        return;
    }
    m_seq.log(QStringLiteral("> Write verify OK"));
    m_events.cardsWritten(Operation::WriteCard, {m_slot.id});
    m_events.cardVerified(m_slot.id);
    finish(true);
}
