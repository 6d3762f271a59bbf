// The step timers of the read operations: version, card count, page and
// sub-page selects and the reading loop.
#include "link/ReadOperations.h"

#include "link/BusCodes.h"
#include "link/OperationSequencer.h"
#include "link/ReadEvents.h"

namespace {
constexpr qint64 FunctionReadLocBase = 0x8400; // byte 0 of slot 0: the function code
constexpr qint64 FunctionPageEndLoc = 0x8500;
constexpr qint64 LastParamReadLoc = 0x841C;    // eight 4-byte reads from 8400
constexpr qint64 MbusReadBytes = 0x20;         // four slots per M:BUS read
} // namespace

void ReadOperations::TGetVersionTimer()
{
    m_seq.log(QStringLiteral("> Requesting software version"));
    m_seq.runStepCommand(StepTimerId::TGetVersion);
}

void ReadOperations::TGetCardNoTimer()
{
    m_seq.log(QStringLiteral("> Requesting total card number writed"));
    m_seq.runStepCommand(StepTimerId::TGetCardNo);
}

void ReadOperations::TSelMemReadDeviceTimer()
{
    if (m_seq.bus() != Bus::Hlm) {
        m_seq.runStepCommand(StepTimerId::TSelMemReadDevice); // M:BUS: the parameter read
        return;
    }
    OperationContext& c = m_seq.context();
    switch (c.ActiveOperation) {
    case OperationButton::btnReadVEK:
        c.MemLoc = ReadLocBase;
        break;
    case OperationButton::btnReadVEKFunc:
    case OperationButton::btnGetParams:
        c.MemLoc = FunctionReadLocBase;
        break;
    default:
        break; // a write's read-back keeps its location
    }
    m_seq.log(QStringLiteral("> Selecting VEK for mem access, Page %1...").arg(c.MemPage - PageCodeBase));
    // Page 0 outside bank 0 needs its sub-page; from there on every page does.
    if (!c.SubPageSelect && c.ActiveOperation != OperationButton::btnGetParams &&
        c.MemPage == PageCodeBase)
        c.SubPageSelect = true;
    m_seq.runStepCommand(StepTimerId::TSelMemReadDevice);
}

void ReadOperations::TSelSubMemReadDeviceTimer()
{
    const OperationContext& c = m_seq.context();
    m_seq.log(QStringLiteral("> Selecting SubPage %1...").arg(c.MemSubPage - SubPageCodeBase));
    m_seq.runStepCommand(StepTimerId::TSelSubMemReadDevice);
}

void ReadOperations::TReadCardsTimer()
{
    switch (m_seq.bus()) {
    case Bus::Hlm:
        hlmReadTick();
        break;
    case Bus::Mbus:
        mbusReadTick();
        break;
    case Bus::None:
        m_seq.timer(StepTimerId::TReadCards).stop();
        break;
    }
}

qint64 ReadOperations::pageEndLoc() const
{
    return m_seq.context().ActiveOperation == OperationButton::btnReadVEKFunc ? FunctionPageEndLoc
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

void ReadOperations::hlmReadTick()
{
    StepTimer& timer = m_seq.timer(StepTimerId::TReadCards);
    if (!m_seq.runStepCommand(StepTimerId::TReadCards))
        return;
    OperationContext& c = m_seq.context();
    switch (c.ActiveOperation) {
    case OperationButton::btnGetParams:
        c.MemLoc += 4;
        if (c.MemLoc > LastParamReadLoc) {
            timer.stop();
            m_events.setButtonEnabled(OperationButton::btnGetParams, true);
        }
        break;
    case OperationButton::btnReadVEK:
    case OperationButton::btnReadVEKFunc:
        c.MemLoc += 8;
        if (c.MemPage == c.LastPage && c.MemLoc > c.LastLoc &&
            (c.MemSubPage == c.LastSubPage || c.LastSubPage == -1)) {
            timer.stop();
            m_lastSlotRequested = true;
            m_events.stopTimeElapsed();
            m_events.setButtonEnabled(OperationButton::btnReadVEK, true);
        } else if (c.MemLoc >= pageEndLoc()) {
            timer.stop();
            advancePage();
            m_seq.startStepUnlessAborted(StepTimerId::TSelMemReadDevice);
        }
        break;
    default:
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
    if (c.ActiveOperation != OperationButton::btnReadVEK) {
        timer.stop();
        return;
    }
    c.MemLoc += MbusReadBytes;
    if (c.LastLoc < c.MemLoc || c.AbortRequested) {
        timer.stop();
        m_lastSlotRequested = true;
        m_events.stopTimeElapsed();
        m_events.setButtonEnabled(OperationButton::btnReadVEK, !c.AbortRequested);
    }
}
