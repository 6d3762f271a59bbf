/*
 * Runs the write operations as a StepPlan on the sequencer: a single card write, a card delete,
 * Update cards over every marked slot, and the parameter block. Each start checks the port, resets
 * shared context through begin(), and computes the target location. It then either initialises the
 * HLM:BUS or enters the M:BUS write step at once. Replies come back through onReply, whose
 * handlers return the StepOutcome the sequencer's advance() carries out. WriteEvents hears about
 * confirmed, doubtful and finished slots, and both finish() and fail() close the operation through
 * end().
 */
#include "link/WriteOperations.h"

#include "link/BusCodes.h"
#include "link/MemoryMap.h"
#include "link/OperationSequencer.h"
#include "link/ReplyFields.h"
#include "link/SequencerLog.h"
#include "link/WriteEvents.h"

WriteOperations::WriteOperations(OperationSequencer& sequencer, WriteEvents& events)
    : m_seq(sequencer),
      m_events(events)
{
}

std::optional<StepOutcome> WriteOperations::onReply(ReplyAction action, const QString& body)
{
    // The read-back of a single card write runs the read steps on one slot.
    const bool readBack =
        m_seq.bus() == Bus::Hlm && m_seq.context().ActiveOperation == Operation::WriteCard;
    switch (action) {
    case ReplyAction::WritePageSelected:
        return pageSelected();
    case ReplyAction::WriteSubPageSelected:
        return subPageSelected();
    case ReplyAction::WordWritten:
        return wordWritten();
    case ReplyAction::WriteEcho:
        return mbusEcho(body);
    case ReplyAction::ResetSent:
        return resetSent();
    case ReplyAction::ResetDone:
        return mbusResetComplete();
    case ReplyAction::Version:
        // Asked by the read-back of a single card, and by an update run for
        // the reader's card slots before its first slot.
        if (readBack)
            return verifyVersion(body);
        if (m_running == Operation::UpdateCards)
            return readerSlotsHeard(body);
        return std::nullopt;
    // Card count and memory reads matter only to the read-back; otherwise nullopt means the plan
    // has nothing to do.
    case ReplyAction::CardCount:
        if (readBack)
            return verifyCardCount();
        return std::nullopt;
    case ReplyAction::ReadSent:
        return StepOutcome::lastSent(); // the read-back reads its one slot once
    case ReplyAction::MemoryRead:
        if (readBack)
            return verifyRead(body);
        return std::nullopt;
    // Any other action, such as ReaderFound or CardSlots, is not handled by this plan.
    default:
        return std::nullopt;
    }
}

// Only a closed port is logged; a None bus or a sequencer that refuses to start returns false
// without a line here.
bool WriteOperations::mayStart()
{
    if (!m_seq.port().isOpen()) {
        m_seq.log(QStringLiteral("> [ERROR] Port %1 is not open, the operation is not started!")
                      .arg(m_seq.port().portName()));
        return false;
    }
    return m_seq.bus() != Bus::None && m_seq.mayStartOperation();
}

// Must come before the slot set-up: it clears m_slotIds, m_ackedWords and m_slotWriteSent, which
// the prepare steps then fill. It also sets m_running, which onReply and fail() test.
void WriteOperations::begin(Operation operation)
{
    m_running = operation;
    OperationContext& c = m_seq.context();
    c.ActiveOperation = operation;
    c.WriteConfirmed = false;
    c.RetryCount = 0;
    m_slotIds.clear();
    m_ackedWords = 0;
    m_slotWriteSent = false;
    m_seq.beginOperation(*this, this);
}

bool WriteOperations::writeCard(const CardSlot& slot)
{
    // An unfit slot is refused before the port is checked, and nothing starts.
    if (const auto refusal = slotWriteRefusal(slot)) {
        m_seq.log(*refusal);
        return false;
    }
    if (!mayStart())
        return false;
    begin(Operation::WriteCard);
    OperationContext& c = m_seq.context();
    c.AbortRequested = false;
    m_slot = slot;
    const bool started = m_seq.bus() == Bus::Hlm
                             ? startHlmSlotWrite(slot.id, slotWords(slot, c.DeleteRun))
                             : startMbusSlotWrite(slot.id, slotRecord(slot, c.DeleteRun));
    // The operation has already begun, so a failed location calculation goes through fail() to end
    // it and report writeFailed.
    if (!started)
        fail(QStringLiteral("> ERROR calculating location!"));
    return started;
}

