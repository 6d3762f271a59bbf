// The M:BUS steps: what each step timer sends, and what an acknowledgement
// (OK when it contains "(") does in each step. An acknowledgement never
// advances the step: the data line that follows does.
#include "link/StepTable.h"

#include "link/BusCodes.h"
#include "link/FrameBuilders.h"
#include "link/StepDriver.h"

namespace {

using enum MbusStep;

StepCommand command(MbusStep step, const QString& frame)
{
    return {step, true, frame};
}

StepCommand memoryRead(MbusStep step, const QString& frame, qint64 location)
{
    return {step, true, frame, true, location};
}

QString payloadFrame(qint64 serial, const char* payload)
{
    return MbusFrame(serial, QString::fromLatin1(payload));
}

const AckRow SearchRow{[](const OperationContext&) { return QStringLiteral("SearchDevice"); }};
const AckRow ReadParamsRow{[](const OperationContext&) { return QStringLiteral("GetParameters"); }};
const AckRow VersionRow{[](const OperationContext&) { return QStringLiteral("GetVersion"); }};
const AckRow CardCountRow{[](const OperationContext&) { return QStringLiteral("GetTotalCardNo"); }};
const AckRow ReadSlotsRow{[](const OperationContext&) { return QStringLiteral("GetCardID"); }};
const AckRow WriteRow{[](const OperationContext& c) {
                          return c.ActiveOperation == OperationButton::btnSendParams
                                     ? QStringLiteral("WriteParams")
                                     : QStringLiteral("WriteCards");
                      },
                      false, nullptr, retryWriteOrReset};
const AckRow ResetRow{[](const OperationContext&) { return QStringLiteral("Reset request"); }};

} // namespace

std::optional<StepCommand> mbusStepCommand(StepTimerId timer, const OperationContext& c, qint64 serial)
{
    switch (timer) {
    case StepTimerId::TSearchVEK:
        return command(Search, payloadFrame(0, MbusSearchPayload));
    case StepTimerId::TGetVersion:
        return command(Version, payloadFrame(serial, MbusVersionPayload));
    case StepTimerId::TGetCardNo:
        return command(CardCount, payloadFrame(serial, MbusCardCountPayload));
    case StepTimerId::TSelMemReadDevice:
        // The M:BUS reads memory without a select; this timer reads the
        // parameter block for "Get parameters" only.
        if (c.ActiveOperation != OperationButton::btnGetParams)
            break;
        return memoryRead(ReadParams, MbusReadFrame(serial, 0), 0);
    case StepTimerId::TReadCards:
        return memoryRead(ReadSlots, MbusReadFrame(serial, c.MemLoc), c.MemLoc);
    case StepTimerId::TWriteCard:
        return command(Write, MbusWriteFrame(serial, c.MemLoc, c.WritePart1));
    case StepTimerId::TReset:
        return command(Reset, payloadFrame(serial, MbusResetPayload));
    case StepTimerId::TSelSubMemReadDevice:
    case StepTimerId::TSelMemWriteDevice:
    case StepTimerId::TSelSubMemWriteDevice:
    case StepTimerId::TVerifyWrite:
        break;
    }
    return std::nullopt;
}

const AckRow* mbusAckRow(MbusStep step)
{
    switch (step) {
    case Search:
        return &SearchRow;
    case ReadParams:
        return &ReadParamsRow;
    case Version:
        return &VersionRow;
    case CardCount:
        return &CardCountRow;
    case ReadSlots:
        return &ReadSlotsRow;
    case Write:
        return &WriteRow;
    case Reset:
        return &ResetRow;
    case Finished:
        break;
    }
    return nullptr;
}
