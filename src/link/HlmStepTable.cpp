// The HLM:BUS steps: what each step sends, and what an acknowledgement ("1"
// is OK) and a data line do in each step.
#include "link/StepTable.h"

#include "link/BusCodes.h"
#include "link/FrameBuilders.h"
#include "link/StepDriver.h"

#include <array>

namespace hlmTable {

using enum HlmStep;
using R = ReplyAction;
using T = StepTimerId;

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
    return StepCommand{shortFrame(HlmResetCode), false, 0, false};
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

// --- next steps after an acknowledgement
void pageSelectedForReading(StepDriver& d)
{
    OperationContext& c = d.context();
    c.RetryCount = 0;
    if (c.SubPageSelect) {
        d.startStepUnlessAborted(T::TSelSubMemReadDevice);
        return;
    }
    d.log(c.ActiveOperation == Operation::GetParameters
              ? QStringLiteral("> Preparing to get parameters...")
              : QStringLiteral("> Preparing to read VEK cards..."));
    d.startStepUnlessAborted(T::TReadCards);
}

void subPageSelectedForReading(StepDriver& d)
{
    d.context().RetryCount = 0;
    d.startStepUnlessAborted(T::TReadCards);
}

void retryWriteSelect(StepDriver& d, StepTimerId timer)
{
    OperationContext& c = d.context();
    if (c.RetryCount >= 3)
        return;
    ++c.RetryCount;
    d.startStep(timer);
}

void wordRefused(StepDriver& d)
{
    d.context().WriteConfirmed = false;
    retryWriteOrReset(d);
}

// A refused initialisation stops the operation; it is logged like the other
// acknowledgements so that the stop is visible.
constexpr std::array<StepRow, 12> Rows{{
    {.step = InitForSearch,
     .ackName = initName,
     .nextOnOk = HlmStep::Search},
    {.step = HlmStep::Search,
     .timer = T::TSearchVEK,
     .prepare = announceSearch,
     .command = searchCommand,
     .awaitAck = true,
     .ackName = searchName,
     .dataAction = R::ReaderFound},
    // The acknowledgement of the initialisation before a read, then the version.
    {.step = HlmStep::Version,
     .timer = T::TGetVersion,
     .prepare = announceVersionRequest,
     .command = versionCommand,
     .awaitAck = false,
     .ackName = initName,
     .nextOnOk = HlmStep::Version,
     .dataAction = R::Version},
    {.step = SelectPage,
     .timer = T::TSelMemReadDevice,
     .prepare = prepareReadPageSelect,
     .command = selectPageCommand,
     .awaitAck = true,
     .ackName = selMemName,
     .onOk = pageSelectedForReading,
     .onRefused = [](StepDriver& d) { retryReadSelect(d, T::TSelMemReadDevice); }},
    {.step = SelectSubPage,
     .timer = T::TSelSubMemReadDevice,
     .prepare = announceSubPageSelect,
     .command = selectSubPageCommand,
     .awaitAck = true,
     .ackName = selSubName,
     .onOk = subPageSelectedForReading,
     .onRefused = [](StepDriver& d) { retryReadSelect(d, T::TSelSubMemReadDevice); }},
    // The reading loop: the plan moves the location on after each request.
    {.step = ReadMemory,
     .timer = T::TReadCards,
     .tickedByPlan = true,
     .command = readMemoryCommand,
     .dataAction = R::MemoryRead},
    {.step = InitForWrite,
     .ackName = initName,
     .nextOnOk = SelectWritePage},
    {.step = SelectWritePage,
     .timer = T::TSelMemWriteDevice,
     .prepare = announcePageSelect,
     .command = selectPageCommand,
     .awaitAck = true,
     .ackName = selMemName,
     .okLoggedByPlan = true,
     .onRefused = [](StepDriver& d) { retryWriteSelect(d, T::TSelMemWriteDevice); },
     .okAction = R::WritePageSelected},
    {.step = SelectWriteSubPage,
     .timer = T::TSelSubMemWriteDevice,
     .prepare = announceSubPageSelect,
     .command = selectSubPageCommand,
     .awaitAck = true,
     .ackName = selSubName,
     .onRefused = [](StepDriver& d) { retryWriteSelect(d, T::TSelSubMemWriteDevice); },
     .okAction = R::WriteSubPageSelected},
    {.step = WriteWord,
     .timer = T::TWriteCard,
     .prepare = announceWriteLocation,
     .command = writeWordCommand,
     .awaitAck = true,
     .ackName = writeName,
     .okLoggedByPlan = true,
     .onRefused = wordRefused,
     .okAction = R::WordWritten},
    // The count comes as a data line.
    {.step = HlmStep::CardCount,
     .timer = T::TGetCardNo,
     .prepare = announceCardCountRequest,
     .command = cardCountCommand,
     .awaitAck = false,
     .dataAction = R::CardCount},
    // No reply follows.
    {.step = Reset, .timer = T::TReset, .tickedByPlan = true, .command = resetCommand},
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
