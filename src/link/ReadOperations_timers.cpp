// The reading loop: one request per tick, the location moved on after each,
// the select of the next page at the end of one.
#include "link/ReadOperations.h"

#include "link/BusCodes.h"
#include "link/OperationSequencer.h"
#include "link/ReadEvents.h"

namespace {
constexpr qint64 FunctionPageEndLoc = 0x8500;
constexpr qint64 LastParamReadLoc = 0x841C;    // eight 4-byte reads from 8400
constexpr qint64 MbusReadBytes = 0x20;         // four slots per M:BUS read
} // namespace

qint64 ReadOperations::pageEndLoc() const
{
    return m_seq.context().ActiveOperation == Operation::ReadFunctions ? FunctionPageEndLoc
                                                                             : PageEndLoc;
}

void ReadOperations::advancePage()
{
    OperationContext& c = m_seq.context();
    c.MemPage = c.MemPage == LastPageCode ? PageCodeBase : c.MemPage + 1;
    if (c.SubPageSelect)
        ++c.MemSubPage;
    c.MemLoc = ReadLocBase;
}

// Runs on each TReadCards tick. When runStepCommand returns false, the tick neither reads nor
// moves the context.
void ReadOperations::hlmReadTick()
{
    StepTimer& timer = m_seq.timer(StepTimerId::TReadCards);
    if (!m_seq.runStepCommand(StepTimerId::TReadCards))
        return;
    OperationContext& c = m_seq.context();
    switch (c.ActiveOperation) {
    case Operation::GetParameters:
        c.MemLoc += 4;
        // The ending is the same as for the sent-driven loop. The tick that brings MemLoc from
        // 0x841C to 0x8420 stops the timer and reports the parameters.
        if (c.MemLoc > LastParamReadLoc) {
            timer.stop();
            m_events.operationAvailable(Operation::GetParameters, true);
        }
        break;
    case Operation::ReadCards:
    case Operation::ReadFunctions:
        c.MemLoc += 8;
        // This is the last page and MemLoc is past LastLoc. A LastSubPage of -1 matches any
        // sub-page.
        if (c.MemPage == c.LastPage && c.MemLoc > c.LastLoc &&
            (c.MemSubPage == c.LastSubPage || c.LastSubPage == -1)) {
            timer.stop();
            m_lastSlotRequested = true;
            m_events.stopTimeElapsed();
            m_events.operationAvailable(Operation::ReadCards, true);
        } else if (c.MemLoc >= pageEndLoc()) {
            // The read timer stops before the page changes. The select step then takes over,
            // unless an abort was requested.
            timer.stop();
            advancePage();
            m_seq.startStepUnlessAborted(StepTimerId::TSelMemReadDevice);
        }
        break;
    default:
        // Any other operation reads once, so the first tick that sends also stops the timer.
        timer.stop(); // one read, for a write's read-back
        break;
    }
}

void ReadOperations::mbusReadTick()
{
    StepTimer& timer = m_seq.timer(StepTimerId::TReadCards);
    if (!m_seq.runStepCommand(StepTimerId::TReadCards))
        return;
    OperationContext& c = m_seq.context();
    if (c.ActiveOperation != Operation::ReadCards) {
        timer.stop();
        return;
    }
    c.MemLoc += MbusReadBytes;
    // Reading ends when MemLoc passes LastLoc, or at once on an abort. After an abort the
    // ReadCards report carries false.
    if (c.LastLoc < c.MemLoc || c.AbortRequested) {
        timer.stop();
        m_lastSlotRequested = true;
        m_events.stopTimeElapsed();
        m_events.operationAvailable(Operation::ReadCards, !c.AbortRequested);
    }
}
