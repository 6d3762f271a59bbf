/*
 * Starts the three reads and ends each one as finished or failed, and routes every reply the
 * sequencer hands to this plan to the handler for the bus and the active operation. A start runs
 * mayStart, then begin, then the first step for the bus. finish and fail both clear m_running
 * before the sequencer's operation ends. The OperationContext kept by the sequencer holds the
 * state shared with the reply handlers.
 */
#include "link/ReadOperations.h"

#include "link/BusCodes.h"
#include "link/OperationSequencer.h"
#include "link/ReadEvents.h"

ReadOperations::ReadOperations(OperationSequencer& sequencer, ReadEvents& events)
    : m_seq(sequencer),
      m_events(events)
{
}

std::optional<StepOutcome> ReadOperations::onReply(ReplyAction action, const QString& body)
{
    // The bus is read again for every reply. MemoryRead, ParamBlock and CardSlots do not test it;
    // they choose by the operation stored in the context.
    const bool hlm = m_seq.bus() == Bus::Hlm;
    using enum Operation;
    const Operation op = m_seq.context().ActiveOperation;
    switch (action) {
    case ReplyAction::Version:
        return hlm ? hlmVersion(body) : mbusVersion(body);
    case ReplyAction::CardCount:
        return hlm ? hlmCardCount(body) : mbusCardCount(body);
    // A memory read serves all three HLM:BUS operations, and anything that is neither
    // GetParameters nor ReadFunctions is taken as a card number.
    case ReplyAction::MemoryRead:
        if (op == GetParameters)
            return hlmParameterWords(body);
        if (op == ReadFunctions)
            return hlmFunctionCode(body);
        return hlmCardNumber(body);
    case ReplyAction::ParamBlock:
        if (op != GetParameters)
            return std::nullopt;
        return mbusParameterBlock(body);
    case ReplyAction::CardSlots:
        if (op != ReadCards)
            return std::nullopt;
        return mbusCardSlots(body);
    case ReplyAction::ReadSent:
        return hlm ? hlmReadSent() : mbusReadSent();
    default:
        return std::nullopt;
    }
}

void ReadOperations::readsStopped()
{
    m_events.operationRunning(Operation::ReadCards, false);
    m_events.operationRunning(Operation::ReadFunctions, false);
}

bool ReadOperations::mayStart()
{
    if (!m_seq.port().isOpen()) {
        // Checked before anything changes: what the window shows stays.
        m_seq.log(QStringLiteral("> [ERROR] Port %1 is not open, the operation is not started!")
                      .arg(m_seq.port().portName()));
        return false;
    }
    return m_seq.mayStartOperation();
}

void ReadOperations::begin(Operation operation)
{
    m_running = operation;
    m_seq.context().ActiveOperation = operation;
    // Hands itself to the sequencer twice: as the step plan that receives the replies and as the
    // observer that is told when the operation stops.
    m_seq.beginOperation(*this, this);
}

bool ReadOperations::abortIfRunning(Operation operation)
{
    // A second press while the same read runs aborts it. A different read that is running is not
    // touched here.
    if (m_running != operation)
        return false;
    m_seq.requestAbort(); // AbortRequested, and the reading loop stops
    const QString aborted = QStringLiteral(">> Card reading aborted!");
    m_seq.log(aborted);
    fail(aborted);
    return true;
}

void ReadOperations::beginSlotRead(Operation operation)
{
    begin(operation);
    OperationContext& c = m_seq.context();
    // Clears an abort left over from an earlier read; the reply handlers drop replies while it is
    // set.
    c.AbortRequested = false;
    m_events.operationRunning(operation, true);
    c.RetryCount = 0;
    m_events.startTimeElapsed();
    c.ReceivedList.clear();
    // LastCardID stays 0 until the count reply arrives, and the failure log uses 0 to leave out
    // the total.
    c.LastCardID = 0;
    m_lastSlotRequested = false;
    m_events.runProgress(operation, 0, 0);
}

