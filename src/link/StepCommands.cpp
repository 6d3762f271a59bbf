/*
 * Maps each step timer to what it sends on the bus in use: the frame, the step number it moves to,
 * and how it sets AwaitingAck. StepCommandFor switches on the bus and calls one of two switch
 * tables. These build frames from the operation context (page, sub-page, location, write parts)
 * and the reader serial. Memory reads carry their location, so the caller logs them by location
 * instead of with a Sending line. A timer with no frame on a bus, or the None bus, gives nullopt.
 */
#include "link/StepCommands.h"

#include "link/BusCodes.h"
#include "link/FrameBuilders.h"

namespace {

// A plain command: it is not a memory read and its location stays 0, so it is logged with the
// Sending line.
StepCommand command(int step, std::optional<bool> awaitAck, const QString& frame)
{
    return {step, awaitAck, frame, false, 0};
}

// A memory read keeps its location, and the log line before it is built from that location.
StepCommand memoryRead(int step, std::optional<bool> awaitAck, const QString& frame,
                       qint64 location)
{
    return {step, awaitAck, frame, true, location};
}

// On the HLM:BUS, TGetVersion and TGetCardNo clear AwaitingAck, the TReadCards read leaves it as
// it is, and every other command sets it.
std::optional<StepCommand> hlmCommand(StepTimerId timer, const OperationContext& c, qint64 serial)
{
    switch (timer) {
    case StepTimerId::TSearchVEK:
        return command(1, true, ShortFrame(HlmSearchCode));
    case StepTimerId::TGetVersion:
        return command(2, false, PrefixedFrame(serial, QStringLiteral("5"), QStringLiteral("C0")));
    case StepTimerId::TGetCardNo:
        return command(3, false, PrefixedFrame(serial, QStringLiteral("6"), QStringLiteral("C8")));
    case StepTimerId::TSelMemReadDevice:
        return command(3, true, SelectFrame(c.MemPage, serial));
    case StepTimerId::TSelSubMemReadDevice:
        return command(4, true, ShortFrame(c.MemSubPage));
    case StepTimerId::TReadCards:
        // The read frame is just the location; each firing reads whatever location the context
        // holds at that moment.
        return memoryRead(5, std::nullopt, ShortFrame(c.MemLoc), c.MemLoc);
    case StepTimerId::TSelMemWriteDevice:
        return command(7, true, SelectFrame(c.MemPage, serial));
    case StepTimerId::TSelSubMemWriteDevice:
        return command(8, true, ShortFrame(c.MemSubPage));
    case StepTimerId::TWriteCard:
        // Each firing sends the context's current write part, addressed by MemLoc with no prefix
        // text.
        return command(9, true, PrefixedFrame(c.MemLoc, QString(), c.currentWritePart()));
    case StepTimerId::TReset:
        return command(11, std::nullopt, ShortFrame(HlmResetCode));
    case StepTimerId::TVerifyWrite:
        // TVerifyWrite sends nothing here; it drops through to nullopt.
        break;
    }
    return std::nullopt;
}

// On the M:BUS every command sets AwaitingAck, and the search is addressed to 0 instead of to the
// reader serial.
std::optional<StepCommand> mbusCommand(StepTimerId timer, const OperationContext& c,
                                       qint64 serial)
{
    switch (timer) {
    case StepTimerId::TSearchVEK:
        return command(1, true, MbusFrame(0, QString::fromLatin1(MbusSearchPayload)));
    case StepTimerId::TGetVersion:
        return command(3, true, MbusFrame(serial, QString::fromLatin1(MbusVersionPayload)));
    case StepTimerId::TGetCardNo:
        return command(4, true, MbusFrame(serial, QString::fromLatin1(MbusCardCountPayload)));
    case StepTimerId::TSelMemReadDevice:
        // A select-style read on the M:BUS happens only for Get parameters; it reads location 0
        // and moves to step 2.
        if (c.ActiveOperation != OperationButton::btnGetParams)
            break;
        return memoryRead(2, true, MbusReadFrame(serial, 0), 0);
    case StepTimerId::TReadCards:
        return memoryRead(5, true, MbusReadFrame(serial, c.MemLoc), c.MemLoc);
    case StepTimerId::TWriteCard:
        // A write sends the whole record in WritePart1 as one frame; the M:BUS has no page or
        // sub-page selects.
        return command(6, true, MbusWriteFrame(serial, c.MemLoc, c.WritePart1));
    case StepTimerId::TReset:
        return command(7, true, MbusFrame(serial, QString::fromLatin1(MbusResetPayload)));
    case StepTimerId::TSelSubMemReadDevice:
    case StepTimerId::TSelMemWriteDevice:
    case StepTimerId::TSelSubMemWriteDevice:
    case StepTimerId::TVerifyWrite:
        break;
    }
    return std::nullopt;
}

} // namespace

std::optional<StepCommand> StepCommandFor(StepTimerId timer, Bus bus,
                                          const OperationContext& context, qint64 serial)
{
    switch (bus) {
    case Bus::Hlm:
        return hlmCommand(timer, context, serial);
    case Bus::Mbus:
        return mbusCommand(timer, context, serial);
    case Bus::None:
        break;
    }
    return std::nullopt;
}
