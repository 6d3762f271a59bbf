#include "link/ReadOperations.h"

#include "link/BusCodes.h"
#include "link/OperationSequencer.h"
#include "link/ReadEvents.h"
#include "link/ReplyDispatcher.h"

ReadOperations::ReadOperations(OperationSequencer& sequencer, ReadEvents& events)
    : m_seq(sequencer),
      m_events(events),
      m_readCardsCaption(ReadAllCardsCaption),
      m_readFunctionsCaption(ReadAllFunctionsCaption)
{
    m_seq.setTimerHandler(StepTimerId::TGetVersion, [this] { TGetVersionTimer(); });
    m_seq.setTimerHandler(StepTimerId::TGetCardNo, [this] { TGetCardNoTimer(); });
    m_seq.setTimerHandler(StepTimerId::TSelMemReadDevice, [this] { TSelMemReadDeviceTimer(); });
    m_seq.setTimerHandler(StepTimerId::TSelSubMemReadDevice, [this] { TSelSubMemReadDeviceTimer(); });
    m_seq.setTimerHandler(StepTimerId::TReadCards, [this] { TReadCardsTimer(); });

    using enum OperationButton;
    ReplyDispatcher& d = m_seq.dispatcher();
    for (const OperationButton op : {btnReadVEK, btnReadVEKFunc, btnGetParams}) {
        d.setDataHandler(Bus::Hlm, 2, [this](const QString& b) { hlmVersion(b); }, op);
        d.setDataHandler(Bus::Hlm, 3, [this](const QString& b) { hlmCardCount(b); }, op);
        d.setDataHandler(Bus::Mbus, 3, [this](const QString& b) { mbusVersion(b); }, op);
        d.setDataHandler(Bus::Mbus, 4, [this](const QString& b) { mbusCardCount(b); }, op);
    }
    d.setDataHandler(Bus::Hlm, 5, [this](const QString& b) { hlmParameterWords(b); }, btnGetParams);
    d.setDataHandler(Bus::Hlm, 5, [this](const QString& b) { hlmFunctionCode(b); }, btnReadVEKFunc);
    d.setDataHandler(Bus::Hlm, 5, [this](const QString& b) { hlmCardNumber(b); }, btnReadVEK);
    d.setDataHandler(Bus::Mbus, 2, [this](const QString& b) { mbusParameterBlock(b); }, btnGetParams);
    d.setDataHandler(Bus::Mbus, 5, [this](const QString& b) { mbusCardSlots(b); }, btnReadVEK);
}

void ReadOperations::setCaption(OperationButton button, QString& caption, const QString& text)
{
    caption = text;
    m_events.setCaption(button, text);
}

void ReadOperations::restoreCaptions()
{
    setCaption(OperationButton::btnReadVEK, m_readCardsCaption, ReadAllCardsCaption);
    setCaption(OperationButton::btnReadVEKFunc, m_readFunctionsCaption, ReadAllFunctionsCaption);
}

bool ReadOperations::abortIfRunning(OperationButton button, QString& caption,
                                    const QString& idleCaption)
{
    if (caption != AbortCaption)
        return false;
    m_seq.context().ActiveOperation = button;
    m_seq.requestAbort(); // AbortRequested, and the reading loop stops
    setCaption(button, caption, idleCaption);
    m_events.stopTimeElapsed();
    m_events.resetProgress();
    return true;
}

void ReadOperations::beginSlotRead(OperationButton button, QString& caption)
{
    OperationContext& c = m_seq.context();
    c.ActiveOperation = button;
    c.AbortRequested = false;
    setCaption(button, caption, AbortCaption);
    c.RetryCount = 0;
    m_events.startTimeElapsed();
    c.ReceivedList.clear();
    m_lastSlotRequested = false;
}

bool ReadOperations::btnReadVEKClick()
{
    if (abortIfRunning(OperationButton::btnReadVEK, m_readCardsCaption, ReadAllCardsCaption))
        return false;
    const Bus bus = m_seq.bus();
    if (bus == Bus::None || !m_seq.mayStartOperation())
        return false;
    beginSlotRead(OperationButton::btnReadVEK, m_readCardsCaption);
    OperationContext& c = m_seq.context();
    if (bus == Bus::Hlm) {
        c.MemPage = PageCodeBase + 1;
        c.MemSubPage = SubPageCodeBase;
        c.SubPageSelect = false;
        c.OperationStep = 2;
        m_seq.InitHLMBUS();
    } else {
        c.ReceivedFuncList.clear();
        c.MemLoc = MbusCardBase;
        c.OperationStep = 3;
        m_seq.timer(StepTimerId::TGetVersion).start();
    }
    return true;
}

bool ReadOperations::btnReadVEKFuncClick()
{
    if (abortIfRunning(OperationButton::btnReadVEKFunc, m_readFunctionsCaption,
                       ReadAllFunctionsCaption))
        return false;
    // The M:BUS readers are not asked for their functions alone.
    if (m_seq.bus() != Bus::Hlm || !m_seq.mayStartOperation())
        return false;
    beginSlotRead(OperationButton::btnReadVEKFunc, m_readFunctionsCaption);
    OperationContext& c = m_seq.context();
    c.MemPage = PageCodeBase + 1;
    c.MemSubPage = SubPageCodeBase;
    c.SubPageSelect = false;
    c.OperationStep = 2;
    m_seq.InitHLMBUS();
    return true;
}

bool ReadOperations::btnGetParamsClick()
{
    const Bus bus = m_seq.bus();
    if (bus == Bus::None || !m_seq.mayStartOperation())
        return false;
    OperationContext& c = m_seq.context();
    c.ActiveOperation = OperationButton::btnGetParams;
    m_events.setButtonEnabled(OperationButton::btnGetParams, false);
    // A read aborted before must not keep this operation from its reads.
    c.AbortRequested = false;
    if (bus == Bus::Hlm) {
        c.MemPage = PageCodeBase;
        c.SubPageSelect = false;
        m_events.setProgressMax(8); // eight 4-byte reads
        c.ReceivedList.clear();
        c.OperationStep = 2;
        c.AwaitingAck = true;
        m_seq.InitHLMBUS();
    } else {
        m_seq.log(QStringLiteral("> Preparing to get parameters..."));
        m_seq.timer(StepTimerId::TGetVersion).start();
    }
    return true;
}

void ReadOperations::finish(OperationButton operation)
{
    m_seq.context().OperationStep = StepFinished;
    m_events.readFinished(operation);
}
