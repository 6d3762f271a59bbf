#include "link/ReadOperations.h"

#include "link/BusCodes.h"
#include "link/OperationSequencer.h"
#include "link/ReadEvents.h"

ReadOperations::ReadOperations(OperationSequencer& sequencer, ReadEvents& events)
    : m_seq(sequencer),
      m_events(events)
{
}

bool ReadOperations::onReply(ReplyAction action, const QString& body)
{
    const bool hlm = m_seq.bus() == Bus::Hlm;
    using enum OperationButton;
    const OperationButton op = m_seq.context().ActiveOperation;
    switch (action) {
    case ReplyAction::Version:
        hlm ? hlmVersion(body) : mbusVersion(body);
        return true;
    case ReplyAction::CardCount:
        hlm ? hlmCardCount(body) : mbusCardCount(body);
        return true;
    case ReplyAction::MemoryRead:
        if (op == btnGetParams)
            hlmParameterWords(body);
        else if (op == btnReadVEKFunc)
            hlmFunctionCode(body);
        else
            hlmCardNumber(body);
        return true;
    case ReplyAction::ParamBlock:
        if (op != btnGetParams)
            return false;
        mbusParameterBlock(body);
        return true;
    case ReplyAction::CardSlots:
        if (op != btnReadVEK)
            return false;
        mbusCardSlots(body);
        return true;
    default:
        return false;
    }
}

bool ReadOperations::onTick(StepTimerId id)
{
    if (id != StepTimerId::TReadCards)
        return false;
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
    return true;
}

void ReadOperations::setCaption(OperationButton button, const QString& text)
{
    m_events.setCaption(button, text);
}

void ReadOperations::restoreCaptions()
{
    setCaption(OperationButton::btnReadVEK, ReadAllCardsCaption);
    setCaption(OperationButton::btnReadVEKFunc, ReadAllFunctionsCaption);
}

bool ReadOperations::mayStart()
{
    if (!m_seq.port().isOpen()) {
        // Checked before anything changes: captions, clocks and progress stay.
        m_seq.log(QStringLiteral("> [ERROR] Port %1 is not open, the operation is not started!")
                      .arg(m_seq.port().portName()));
        return false;
    }
    return m_seq.mayStartOperation();
}

void ReadOperations::begin(OperationButton button)
{
    m_running = button;
    m_seq.context().ActiveOperation = button;
    m_seq.beginOperation(*this, this);
}

bool ReadOperations::abortIfRunning(OperationButton button)
{
    if (m_running != button)
        return false;
    m_seq.requestAbort(); // AbortRequested, and the reading loop stops
    const QString aborted = QStringLiteral(">> Card reading aborted!");
    m_seq.log(aborted);
    fail(aborted);
    return true;
}

void ReadOperations::beginSlotRead(OperationButton button)
{
    begin(button);
    OperationContext& c = m_seq.context();
    c.AbortRequested = false;
    setCaption(button, AbortCaption);
    c.RetryCount = 0;
    m_events.startTimeElapsed();
    c.ReceivedList.clear();
    c.LastCardID = 0;
    m_lastSlotRequested = false;
}

bool ReadOperations::readAllCards()
{
    if (abortIfRunning(OperationButton::btnReadVEK))
        return false;
    if (!mayStart())
        return false;
    const Bus bus = m_seq.bus();
    if (bus == Bus::None)
        return false;
    beginSlotRead(OperationButton::btnReadVEK);
    OperationContext& c = m_seq.context();
    if (bus == Bus::Hlm) {
        c.MemPage = PageCodeBase + 1;
        c.MemSubPage = SubPageCodeBase;
        c.SubPageSelect = false;
        c.OperationStep = HlmStep::Version;
        m_seq.InitHLMBUS();
    } else {
        c.ReceivedFuncList.clear();
        c.MemLoc = MbusCardBase;
        c.OperationStep = MbusStep::Version;
        m_seq.startStep(StepTimerId::TGetVersion);
    }
    return true;
}

bool ReadOperations::readAllFunctions()
{
    if (abortIfRunning(OperationButton::btnReadVEKFunc))
        return false;
    // The M:BUS readers are not asked for their functions alone.
    if (!mayStart() || m_seq.bus() != Bus::Hlm)
        return false;
    beginSlotRead(OperationButton::btnReadVEKFunc);
    OperationContext& c = m_seq.context();
    c.MemPage = PageCodeBase + 1;
    c.MemSubPage = SubPageCodeBase;
    c.SubPageSelect = false;
    c.OperationStep = HlmStep::Version;
    m_seq.InitHLMBUS();
    return true;
}

bool ReadOperations::getParameters()
{
    if (!mayStart())
        return false;
    const Bus bus = m_seq.bus();
    if (bus == Bus::None)
        return false;
    begin(OperationButton::btnGetParams);
    OperationContext& c = m_seq.context();
    m_events.setButtonEnabled(OperationButton::btnGetParams, false);
    // A read aborted before must not keep this operation from its reads.
    c.AbortRequested = false;
    if (bus == Bus::Hlm) {
        c.MemPage = PageCodeBase;
        c.SubPageSelect = false;
        m_events.setProgressMax(8); // eight 4-byte reads
        c.ReceivedList.clear();
        c.OperationStep = HlmStep::Version;
        c.AwaitingAck = true;
        m_seq.InitHLMBUS();
    } else {
        m_seq.log(QStringLiteral("> Preparing to get parameters..."));
        m_seq.startStep(StepTimerId::TGetVersion);
    }
    return true;
}

void ReadOperations::finish(OperationButton operation)
{
    m_running = OperationButton::None;
    m_seq.endOperation();
    m_seq.context().OperationStep = StepFinished;
    m_events.readFinished(operation);
}

void ReadOperations::operationStopped(const QString& cause)
{
    fail(cause);
}

void ReadOperations::fail(const QString& cause)
{
    const OperationButton operation = m_running;
    if (operation == OperationButton::None)
        return;
    m_running = OperationButton::None;
    m_seq.endOperation();
    OperationContext& c = m_seq.context();
    c.OperationStep = StepFinished;
    c.AwaitingAck = false;
    if (operation == OperationButton::btnGetParams) {
        m_seq.log(QStringLiteral("> ERROR: Parameters not read!"));
        m_events.setButtonEnabled(OperationButton::btnGetParams, true);
    } else {
        // Before the reader has reported its count there is no "of".
        m_seq.log(c.LastCardID > 0 ? QStringLiteral("> ERROR: Card reading stopped, %1 of %2 slots read!")
                                         .arg(c.ReceivedList.size())
                                         .arg(c.LastCardID)
                                   : QStringLiteral("> ERROR: Card reading stopped, %1 slots read!")
                                         .arg(c.ReceivedList.size()));
        m_events.setButtonEnabled(OperationButton::btnReadVEK, true);
        m_events.disableSaveReadCards();
    }
    restoreCaptions();
    m_events.stopTimeElapsed();
    m_events.resetProgress();
    m_events.readFailed(operation, cause);
}