bool ReadOperations::readAllCards()
{
    // The abort check comes before mayStart, so a running read can be aborted even when a new one
    // could not be started.
    if (abortIfRunning(Operation::ReadCards))
        return false;
    if (!mayStart())
        return false;
    const Bus bus = m_seq.bus();
    if (bus == Bus::None)
        return false;
    beginSlotRead(Operation::ReadCards);
    OperationContext& c = m_seq.context();
    if (bus == Bus::Hlm) {
        // Card numbers start one page above the parameter page that getParameters selects.
        c.MemPage = PageCodeBase + 1;
        c.MemSubPage = SubPageCodeBase;
        c.SubPageSelect = false;
        m_seq.initHlmBus(HlmStep::Version);
    } else {
        // The M:BUS read collects function codes in the same pass as the card numbers, so both
        // lists are emptied.
        c.ReceivedFuncList.clear();
        c.MemLoc = MbusCardBase;
        m_seq.advance(StepOutcome::nextEnteredAtOnce(MbusStep::Version));
    }
    return true;
}

bool ReadOperations::readAllFunctions()
{
    if (abortIfRunning(Operation::ReadFunctions))
        return false;
    // The M:BUS readers are not asked for their functions alone.
    if (!mayStart() || m_seq.bus() != Bus::Hlm)
        return false;
    beginSlotRead(Operation::ReadFunctions);
    OperationContext& c = m_seq.context();
    c.MemPage = PageCodeBase + 1;
    c.MemSubPage = SubPageCodeBase;
    c.SubPageSelect = false;
    m_seq.initHlmBus(HlmStep::Version);
    return true;
}

bool ReadOperations::getParameters()
{
    if (!mayStart())
        return false;
    const Bus bus = m_seq.bus();
    if (bus == Bus::None)
        return false;
    begin(Operation::GetParameters);
    OperationContext& c = m_seq.context();
    // The Get parameters button is turned off here; fail turns it back on.
    m_events.operationAvailable(Operation::GetParameters, false);
    // A read aborted before must not keep this operation from its reads.
    c.AbortRequested = false;
    if (bus == Bus::Hlm) {
        c.MemPage = PageCodeBase;
        c.SubPageSelect = false;
        m_events.progress(Operation::GetParameters, 0, HlmParamReads);
        c.ReceivedList.clear();
        m_seq.initHlmBus(HlmStep::Version);
    } else {
        m_seq.log(QStringLiteral("> Preparing to get parameters..."));
        m_seq.advance(StepOutcome::next(MbusStep::Version));
    }
    return true;
}

void ReadOperations::finish(Operation operation)
{
    // Cleared before endOperation, so fail ignores any stop report for this read that arrives
    // later.
    m_running = Operation::None;
    m_seq.endOperation();
    m_events.readFinished(operation);
}

void ReadOperations::operationStopped(const QString& cause)
{
    fail(cause);
}

void ReadOperations::fail(const QString& cause)
{
    const Operation operation = m_running;
    // A read that has already finished or failed is not failed again.
    if (operation == Operation::None)
        return;
    m_running = Operation::None;
    m_seq.endOperation();
    const OperationContext& c = m_seq.context();
    if (operation == Operation::GetParameters) {
        m_seq.log(QStringLiteral("> ERROR: Parameters not read!"));
        m_events.operationAvailable(Operation::GetParameters, true);
    } else {
        // Before the reader has reported its count there is no "of".
        m_seq.log(c.LastCardID > 0 ? QStringLiteral("> ERROR: Card reading stopped, %1 of %2 slots read!")
                                         .arg(c.ReceivedList.size())
                                         .arg(c.LastCardID)
                                   : QStringLiteral("> ERROR: Card reading stopped, %1 slots read!")
                                         .arg(c.ReceivedList.size()));
        // A functions read fails through this branch too, so it re-enables ReadCards and drops
        // what was read. For example, with LastCardID 120 and 37 entries, the log says "37 of 120
        // slots read".
        m_events.operationAvailable(Operation::ReadCards, true);
        m_events.readCardsDropped();
    }
    readsStopped();
    m_events.stopTimeElapsed();
    progressEnded(operation);
    m_events.readFailed(operation, cause);
}

void ReadOperations::reportProgress()
{
    const OperationContext& c = m_seq.context();
    const int done = int(c.ReceivedList.size());
    // Parameter reads count against the fixed eight. Slot reads count against LastCardID, which
    // empty slots on an old reader can raise during the read.
    if (m_running == Operation::GetParameters) {
        m_events.progress(m_running, done, HlmParamReads);
        return;
    }
    m_events.progress(m_running, done, c.LastCardID);
    m_events.runProgress(m_running, done, c.LastCardID);
}

void ReadOperations::progressEnded(Operation operation)
{
    m_events.progress(operation, 0, 0);
}
