// The replies of the reading loop: parameter words, function codes and card
// numbers on the HLM:BUS, four slots at a time and the parameter block on the M:BUS.
#include "link/ReadOperations.h"

#include "link/BusCodes.h"
#include "link/MemoryMap.h"
#include "link/HexText.h"
#include "link/OperationSequencer.h"
#include "link/ParamBlock.h"
#include "link/ReadEvents.h"
#include "link/ReplyFields.h"

namespace {
// A function code of FF is stored as an empty entry, the same as a slot without a function.
const QString NoFunction = QStringLiteral("FF");
// Upper bound for the count that an old reader's empty slots can grow to, matching the 1 to 2000
// asked of the operator.
constexpr int MaxAskedSlots = 2000;
} // namespace

StepOutcome ReadOperations::hlmParameterWords(const QString& body)
{
    OperationContext& c = m_seq.context();
    // Every reply is kept whole, and only the first eight go to the decoder once eight have
    // arrived.
    c.ReceivedList << body;
    reportProgress();
    m_seq.log(QStringLiteral("> Received parameters(%1): ").arg(c.ReceivedList.size()) + body);
    if (c.ReceivedList.size() < HlmParamReads)
        return StepOutcome::stay();
    if (const auto words = paramWordsFromHlmEntries(c.ReceivedList.mid(0, HlmParamReads)))
        m_events.parametersRead(*words);
    progressEnded(Operation::GetParameters);
    finish(Operation::GetParameters);
    return StepOutcome::ended();
}

StepOutcome ReadOperations::mbusParameterBlock(const QString& body)
{
    m_events.progress(Operation::GetParameters, 1, 1); // the block comes in one reply
    const auto block = MbusReply::paramBlock(body);
    if (!block)
        return StepOutcome::failed();
    m_seq.log(QStringLiteral("> Received parameters: ") + *block);
    if (const auto words = paramWordsFromMbusBlock(*block))
        m_events.parametersRead(*words);
    progressEnded(Operation::GetParameters);
    finish(Operation::GetParameters);
    m_events.operationAvailable(Operation::GetParameters, true);
    return StepOutcome::ended();
}

StepOutcome ReadOperations::hlmFunctionCode(const QString& body)
{
    OperationContext& c = m_seq.context();
    // After an abort, replies that still arrive are dropped without being counted.
    if (c.AbortRequested)
        return StepOutcome::stay();
    QString code = HlmReply::functionCode(body);
    if (code == NoFunction)
        code.clear();
    c.ReceivedList << code;
    reportProgress();
    m_seq.log(QStringLiteral("> Received function for Card(%1): ").arg(c.ReceivedList.size()) + code);
    // The read is complete when the list reaches the reported count: with LastCardID 3, the third
    // reply sends all three codes on.
    if (c.ReceivedList.size() < c.LastCardID)
        return StepOutcome::stay();
    m_events.functionsRead(c.ReceivedList);
    m_seq.log(QStringLiteral("All card function received!"));
    m_events.operationRunning(Operation::ReadFunctions, false);
    progressEnded(Operation::ReadFunctions);
    finish(Operation::ReadFunctions);
    return StepOutcome::ended();
}

StepOutcome ReadOperations::hlmCardNumber(const QString& body)
{
    if (!HlmReply::isCardNumberRead(body)) {
        m_seq.log(QStringLiteral("> Received other protocol: ") + body);
        return StepOutcome::stay();
    }
    auto number = HlmReply::cardNumber(body);
    if (!number)
        return StepOutcome::stay();
    StepOutcome outcome = StepOutcome::stay();
    // The empty-slot number is stored as an empty entry, and on an old reader it also lengthens
    // the read by one slot.
    if (*number == HlmReply::EmptySlotNumber) {
        number->clear();
        outcome = growForEmptySlot();
    }
    OperationContext& c = m_seq.context();
    // The outcome of growForEmptySlot is returned even when the entry is dropped or the read is
    // not yet complete, so a loop restart is not lost.
    if (c.AbortRequested)
        return outcome;
    c.ReceivedList << *number;
    reportProgress();
    m_seq.log(QStringLiteral("> Received CardID(%1): ").arg(c.ReceivedList.size()) + *number);
    if (c.ReceivedList.size() < c.LastCardID)
        return outcome;
    cardNumbersComplete(false);
    return StepOutcome::ended();
}

StepOutcome ReadOperations::growForEmptySlot()
{
    OperationContext& c = m_seq.context();
    if (c.ReaderVersion >= HlmReply::FirstVersionWithCardCount || c.LastCardID >= MaxAskedSlots)
        return StepOutcome::stay();
    ++c.LastCardID;
    reportProgress();
    // For example, LastCardID 50 and an empty slot make it 51, and the page, sub-page and location
    // of slot 51 become the loop's stopping point. If calcCardLocation gives nothing, the old end
    // stays.
    if (const auto loc = calcCardLocation(c.LastCardID, nullptr)) {
        c.LastPage = loc->page;
        c.LastSubPage = loc->subPage;
        c.LastLoc = loc->loc;
    }
    if (!m_lastSlotRequested || c.AbortRequested)
        return StepOutcome::stay();
    // The loop had already stopped after the old last slot: without this the
    // slot added here would never be asked for and the read would not end.
    m_lastSlotRequested = false;
    // A MemLoc already at the page's end means the next slot lies on the following page, which
    // must be selected first.
    if (c.MemLoc >= pageEndLoc()) {
        advancePage();
        return StepOutcome::next(HlmStep::SelectPage);
    }
    return StepOutcome::next(HlmStep::ReadMemory);
}

StepOutcome ReadOperations::mbusCardSlots(const QString& body)
{
    OperationContext& c = m_seq.context();
    const auto slotTexts = MbusReply::cardSlots(body);
    if (!slotTexts || c.AbortRequested)
        return StepOutcome::stay();
    for (const QString& slot : *slotTexts) {
        // Characters 6 to 11 of a slot are the card number in hex, turned into decimal, and text
        // that does not convert gives an empty entry. The first two characters are the function
        // code.
        QString number = hexToDecText(slot.mid(6, 6)).value_or(QString());
        if (number == HlmReply::EmptySlotNumber)
            number.clear();
        QString code = slot.left(2);
        if (code == NoFunction)
            code.clear();
        c.ReceivedList << number;
        // Both lists grow in step, so entry n of each belongs to slot n + 1.
        c.ReceivedFuncList << code;
        reportProgress();
        const int n = int(c.ReceivedList.size());
        m_seq.log(QStringLiteral("> Received CardID(%1): ").arg(n) + number);
        m_seq.log(QStringLiteral("> Received function for Card(%1): ").arg(n) + code);
    }
    // The count is checked only after the whole reply is taken in, so every slot of the last reply
    // is appended.
    if (c.ReceivedList.size() < c.LastCardID)
        return StepOutcome::stay();
    cardNumbersComplete(true);
    return StepOutcome::ended();
}

void ReadOperations::cardNumbersComplete(bool withFunctions)
{
    // The numbers go out before readCardsKept, so the owner already has them when told it may
    // save.
    m_events.cardNumbersRead(m_seq.context().ReceivedList);
    m_seq.log(QStringLiteral("Card writed in read column!"));
    m_events.readCardsKept(withFunctions);
    m_events.operationRunning(Operation::ReadCards, false);
    progressEnded(Operation::ReadCards);
    finish(Operation::ReadCards);
}
