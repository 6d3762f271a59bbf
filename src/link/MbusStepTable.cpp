// The M:BUS steps: what each step sends and when, and what an acknowledgement
// (OK when it contains "(") and a data line do in each step. An acknowledgement never
// advances the step: the data line that follows does.
#include "link/StepTable.h"

#include "link/BusCodes.h"
#include "link/FrameBuilders.h"
#include "link/StepDriver.h"

#include <array>

namespace mbusTable {

using enum MbusStep;
using R = ReplyAction;

std::optional<StepCommand> payloadCommand(qint64 serial, const char* payload)
{
    return StepCommand{mbusFrame(serial, QString::fromLatin1(payload))};
}

std::optional<StepCommand> searchCommand(const OperationContext&, qint64)
{
    return payloadCommand(0, MbusSearchPayload);
}
std::optional<StepCommand> versionCommand(const OperationContext&, qint64 serial)
{
    return payloadCommand(serial, MbusVersionPayload);
}
std::optional<StepCommand> cardCountCommand(const OperationContext&, qint64 serial)
{
    return payloadCommand(serial, MbusCardCountPayload);
}
std::optional<StepCommand> resetCommand(const OperationContext&, qint64 serial)
{
    return payloadCommand(serial, MbusResetPayload);
}
// The M:BUS reads memory without a select; the parameter block is read for
// "Get parameters" only.
std::optional<StepCommand> readParamsCommand(const OperationContext& c, qint64 serial)
{
    if (c.ActiveOperation != Operation::GetParameters)
        return std::nullopt;
    return StepCommand{mbusReadFrame(serial, 0), true, 0};
}
std::optional<StepCommand> readSlotsCommand(const OperationContext& c, qint64 serial)
{
    return StepCommand{mbusReadFrame(serial, c.MemLoc), true, c.MemLoc};
}
std::optional<StepCommand> writeCommand(const OperationContext& c, qint64 serial)
{
    return StepCommand{mbusWriteFrame(serial, c.MemLoc, c.WritePart1)};
}

void announceSearch(StepDriver& d)
{
    d.log(QStringLiteral("> Searching VEK on M:BUS..."));
}

// A refused frame, or one whose echo differs from the data, is sent three
// times more, then the reader is reset.
constexpr RetryRule WriteRetry{3, Reset};

constexpr std::array<StepRow, 7> Rows{{
    {.step = Search,
     .name = "Search",
     .pacing = Pacing::Protocol,
     .prepare = announceSearch,
     .command = searchCommand,
     .awaitAck = true,
     .ackName = [](const OperationContext&) { return QStringLiteral("SearchDevice"); },
     .dataAction = R::ReaderFound},
    {.step = ReadParams,
     .name = "ReadParams",
     .pacing = Pacing::Protocol,
     .command = readParamsCommand,
     .awaitAck = true,
     .ackName = [](const OperationContext&) { return QStringLiteral("GetParameters"); },
     .dataAction = R::ParamBlock},
    {.step = MbusStep::Version,
     .name = "Version",
     .pacing = Pacing::Protocol,
     .prepare = announceVersionRequest,
     .command = versionCommand,
     .awaitAck = true,
     .ackName = [](const OperationContext&) { return QStringLiteral("GetVersion"); },
     .dataAction = R::Version},
    {.step = MbusStep::CardCount,
     .name = "CardCount",
     .pacing = Pacing::Protocol,
     .abortable = true,
     .prepare = announceCardCountRequest,
     .command = cardCountCommand,
     .awaitAck = true,
     .ackName = [](const OperationContext&) { return QStringLiteral("GetTotalCardNo"); },
     .dataAction = R::CardCount},
    // Four slots per read; the plan moves the location on after each request
    // and says when the last has gone.
    {.step = ReadSlots,
     .name = "ReadSlots",
     .pacing = Pacing::Read,
     .repeats = true,
     .abortable = true,
     .command = readSlotsCommand,
     .awaitAck = true,
     .sentAction = R::ReadSent,
     .ackName = [](const OperationContext&) { return QStringLiteral("GetCardID"); },
     .dataAction = R::CardSlots},
    // The data line is the echo of the write.
    {.step = Write,
     .name = "Write",
     .pacing = Pacing::Write,
     .prepare = announceWriteLocation,
     .command = writeCommand,
     .awaitAck = true,
     .ackName =
         [](const OperationContext& c) {
             return c.ActiveOperation == Operation::SetParameters ? QStringLiteral("WriteParams")
                                                                         : QStringLiteral("WriteCards");
         },
     .retry = WriteRetry,
     .writesMemory = true,
     .dataAction = R::WriteEcho},
    // The data line is the end of the reset.
    {.step = Reset,
     .name = "Reset",
     .pacing = Pacing::Protocol,
     .prepare = announceReset,
     .command = resetCommand,
     .awaitAck = true,
     .sentAction = R::ResetSent,
     .ackName = [](const OperationContext&) { return QStringLiteral("Reset request"); },
     .dataAction = R::ResetDone},
}};

constexpr bool inStepOrder()
{
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].step.number() != int(i) + 1)
            return false;
    return true;
}
static_assert(inStepOrder(), "row n is step n + 1");

} // namespace mbusTable

std::span<const StepRow> mbusStepRows()
{
    return mbusTable::Rows;
}
