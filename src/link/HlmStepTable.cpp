// The HLM:BUS steps: what each step timer sends, and what an acknowledgement
// ("1" is OK) does in each step.
#include "link/StepTable.h"

#include "link/BusCodes.h"
#include "link/FrameBuilders.h"
#include "link/StepDriver.h"

namespace {

using enum HlmStep;

StepCommand command(HlmStep step, std::optional<bool> awaitAck, const QString& frame)
{
    return {step, awaitAck, frame};
}

QString initName(const OperationContext&) { return QStringLiteral("InitHLMBUS"); }
QString searchName(const OperationContext&) { return QStringLiteral("SearchDevice"); }
QString selMemName(const OperationContext&) { return QStringLiteral("SelMemAccess"); }
QString selSubName(const OperationContext&) { return QStringLiteral("SelSubPage"); }
QString writeName(const OperationContext&) { return QStringLiteral("WriteData"); }

void pageSelectedForReading(StepDriver& d)
{
    OperationContext& c = d.context();
    c.RetryCount = 0;
    if (c.SubPageSelect) {
        d.startStepUnlessAborted(StepTimerId::TSelSubMemReadDevice);
        return;
    }
    d.log(c.ActiveOperation == OperationButton::btnGetParams
              ? QStringLiteral("> Preparing to get parameters...")
              : QStringLiteral("> Preparing to read VEK cards..."));
    d.startStepUnlessAborted(StepTimerId::TReadCards);
}

void subPageSelectedForReading(StepDriver& d)
{
    d.context().RetryCount = 0;
    d.startStepUnlessAborted(StepTimerId::TReadCards);
}

void retryWriteSelect(StepDriver& d, StepTimerId timer)
{
    OperationContext& c = d.context();
    if (c.RetryCount >= 3)
        return;
    ++c.RetryCount;
    d.startStep(timer);
}

const AckRow InitForSearchRow{initName, false, [](StepDriver& d) { d.startStep(StepTimerId::TSearchVEK); },
                              nullptr};
const AckRow SearchRow{searchName};
const AckRow VersionRow{initName, false, [](StepDriver& d) { d.startStep(StepTimerId::TGetVersion); },
                        nullptr};
const AckRow SelectPageRow{selMemName, false, pageSelectedForReading,
                           [](StepDriver& d) { retryReadSelect(d, StepTimerId::TSelMemReadDevice); }};
const AckRow SelectSubPageRow{selSubName, false, subPageSelectedForReading,
                              [](StepDriver& d) { retryReadSelect(d, StepTimerId::TSelSubMemReadDevice); }};
// A refused initialisation stops the write; it is logged like the other
// initialisations so that the stop is visible.
const AckRow InitForWriteRow{initName, false,
                             [](StepDriver& d) { d.startStep(StepTimerId::TSelMemWriteDevice); }, nullptr};
const AckRow SelectWritePageRow{selMemName, true, nullptr,
                                [](StepDriver& d) { retryWriteSelect(d, StepTimerId::TSelMemWriteDevice); }};
const AckRow SelectWriteSubPageRow{selSubName, false, nullptr, [](StepDriver& d) {
                                       retryWriteSelect(d, StepTimerId::TSelSubMemWriteDevice);
                                   }};
const AckRow WriteWordRow{writeName, true, nullptr, [](StepDriver& d) {
                              d.context().WriteConfirmed = false;
                              retryWriteOrReset(d);
                          }};

} // namespace

QString hlmInitFrame()
{
    return ShortFrame(HlmInitCode);
}

std::optional<StepCommand> hlmStepCommand(StepTimerId timer, const OperationContext& c, qint64 serial)
{
    switch (timer) {
    case StepTimerId::TSearchVEK:
        return command(Search, true, ShortFrame(HlmSearchCode));
    case StepTimerId::TGetVersion:
        return command(Version, false, PrefixedFrame(serial, QStringLiteral("5"), QStringLiteral("C0")));
    case StepTimerId::TGetCardNo:
        // The count comes as a data line of the select step.
        return command(SelectPage, false, PrefixedFrame(serial, QStringLiteral("6"), QStringLiteral("C8")));
    case StepTimerId::TSelMemReadDevice:
        return command(SelectPage, true, SelectFrame(c.MemPage, serial));
    case StepTimerId::TSelSubMemReadDevice:
        return command(SelectSubPage, true, ShortFrame(c.MemSubPage));
    case StepTimerId::TReadCards:
        return StepCommand{ReadMemory, std::nullopt, ShortFrame(c.MemLoc), true, c.MemLoc};
    case StepTimerId::TSelMemWriteDevice:
        return command(SelectWritePage, true, SelectFrame(c.MemPage, serial));
    case StepTimerId::TSelSubMemWriteDevice:
        return command(SelectWriteSubPage, true, ShortFrame(c.MemSubPage));
    case StepTimerId::TWriteCard:
        return command(WriteWord, true, PrefixedFrame(c.MemLoc, QString(), c.currentWritePart()));
    case StepTimerId::TReset: {
        StepCommand reset = command(Reset, std::nullopt, ShortFrame(HlmResetCode));
        reset.expectsReply = false;
        return reset;
    }
    case StepTimerId::TVerifyWrite:
        break; // starts the read-back of a write; sends nothing itself
    }
    return std::nullopt;
}

const AckRow* hlmAckRow(HlmStep step)
{
    switch (step) {
    case InitForSearch:
        return &InitForSearchRow;
    case Search:
        return &SearchRow;
    case Version:
        return &VersionRow;
    case SelectPage:
        return &SelectPageRow;
    case SelectSubPage:
        return &SelectSubPageRow;
    case InitForWrite:
        return &InitForWriteRow;
    case SelectWritePage:
        return &SelectWritePageRow;
    case SelectWriteSubPage:
        return &SelectWriteSubPageRow;
    case WriteWord:
        return &WriteWordRow;
    case ReadMemory:
    case Reset:
    case Finished:
        break;
    }
    return nullptr;
}

void retryReadSelect(StepDriver& d, StepTimerId timer)
{
    OperationContext& c = d.context();
    if (c.RetryCount >= 3)
        return; // the operation ends here
    ++c.RetryCount;
    d.startStepUnlessAborted(timer);
}

void retryWriteOrReset(StepDriver& d)
{
    OperationContext& c = d.context();
    if (c.RetryCount > 2) {
        d.startStep(StepTimerId::TReset);
        return;
    }
    ++c.RetryCount;
    d.startStep(StepTimerId::TWriteCard);
}
