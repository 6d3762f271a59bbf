// The HLM:BUS steps: what each step sends and when, and what an
// acknowledgement ("1" is OK) and a data line do in each step.
#include "link/StepTable.h"

#include "link/BusCodes.h"
#include "link/FrameBuilders.h"
#include "link/StepDriver.h"

#include <array>

namespace hlmTable {

using enum HlmStep;
using R = ReplyAction;

constexpr qint64 FunctionReadLocBase = 0x8400; // byte 0 of slot 0: the function code

QString initName(const OperationContext&) { return QStringLiteral("InitHLMBUS"); }
QString searchName(const OperationContext&) { return QStringLiteral("SearchDevice"); }
QString selMemName(const OperationContext&) { return QStringLiteral("SelMemAccess"); }
QString selSubName(const OperationContext&) { return QStringLiteral("SelSubPage"); }
QString writeName(const OperationContext&) { return QStringLiteral("WriteData"); }

std::optional<StepCommand> sendFrame(const QString& frame)
{
    return StepCommand{frame};
}

// --- commands
std::optional<StepCommand> searchCommand(const OperationContext&, qint64)
{
    return sendFrame(shortFrame(HlmSearchCode));
}
std::optional<StepCommand> versionCommand(const OperationContext&, qint64 serial)
{
    return sendFrame(prefixedFrame(serial, QStringLiteral("5"), QStringLiteral("C0")));
}
std::optional<StepCommand> cardCountCommand(const OperationContext&, qint64 serial)
{
    return sendFrame(prefixedFrame(serial, QStringLiteral("6"), QStringLiteral("C8")));
}
std::optional<StepCommand> selectPageCommand(const OperationContext& c, qint64 serial)
{
    return sendFrame(selectFrame(c.MemPage, serial));
}
std::optional<StepCommand> selectSubPageCommand(const OperationContext& c, qint64)
{
    return sendFrame(shortFrame(c.MemSubPage));
}
std::optional<StepCommand> readMemoryCommand(const OperationContext& c, qint64)
{
    return StepCommand{shortFrame(c.MemLoc), true, c.MemLoc};
}
std::optional<StepCommand> writeWordCommand(const OperationContext& c, qint64)
{
    return sendFrame(prefixedFrame(c.MemLoc, QString(), c.currentWritePart()));
}
std::optional<StepCommand> resetCommand(const OperationContext&, qint64)
{
    return sendFrame(shortFrame(HlmResetCode));
}
std::optional<StepCommand> initCommand(const OperationContext&, qint64)
{
    return sendFrame(hlmInitFrame());
}

// --- log lines and set-up before a command
void announceSearch(StepDriver& d)
{
    d.log(QStringLiteral("> Searching VEK on HLM:BUS..."));
}

void announcePageSelect(StepDriver& d)
{
    const OperationContext& c = d.context();
    d.log(QStringLiteral("> Selecting VEK for mem access, Page %1...").arg(c.MemPage - PageCodeBase));
}

void announceSubPageSelect(StepDriver& d)
{
    const OperationContext& c = d.context();
    d.log(QStringLiteral("> Selecting SubPage %1...").arg(c.MemSubPage - SubPageCodeBase));
}

void prepareReadPageSelect(StepDriver& d)
{
    OperationContext& c = d.context();
    switch (c.ActiveOperation) {
    case Operation::ReadCards:
        c.MemLoc = ReadLocBase;
        break;
    case Operation::ReadFunctions:
    case Operation::GetParameters:
        c.MemLoc = FunctionReadLocBase;
        break;
    default:
        break; // a write's read-back keeps its location
    }
    announcePageSelect(d);
    // Page 0 outside bank 0 needs its sub-page; from there on every page does.
    if (!c.SubPageSelect && c.ActiveOperation != Operation::GetParameters && c.MemPage == PageCodeBase)
        c.SubPageSelect = true;
}

// --- where an OK leads to
StepOutcome pageSelectedForReading(StepDriver& d)
{
    OperationContext& c = d.context();
    c.RetryCount = 0;
    if (c.SubPageSelect)
        return StepOutcome::next(SelectSubPage);
    d.log(c.ActiveOperation == Operation::GetParameters
              ? QStringLiteral("> Preparing to get parameters...")
              : QStringLiteral("> Preparing to read VEK cards..."));
    return StepOutcome::next(ReadMemory);
}

StepOutcome subPageSelectedForReading(StepDriver& d)
{
    d.context().RetryCount = 0;
    return StepOutcome::next(ReadMemory);
}

// A refused select is sent three times more, then the operation goes no
// further; the words of a write share three repeats, then the reader is reset.
constexpr RetryRule SelectRetry{3};
constexpr RetryRule WriteRetry{3, Reset};

// A refused initialisation stops the operation; it is logged like the other
// acknowledgements so that the stop is visible.
constexpr std::array<StepRow, 13> Rows{{
    {.step = InitForSearch,
     .name = "InitForSearch",
     .ackName = initName,
     .nextOnOk = HlmStep::Search},
    {.step = HlmStep::Search,
     .name = "Search",
     .pacing = Pacing::Protocol,
     .prepare = announceSearch,
     .command = searchCommand,
     .awaitAck = true,
     .ackName = searchName,
     .dataAction = R::ReaderFound},
    // The acknowledgement of the initialisation before a read (or before an
    // update run that needs the reader's card slots), then the version.
    {.step = HlmStep::Version,
     .name = "Version",
     .pacing = Pacing::Protocol,
     .prepare = announceVersionRequest,
     .command = versionCommand,
     .awaitAck = false,
     .ackName = initName,
     .nextOnOk = HlmStep::Version,
     .dataAction = R::Version},
    {.step = SelectPage,
     .name = "SelectPage",
     .pacing = Pacing::Protocol,
     .abortable = true,
     .prepare = prepareReadPageSelect,
     .command = selectPageCommand,
     .awaitAck = true,
     .ackName = selMemName,
     .onOk = pageSelectedForReading,
     .retry = SelectRetry},
    {.step = SelectSubPage,
     .name = "SelectSubPage",
     .pacing = Pacing::Protocol,
     .abortable = true,
     .prepare = announceSubPageSelect,
     .command = selectSubPageCommand,
     .awaitAck = true,
     .ackName = selSubName,
     .onOk = subPageSelectedForReading,
     .retry = SelectRetry},
    // The reading loop: the plan moves the location on after each request
    // and says when the page or the read is done.
    {.step = ReadMemory,
     .name = "ReadMemory",
     .pacing = Pacing::Read,
     .repeats = true,
     .abortable = true,
     .command = readMemoryCommand,
     .sentAction = R::ReadSent,
     .dataAction = R::MemoryRead},
    {.step = InitForWrite,
     .name = "InitForWrite",
     .ackName = initName,
     .nextOnOk = SelectWritePage},
    {.step = SelectWritePage,
     .name = "SelectWritePage",
     .pacing = Pacing::Protocol,
     .prepare = announcePageSelect,
     .command = selectPageCommand,
     .awaitAck = true,
     .ackName = selMemName,
     .okLoggedByPlan = true,
     .okAction = R::WritePageSelected,
     .retry = SelectRetry},
    {.step = SelectWriteSubPage,
     .name = "SelectWriteSubPage",
     .pacing = Pacing::Protocol,
     .prepare = announceSubPageSelect,
     .command = selectSubPageCommand,
     .awaitAck = true,
     .ackName = selSubName,
     .okAction = R::WriteSubPageSelected,
     .retry = SelectRetry},
    {.step = WriteWord,
     .name = "WriteWord",
     .pacing = Pacing::Write,
     .prepare = announceWriteLocation,
     .command = writeWordCommand,
     .awaitAck = true,
     .ackName = writeName,
     .okLoggedByPlan = true,
     .okAction = R::WordWritten,
     .retry = WriteRetry,
     .writesMemory = true},
    // The count comes as a data line.
    {.step = HlmStep::CardCount,
     .name = "CardCount",
     .pacing = Pacing::Protocol,
     .abortable = true,
     .prepare = announceCardCountRequest,
     .command = cardCountCommand,
     .awaitAck = false,
     .dataAction = R::CardCount},
    // No reply follows: the plan settles the write once the reset has gone.
    {.step = Reset,
     .name = "Reset",
     .pacing = Pacing::Protocol,
     .prepare = announceReset,
     .command = resetCommand,
     .expectsReply = false,
     .sentAction = R::ResetSent},
    // The read-back of a single card starts over with the initialisation,
    // one interval after the reset; its OK leads to the version request.
    {.step = VerifyWrite,
     .name = "VerifyWrite",
     .pacing = Pacing::Protocol,
     .prepare = announceHlmInit,
     .command = initCommand,
     .awaitAck = true,
     .ackName = initName,
     .nextOnOk = HlmStep::Version},
}};

constexpr bool inStepOrder()
{
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].step.number() != int(i))
            return false;
    return true;
}
static_assert(inStepOrder(), "row n is step n");

} // namespace hlmTable

QString hlmInitFrame()
{
    return shortFrame(HlmInitCode);
}

std::span<const StepRow> hlmStepRows()
{
    return hlmTable::Rows;
}