bool WriteOperations::deleteCard(int id)
{
    if (!mayStart())
        return false;
    begin(Operation::DeleteCard);
    // Only the id is kept; the data to write comes from deletedSlotWords or deletedSlotRecord.
    m_slot = CardSlot{id, QString(), QString()};
    const bool started = m_seq.bus() == Bus::Hlm ? startHlmSlotWrite(id, deletedSlotWords())
                                                  : startMbusSlotWrite(id, deletedSlotRecord());
    if (!started)
        fail(QStringLiteral("> ERROR calculating location!"));
    return started;
}

bool WriteOperations::startHlmSlotWrite(int id, const SlotWords& words)
{
    if (!prepareHlmSlotWrite(id, words))
        return false;
    m_seq.initHlmBus(HlmStep::InitForWrite);
    return true;
}

// Returns false and changes nothing when the location calculation (which logs through
// SequencerLog) gives no location. Otherwise it loads the three write parts with the index at 0,
// and stores page, sub-page and location both as the current and as the Last values.
bool WriteOperations::prepareHlmSlotWrite(int id, const SlotWords& words)
{
    SequencerLog log(m_seq);
    const auto location = hlmSlotWriteLocation(id, log);
    if (!location)
        return false;
    OperationContext& c = m_seq.context();
    m_slotIds = {id};
    m_ackedWords = 0;
    m_slotWriteSent = false;
    c.WritePart1 = words.part1;
    c.WritePart2 = words.part2;
    c.WritePart3 = words.part3;
    c.WritePartIndex = 0;
    c.WriteConfirmed = false;
    c.LastPage = c.MemPage = location->page;
    c.LastSubPage = c.MemSubPage = location->subPage;
    c.LastLoc = c.MemLoc = location->loc;
    return true;
}

// The M:BUS writes the whole record in one frame. The write step is entered at once, so an echo
// that arrives before the command goes is taken as its own. m_slotWriteSent is already true, so a
// missing reply leaves the slot in doubt.
bool WriteOperations::startMbusSlotWrite(int id, const QString& record)
{
    SequencerLog log(m_seq);
    const auto location = MbusSlotLocation(id, log);
    if (!location)
        return false;
    OperationContext& c = m_seq.context();
    m_slotIds = {id};
    c.LastLoc = c.MemLoc = *location;
    c.WritePart1 = record;
    c.WriteConfirmed = false;
    m_slotWriteSent = true;
    m_seq.log(QStringLiteral("> Data to write: ") + record);
    m_seq.advance(StepOutcome::nextEnteredAtOnce(MbusStep::Write));
    return true;
}

// Does nothing unless Update cards is running. The button is switched off at once; endUpdateRun
// makes it available again.
void WriteOperations::abortUpdateCards()
{
    if (m_running != Operation::UpdateCards)
        return;
    // The write in progress ends with its reset; no further slot is started.
    m_seq.context().AbortRequested = true;
    m_events.operationRunning(Operation::UpdateCards, false);
    m_events.operationAvailable(Operation::UpdateCards, false);
}

bool WriteOperations::updateCards()
{
    OperationContext& c = m_seq.context();
    if (!mayStart())
        return false;
    begin(Operation::UpdateCards);
    c.AbortRequested = false;
    // The slot search restarts above id 0, and the run counts as confirmed until a slot fails or
    // is skipped.
    m_lastSlotId = 0;
    m_allConfirmed = true;
    m_skipped = 0;
    m_runDone = 0;
    m_runTotal = m_events.markedSlotCount();
    m_events.operationRunning(Operation::UpdateCards, true);
    reportRunProgress();
    // On the HLM:BUS, a marked slot above the small-reader size needs the reader's slot count
    // first. The version step runs, and its reply continues the run.
    if (readerSlotsToAsk()) {
        m_seq.log(QStringLiteral("> Slots above %1 are marked: asking reader %2 for its card slots...")
                      .arg(HlmReply::SmallReaderSlots)
                      .arg(m_seq.readerSerial()));
        m_seq.initHlmBus(HlmStep::Version);
        return true;
    }
    // When no slot can be written, the run ends at once as completed.
    if (!writeNextMarked())
        finish(endUpdateRun(RunEnd::Completed));
    return true;
}

