// The replies to the version request and to the used-slot count.
#include "link/ReadOperations.h"

#include "link/MemoryMap.h"
#include "link/HexText.h"
#include "link/OperationSequencer.h"
#include "link/ReadEvents.h"
#include "link/ReplyFields.h"
#include "link/SequencerLog.h"

namespace {
// This is the highest used-slot count accepted; takeCardCount clamps any larger count to one above
// it.
constexpr qint64 MaxSlots = 4000;

} // namespace

StepOutcome ReadOperations::hlmVersion(const QString& body)
{
    OperationContext& c = m_seq.context();
    // A body that is not a version reply fails the step. A plain "1", the OK acknowledgement body,
    // gets its own message, and anything else is logged as it came.
    if (!HlmReply::isVersion(body)) {
        m_seq.log(body == QLatin1String("1") ? QStringLiteral("> VEK-01, unable to get software version;")
                                             : QStringLiteral("> ") + body);
        return StepOutcome::failed();
    }
    const auto version = HlmReply::versionNumber(body);
    if (!version)
        return StepOutcome::failed();
    c.ReaderVersion = int(*version);
    m_seq.log(QStringLiteral("> VEK-01, software version: V.") + versionText(*version) + QStringLiteral(";"));
    // isVersion already proved that readerSlots has a value for this body, so the dereference
    // holds.
    const int readerSlots = *HlmReply::readerSlots(body); // a version reply tells it
    const bool largeReader = readerSlots == HlmReply::LargeReaderSlots;
    m_events.readerSlotsReported(readerSlots);
    if (largeReader)
        m_events.checkAndAppendTable();

    // A parameter read stores the version and goes straight to the page select. Card reads first
    // need to know their last slot.
    if (c.ActiveOperation == Operation::GetParameters) {
        m_events.saveVersionToTable(c.ReaderVersion);
        return StepOutcome::next(HlmStep::SelectPage);
    }
    // Large readers, and readers from FirstVersionWithCardCount on, report their used-slot count.
    // Older small readers get it from the user instead.
    if (largeReader || *version >= HlmReply::FirstVersionWithCardCount)
        return StepOutcome::next(HlmStep::CardCount);
    return askLastCardNo();
}

// Cancel fails the step. When calcCardLocation gives no location, LastPage, LastSubPage and
// LastLoc keep their earlier values, but the select step still follows.
StepOutcome ReadOperations::askLastCardNo()
{
    const std::optional<int> answer = m_events.askLastCardNo();
    if (!answer)
        return StepOutcome::failed(); // Cancel
    OperationContext& c = m_seq.context();
    c.LastCardID = *answer;
    reportProgress();
    SequencerLog log(m_seq);
    if (const auto loc = calcCardLocation(c.LastCardID, &log)) {
        c.LastPage = loc->page;
        c.LastSubPage = loc->subPage;
        c.LastLoc = loc->loc;
    }
    return StepOutcome::next(HlmStep::SelectPage);
}

StepOutcome ReadOperations::mbusVersion(const QString& body)
{
    OperationContext& c = m_seq.context();
    const auto version = MbusReply::versionNumber(body);
    const auto shown = MbusReply::versionDisplay(body);
    if (!version || !shown)
        return StepOutcome::failed();
    c.ReaderVersion = int(*version);
    m_seq.log(QStringLiteral("> VEK-M, software version: V.") + *shown + QStringLiteral(";"));
    m_events.checkAndAppendTable(); // grows a table of exactly 2000 rows
    if (c.ActiveOperation == Operation::GetParameters) {
        m_events.saveVersionToTable(c.ReaderVersion);
        return StepOutcome::next(MbusStep::ReadParams);
    }
    return StepOutcome::next(MbusStep::CardCount);
}

// Counts up to MaxSlots pass. Anything larger, held in LastCardID as 4001, is logged and refused.
bool ReadOperations::acceptCardCount(qint64 count)
{
    if (count <= MaxSlots)
        return true;
    // Reading towards a slot that does not exist would never end.
    m_seq.log(QStringLiteral("> ERROR: Last card ID out of range (1-4000)!"));
    return false;
}

// Ends a card read with no used slots. It logs, marks the read cards as not kept, stops the reads
// and the elapsed time, then ends progress and finishes the operation.
void ReadOperations::nothingToRead()
{
    m_seq.log(QStringLiteral("> Card reading finished!"));
    m_events.readCardsKept(false);
    readsStopped();
    m_events.stopTimeElapsed();
    const Operation operation = m_seq.context().ActiveOperation;
    progressEnded(operation);
    finish(operation);
}

// Returns a final outcome when the step ends here, and nullopt when reading goes on. A count of 0
// ends through nothingToRead. A count of 5000 stores 4001, logs 5000 and fails. A missing count
// fails without touching the context.
std::optional<StepOutcome> ReadOperations::takeCardCount(std::optional<qint64> count, const QString& model)
{
    if (!count)
        return StepOutcome::failed();
    OperationContext& c = m_seq.context();
    c.LastCardID = int(qBound<qint64>(-1, *count, MaxSlots + 1));
    m_seq.log(QStringLiteral("> %1, last card ID: %2;").arg(model).arg(*count));
    if (*count < 1) {
        nothingToRead();
        return StepOutcome::ended();
    }
    if (!acceptCardCount(*count))
        return StepOutcome::failed();
    reportProgress();
    return std::nullopt;
}

StepOutcome ReadOperations::hlmCardCount(const QString& body)
{
    if (const auto end = takeCardCount(HlmReply::cardCount(body), QStringLiteral("VEK-01")))
        return *end;
    OperationContext& c = m_seq.context();
    SequencerLog log(m_seq);
    if (const auto loc = calcCardLocation(c.LastCardID, &log)) {
        c.LastPage = loc->page;
        c.LastSubPage = loc->subPage;
        c.LastLoc = loc->loc;
    }
    // The HLM:BUS read starts from the page select, with the last page, sub-page and location set
    // just above.
    return StepOutcome::nextEnteredAtOnce(HlmStep::SelectPage, true);
}

StepOutcome ReadOperations::mbusCardCount(const QString& body)
{
    if (const auto end = takeCardCount(MbusReply::cardCount(body), QStringLiteral("VEK-M")))
        return *end;
    OperationContext& c = m_seq.context();
    SequencerLog log(m_seq);
    // An M:BUS read needs only a last location; it has no pages to select.
    c.LastLoc = CalcMbusLocation(c.LastCardID, &log);
    return StepOutcome::nextEnteredAtOnce(MbusStep::ReadSlots, false);
}
