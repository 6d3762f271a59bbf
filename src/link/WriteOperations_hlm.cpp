// The HLM:BUS write chain: page and sub-page select for writing, then one
// acknowledged word per command, three for a card, five groups of three for
// the parameter block; before an update run, the reader's card slots where
// they matter and are not known.
#include "link/WriteOperations.h"

#include "link/BusCodes.h"
#include "link/HexText.h"
#include "link/OperationSequencer.h"
#include "link/ReplyFields.h"
#include "link/WriteEvents.h"

namespace {
constexpr int CardWords = 3;
constexpr int ParamWordsWritten = 15; // word 15 of the block is not written on this bus
} // namespace

QString WriteOperations::joinedParts() const
{
    const OperationContext& c = m_seq.context();
    return c.WritePart1 + QLatin1Char('|') + c.WritePart2 + QLatin1Char('|') + c.WritePart3;
}

int WriteOperations::wordsToWrite() const
{
    return m_seq.context().ActiveOperation == Operation::SetParameters ? ParamWordsWritten : CardWords;
}

StepOutcome WriteOperations::pageSelected()
{
    OperationContext& c = m_seq.context();
    m_seq.log(QStringLiteral("> Response to SelMemAccess OK!"));
    m_seq.log(c.ActiveOperation == Operation::SetParameters
                  ? QStringLiteral("> Preparing to write parameters...")
                  : QStringLiteral("> Preparing to write VEK card..."));
    m_seq.log(QStringLiteral("> Data to write(params): ") + joinedParts());
    c.WritePartIndex = 0;
    c.RetryCount = 0;
    m_events.startTimeElapsed();
    m_ackedWords = 0;
    m_events.progress(c.ActiveOperation, 0, wordsToWrite());
    m_slotWriteSent = c.MemSubPage == -1;
    return StepOutcome::next(c.MemSubPage == -1 ? HlmStep::WriteWord : HlmStep::SelectWriteSubPage);
}

StepOutcome WriteOperations::subPageSelected()
{
    m_seq.context().RetryCount = 0;
    m_seq.log(QStringLiteral("> Preparing to write VEK card..."));
    m_seq.log(QStringLiteral("> Data to write: ") + joinedParts());
    m_slotWriteSent = true;
    return StepOutcome::next(HlmStep::WriteWord);
}

StepOutcome WriteOperations::wordWritten()
{
    OperationContext& c = m_seq.context();
    m_seq.log(QStringLiteral("> Response to WriteData OK!, Part: %1").arg(c.WritePartIndex));
    c.WriteConfirmed = true;
    ++c.WritePartIndex;
    c.MemLoc += 2;
    ++m_ackedWords;
    m_events.progress(c.ActiveOperation, m_ackedWords, wordsToWrite());
    if (c.WritePartIndex <= 2)
        return StepOutcome::next(HlmStep::WriteWord);
    if (c.ActiveOperation != Operation::SetParameters || m_ackedWords >= ParamWordsWritten)
        return StepOutcome::next(HlmStep::Reset);
    // The next group of three parameter words; the master card is the last.
    return startParamGroup(m_ackedWords, m_ackedWords == 12 ? QStringLiteral("master") : QStringLiteral("prot"));
}

StepOutcome WriteOperations::startParamGroup(int firstWord, const QString& label)
{
    OperationContext& c = m_seq.context();
    c.WritePartIndex = 0;
    c.WritePart1 = m_paramWords.value(firstWord);
    c.WritePart2 = m_paramWords.value(firstWord + 1);
    c.WritePart3 = m_paramWords.value(firstWord + 2);
    m_seq.log(QStringLiteral("> Data to write(%1): ").arg(label) + joinedParts());
    return StepOutcome::next(HlmStep::WriteWord);
}

StepOutcome WriteOperations::readerSlotsHeard(const QString& body)
{
    const std::optional<int> readerSlots = HlmReply::readerSlots(body);
    if (!readerSlots) {
        m_seq.log(QStringLiteral("> ") + body);
        return StepOutcome::failed();
    }
    m_seq.log(QStringLiteral("> VEK-01, card slots: %1;").arg(*readerSlots));
    m_events.readerSlotsReported(*readerSlots);
    // The bus is initialised for this reader already: the first slot's page
    // select follows, as a read's follows its version request.
    if (!m_seq.context().AbortRequested && prepareNextHlmSlot())
        return StepOutcome::next(HlmStep::SelectWritePage);
    return updateRunDone();
}
