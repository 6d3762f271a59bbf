// The reading loop: one request per interval, the location moved on after
// each, the select of the next page at the end of one.
#include "link/ReadOperations.h"

#include "link/BusCodes.h"
#include "link/OperationSequencer.h"
#include "link/ReadEvents.h"

namespace {
constexpr qint64 FunctionPageEndLoc = 0x8500;
constexpr qint64 LastParamReadLoc = 0x841C;    // eight 4-byte reads from 8400
constexpr qint64 MbusReadBytes = 0x20;         // four slots per M:BUS read
} // namespace

// Function reads end their page at FunctionPageEndLoc and every other operation at PageEndLoc, so
// the page-end test in hlmReadSent depends on ActiveOperation.
qint64 ReadOperations::pageEndLoc() const
{
    return m_seq.context().ActiveOperation == Operation::ReadFunctions ? FunctionPageEndLoc
                                                                             : PageEndLoc;
}

// Moves the context to the start of the next page. After LastPageCode the page code wraps to
// PageCodeBase, the sub-page counts up only when SubPageSelect is set, and MemLoc restarts at
// ReadLocBase.
void ReadOperations::advancePage()
{
    OperationContext& c = m_seq.context();
    c.MemPage = c.MemPage == LastPageCode ? PageCodeBase : c.MemPage + 1;
    if (c.SubPageSelect)
        ++c.MemSubPage;
    c.MemLoc = ReadLocBase;
}

StepOutcome ReadOperations::hlmReadSent()
{
    OperationContext& c = m_seq.context();
    switch (c.ActiveOperation) {
    case Operation::GetParameters:
        // From 0x8400 the eighth read is at 0x841C. It leaves MemLoc at 0x8420, past
        // LastParamReadLoc, so the parameters are reported.
        c.MemLoc += 4;
        if (c.MemLoc <= LastParamReadLoc)
            return StepOutcome::stay();
        m_events.operationAvailable(Operation::GetParameters, true);
        return StepOutcome::lastSent();
    case Operation::ReadCards:
    case Operation::ReadFunctions:
        c.MemLoc += 8;
        // The last read is the one that moves MemLoc past LastLoc on the last page. A LastSubPage
        // of -1 means the sub-page is not compared.
        if (c.MemPage == c.LastPage && c.MemLoc > c.LastLoc &&
            (c.MemSubPage == c.LastSubPage || c.LastSubPage == -1)) {
            m_lastSlotRequested = true;
            m_events.stopTimeElapsed();
            m_events.operationAvailable(Operation::ReadCards, true);
            return StepOutcome::lastSent();
        }
        // This is tested after the last-slot check, so a last slot at a page end finishes the read
        // without selecting another page.
        if (c.MemLoc >= pageEndLoc()) {
            advancePage();
            return StepOutcome::next(HlmStep::SelectPage);
        }
        return StepOutcome::stay();
    default:
        return StepOutcome::lastSent(); // one read, for a write's read-back
    }
}

StepOutcome ReadOperations::mbusReadSent()
{
    OperationContext& c = m_seq.context();
    if (c.ActiveOperation != Operation::ReadCards)
        return StepOutcome::lastSent();
    c.MemLoc += MbusReadBytes;
    // With MemLoc at 0x20 and LastLoc at 0x40 the next read still goes out; at 0x60, or on an
    // abort, reading stops.
    if (c.LastLoc >= c.MemLoc && !c.AbortRequested)
        return StepOutcome::stay();
    m_lastSlotRequested = true;
    m_events.stopTimeElapsed();
    m_events.operationAvailable(Operation::ReadCards, !c.AbortRequested);
    return StepOutcome::lastSent();
}