bool WriteOperations::sendParams(const QStringList& words)
{
    // Fewer than 16 words, or a sequencer that may not start, returns false before begin() touches
    // any state.
    if (words.size() < 16 || !mayStart())
        return false;
    begin(Operation::SetParameters);
    m_paramWords = words;
    OperationContext& c = m_seq.context();
    c.WritePart1 = words[0];
    c.WritePart2 = words[1];
    c.WritePart3 = words[2];
    c.WritePartIndex = 0;
    // The HLM:BUS starts with the first three words in the write parts and the parameter address
    // in the context; m_paramWords keeps every word given.
    if (m_seq.bus() == Bus::Hlm) {
        c.MemPage = PageCodeBase;
        c.MemSubPage = -1;
        c.MemLoc = ReadLocBase - WriteLocOffset;
        m_seq.initHlmBus(HlmStep::InitForWrite);
    } else {
        m_seq.log(QStringLiteral("> Preparing to write parameters..."));
        // The M:BUS joins the first 16 words into one record, replacing WritePart1, and writes it
        // at location 0.
        c.WritePart1 = words.mid(0, 16).join(QString());
        m_seq.log(QStringLiteral("> Data to write: ") + c.WritePart1);
        c.MemLoc = 0;
        m_seq.advance(StepOutcome::nextEnteredAtOnce(MbusStep::Write));
    }
    return true;
}

std::optional<CardSlot> WriteOperations::nextWritableSlot()
{
    // Walks the marked slots by increasing id, resuming after m_lastSlotId. That id advances even
    // for skipped slots, so no slot is offered twice. Each unfit slot is logged, counted as
    // skipped, reported done and unconfirmed, and passed over.
    while (const auto slot = m_events.nextMarkedSlot(m_lastSlotId)) {
        m_lastSlotId = slot->id;
        const auto refusal = slotWriteRefusal(*slot);
        if (!refusal)
            return slot;
        m_seq.log(*refusal);
        ++m_skipped;
        m_allConfirmed = false;
        slotFinished(slot->id, false);
    }
    return std::nullopt;
}

bool WriteOperations::readerSlotsToAsk()
{
    // Asks only on the HLM:BUS, only while the reader's slot count is unknown, and only when some
    // marked id exceeds SmallReaderSlots.
    return m_seq.bus() == Bus::Hlm && !m_events.readerSlots() &&
           m_events.highestMarkedSlot() > HlmReply::SmallReaderSlots;
}

bool WriteOperations::writeNextMarked()
{
    // On the M:BUS, writeMbusGroup sets up the next write and the write step is entered at once.
    // On the HLM:BUS the next slot is prepared and the bus is initialised for writing.
    if (m_seq.bus() == Bus::Mbus) {
        if (!writeMbusGroup())
            return false;
        m_seq.advance(StepOutcome::nextEnteredAtOnce(MbusStep::Write));
        return true;
    }
    if (!prepareNextHlmSlot())
        return false;
    m_seq.initHlmBus(HlmStep::InitForWrite);
    return true;
}

bool WriteOperations::prepareNextHlmSlot()
{
    // Every slot of the run uses the run's delete flag. A slot with no calculable location is
    // skipped and reported like an unfit one.
    const bool deleteRun = m_seq.context().DeleteRun;
    while (const auto slot = nextWritableSlot()) {
        m_slot = *slot;
        if (prepareHlmSlotWrite(slot->id, slotWords(*slot, deleteRun)))
            return true;
        // A slot outside the reader's memory: skipped like an unfit one.
        ++m_skipped;
        m_allConfirmed = false;
        slotFinished(slot->id, false);
    }
    return false;
}

void WriteOperations::slotFinished(int id, bool confirmed)
{
    m_events.slotDone(id, confirmed);
    ++m_runDone;
    reportRunProgress();
}

void WriteOperations::reportRunProgress()
{
    // Slots marked while the run goes on count too.
    const int total = std::max(m_runTotal, m_runDone);
    m_events.runProgress(Operation::UpdateCards, m_runDone, total);
    // On the M:BUS the run also drives the ordinary progress display.
    if (m_seq.bus() == Bus::Mbus)
        m_events.progress(Operation::UpdateCards, m_runDone, total);
}

