// The replies to the version request and to the used-slot count.
#include "link/ReadOperations.h"

#include "link/MemoryMap.h"
#include "link/HexText.h"
#include "link/OperationSequencer.h"
#include "link/ReadEvents.h"
#include "link/ReplyFields.h"
#include "link/SequencerLog.h"

namespace {
constexpr qint64 MaxSlots = 4000;
constexpr int SmallReaderSlots = 2000;
constexpr int LargeReaderSlots = 4000;

} // namespace

void ReadOperations::hlmVersion(const QString& body)
{
    OperationContext& c = m_seq.context();
    if (!HlmReply::isVersion(body)) {
        m_seq.log(body == QLatin1String("1") ? QStringLiteral("> VEK-01, unable to get software version;")
                                             : QStringLiteral("> ") + body);
        return; // the read stops here
    }
    const auto version = HlmReply::versionNumber(body);
    if (!version)
        return;
    c.ReaderVersion = int(*version);
    m_seq.log(QStringLiteral("> VEK-01, software version: V.") + versionText(*version) + QStringLiteral(";"));
    const bool largeReader = bodyChars(body, 1, 4) == QLatin1String("0800");
    m_events.readerSlotsReported(largeReader ? LargeReaderSlots : SmallReaderSlots);
    if (largeReader)
        m_events.checkAndAppendTable();

    if (c.ActiveOperation == Operation::GetParameters) {
        m_events.saveVersionToTable(c.ReaderVersion);
        m_seq.startStep(StepTimerId::TSelMemReadDevice);
    } else if (largeReader || *version >= HlmReply::FirstVersionWithCardCount) {
        m_seq.startStepUnlessAborted(StepTimerId::TGetCardNo);
    } else {
        askLastCardNo();
    }
}

void ReadOperations::askLastCardNo()
{
    const std::optional<int> answer = m_events.askLastCardNo();
    if (!answer)
        return; // Cancel: the read stops here
    OperationContext& c = m_seq.context();
    c.LastCardID = *answer;
    reportProgress();
    SequencerLog log(m_seq);
    if (const auto loc = calcCardLocation(c.LastCardID, &log)) {
        c.LastPage = loc->page;
        c.LastSubPage = loc->subPage;
        c.LastLoc = loc->loc;
    }
    m_seq.startStepUnlessAborted(StepTimerId::TSelMemReadDevice);
}

void ReadOperations::mbusVersion(const QString& body)
{
    OperationContext& c = m_seq.context();
    const auto version = MbusReply::versionNumber(body);
    const auto shown = MbusReply::versionDisplay(body);
    if (!version || !shown)
        return;
    c.ReaderVersion = int(*version);
    m_seq.log(QStringLiteral("> VEK-M, software version: V.") + *shown + QStringLiteral(";"));
    m_events.checkAndAppendTable(); // grows a table of exactly 2000 rows
    if (c.ActiveOperation == Operation::GetParameters) {
        m_events.saveVersionToTable(c.ReaderVersion);
        m_seq.startStep(StepTimerId::TSelMemReadDevice);
    } else {
        m_seq.startStepUnlessAborted(StepTimerId::TGetCardNo);
    }
}

bool ReadOperations::acceptCardCount(qint64 count)
{
    if (count <= MaxSlots)
        return true;
    // Reading towards a slot that does not exist would never end.
    m_seq.log(QStringLiteral("> ERROR: Last card ID out of range (1-4000)!"));
    return false;
}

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

bool ReadOperations::takeCardCount(std::optional<qint64> count, const QString& model)
{
    if (!count)
        return false;
    OperationContext& c = m_seq.context();
    c.LastCardID = int(qBound<qint64>(-1, *count, MaxSlots + 1));
    m_seq.log(QStringLiteral("> %1, last card ID: %2;").arg(model).arg(*count));
    if (*count < 1) {
        nothingToRead();
        return false;
    }
    if (!acceptCardCount(*count))
        return false;
    reportProgress();
    return true;
}

void ReadOperations::hlmCardCount(const QString& body)
{
    if (!takeCardCount(HlmReply::cardCount(body), QStringLiteral("VEK-01")))
        return;
    OperationContext& c = m_seq.context();
    SequencerLog log(m_seq);
    if (const auto loc = calcCardLocation(c.LastCardID, &log)) {
        c.LastPage = loc->page;
        c.LastSubPage = loc->subPage;
        c.LastLoc = loc->loc;
    }
    m_seq.advance(StepOutcome::nextUnlessAborted(HlmStep::SelectPage, true));
}

void ReadOperations::mbusCardCount(const QString& body)
{
    if (!takeCardCount(MbusReply::cardCount(body), QStringLiteral("VEK-M")))
        return;
    OperationContext& c = m_seq.context();
    SequencerLog log(m_seq);
    c.LastLoc = CalcMbusLocation(c.LastCardID, &log);
    m_seq.advance(StepOutcome::nextUnlessAborted(MbusStep::ReadSlots, false));
}
