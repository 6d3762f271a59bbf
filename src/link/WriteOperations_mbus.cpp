// The M:BUS write chain: a frame of up to four neighbouring slots (or the
// whole parameter block), its acknowledgement and its echo.
#include "link/WriteOperations.h"

#include "link/MemoryMap.h"
#include "link/OperationSequencer.h"
#include "link/ReplyFields.h"
#include "link/SequencerLog.h"
#include "link/WriteEvents.h"

namespace {
constexpr int SlotsPerFrame = 4;

} // namespace

bool WriteOperations::writeMbusGroup()
{
    OperationContext& c = m_seq.context();
    c.WritePart1.clear();
    // Only this frame's echo confirms this frame.
    c.WriteConfirmed = false;
    m_slotIds.clear();
    SequencerLog log(m_seq);
    std::optional<CardSlot> first;
    std::optional<qint64> location;
    while (!location) {
        first = nextWritableSlot();
        if (!first)
            return false;
        location = MbusSlotLocation(first->id, log);
        if (!location) {
            ++m_skipped;
            m_allConfirmed = false;
            slotFinished(first->id, false);
        }
    }
    c.LastLoc = c.MemLoc = *location;
    c.WritePart1 = slotRecord(*first, c.DeleteRun);
    m_slotIds << first->id;
    // One frame holds neighbouring slots only: a gap ends it, and so does a
    // neighbour that must not be written (the next group skips it, so that
    // the slots are reported in order).
    while (m_slotIds.size() < SlotsPerFrame) {
        const auto next = m_events.nextMarkedSlot(m_lastSlotId);
        if (!next || next->id != m_slotIds.last() + 1 || slotWriteRefusal(*next))
            break;
        m_lastSlotId = next->id;
        c.WritePart1 += slotRecord(*next, c.DeleteRun);
        m_slotIds << next->id;
    }
    m_seq.log(QStringLiteral("> Data to write: ") + c.WritePart1);
    m_slotWriteSent = true;
    return true;
}

StepOutcome WriteOperations::mbusEcho(const QString& body)
{
    OperationContext& c = m_seq.context();
    if (!MbusReply::writeEchoMatches(body, c.WritePart1)) {
        c.WriteConfirmed = false;
        m_seq.log(QStringLiteral("> ERROR: Write verify FAILED"));
        return StepOutcome::retry();
    }
    c.WriteConfirmed = true;
    m_seq.log(QStringLiteral("> Write verify OK"));
    c.RetryCount = 0;
    if (c.ActiveOperation != Operation::UpdateCards) {
        m_events.progress(c.ActiveOperation, 1, 1); // one frame holds the whole write
        return StepOutcome::next(MbusStep::Reset);
    }
    m_events.cardsWritten(Operation::UpdateCards, m_slotIds);
    for (int id : std::as_const(m_slotIds))
        slotFinished(id, true);
    m_slotIds.clear();
    // The abort takes effect before the next group.
    if (!c.AbortRequested && writeMbusGroup())
        return StepOutcome::nextEnteredAtOnce(MbusStep::Write);
    // Nothing more to write: the frames written so far are confirmed.
    c.WriteConfirmed = true;
    return StepOutcome::next(MbusStep::Reset);
}

StepOutcome WriteOperations::mbusResetComplete()
{
    m_seq.log(QStringLiteral("> Reset device complete"));
    return afterReset(m_seq.context().WriteConfirmed);
}