bool WriteOperations::endUpdateRun(RunEnd how)
{
    // Returns true only when every slot was confirmed and none is still marked. Example: Aborted
    // with 3 slots left logs the aborted line, then the incomplete line for 3. Aborted with 0 left
    // logs the finished line. Stopped logs only the incomplete line.
    OperationContext& c = m_seq.context();
    c.DeleteRun = false;
    const int left = m_events.markedSlotCount();
    // A run cut short must not read as finished before it says what it left.
    if (how == RunEnd::Completed || (how == RunEnd::Aborted && left == 0))
        m_seq.log(QStringLiteral(">> Cards updating finished!"));
    else if (how == RunEnd::Aborted)
        m_seq.log(QStringLiteral(">> Cards updating aborted!"));
    if (left > 0)
        m_seq.log(incompleteRunLine(left));
    m_events.operationRunning(Operation::UpdateCards, false);
    m_events.operationAvailable(Operation::UpdateCards, true);
    m_seq.stopReplyClock();
    return m_allConfirmed && left == 0;
}

Operation WriteOperations::end()
{
    // m_running is cleared first, so a later fail() returns at once. Progress is then reset to 0
    // of 0 and the elapsed-time display stopped.
    const Operation operation = m_running;
    m_running = Operation::None;
    m_seq.endOperation();
    m_events.progress(operation, 0, 0);
    m_events.stopTimeElapsed();
    return operation;
}

void WriteOperations::finish(bool confirmed)
{
    const Operation operation = end();
    m_events.writeFinished(operation, confirmed);
}

void WriteOperations::operationStopped(const QString& cause)
{
    // A stop from outside the plan counts as a failure with the reply missing, so a write already
    // sent stays in doubt.
    fail(cause, true);
}

bool WriteOperations::slotWriteInDoubt(bool replyMissing) const
{
    // Never for parameters or when no slot is involved. If the reply is missing after a send, the
    // slot is in doubt. Otherwise, on the HLM:BUS it is in doubt once any word was acknowledged,
    // so 2 of 3 words acked and then refused is in doubt and 0 acked is not. On the M:BUS it is in
    // doubt once the echo confirmed the write.
    if (m_slotIds.isEmpty() || m_running == Operation::SetParameters)
        return false;
    // A word or frame whose reply is missing may have been taken: only a
    // refusal says that the reader kept its old values.
    if (replyMissing && m_slotWriteSent)
        return true;
    return m_seq.bus() == Bus::Hlm ? m_ackedWords > 0 : m_seq.context().WriteConfirmed;
}

QString WriteOperations::incompleteRunLine(int left)
{
    return QStringLiteral("> ERROR: Cards updating incomplete, %1 marked slots not written!").arg(left);
}

void WriteOperations::fail(const QString& cause, bool replyMissing)
{
    QString outcome = cause;
    const Operation operation = m_running;
    // With nothing running this returns at once, so a second call after end() has no effect.
    if (operation == Operation::None)
        return;
    // On the M:BUS an echoed frame is written; what is left to confirm then is the reset.
    const bool resetUnconfirmed = m_seq.bus() == Bus::Mbus && m_seq.context().WriteConfirmed;
    if (resetUnconfirmed)
        m_seq.log(QStringLiteral("> Data written, reset of the reader not confirmed!"));
    if (slotWriteInDoubt(replyMissing)) {
        for (int id : std::as_const(m_slotIds))
            m_seq.log(QStringLiteral("> Slot %1 may hold the new values: it stays marked for change!").arg(id));
        m_events.slotsInDoubt(operation, m_slotIds);
    }
    // In an Update cards run, each slot in flight is reported unconfirmed and the run ends as
    // Stopped. The outcome then becomes the count of slots still marked, when any remain.
    if (operation == Operation::UpdateCards) {
        for (int id : std::as_const(m_slotIds))
            slotFinished(id, false);
        m_slotIds.clear();
        m_allConfirmed = false;
        m_seq.log(QStringLiteral("> ERROR: Cards updating stopped!"));
        endUpdateRun(RunEnd::Stopped);
        // What the run left undone is its outcome, more than the step that stopped it.
        if (const int left = m_events.markedSlotCount(); left > 0)
            outcome = incompleteRunLine(left);
    } else if (!resetUnconfirmed) {
        m_seq.log(operation == Operation::SetParameters ? QStringLiteral("> ERROR: Parameters not written!")
                                                              : QStringLiteral("> ERROR: Card not written!"));
    }
    // end() runs before writeFailed, so listeners see no operation running when they hear of the
    // failure.
    end();
    m_events.writeFailed(operation, outcome);
}
