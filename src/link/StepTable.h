#pragma once
#include "link/Bus.h"
#include "link/OperationContext.h"
#include "link/StepTimers.h"

#include <QString>
#include <optional>

class StepDriver;

// One table per bus (HlmStepTable.cpp, MbusStepTable.cpp) says for every step
// what its timer sends and what an acknowledgement in that step does. The
// data lines of a step are handled by the operation that runs it (see
// ReplyDispatcher::setDataHandler).

// What a step timer sends: the step it moves to, how it sets AwaitingAck
// (unchanged when empty) and the frame.
struct StepCommand {
    StepValue step;
    std::optional<bool> awaitAck;
    QString frame;
    // A memory read is logged by its location rather than with a "Sending" line.
    bool memoryRead = false;
    qint64 location = 0;
    // The reader answers the command; false only for the HLM:BUS reset.
    bool expectsReply = true;
};

// What an acknowledgement does in one step.
struct AckRow {
    // The step name of the "> Response to ... OK!/Failed!" line.
    QString (*name)(const OperationContext& context);
    // The OK line is written by the step's continuation (the write proper).
    bool okLoggedByContinuation = false;
    // After the OK line, before the operation's continuation; may be empty.
    void (*onOk)(StepDriver& driver) = nullptr;
    // After the Failed line; may be empty.
    void (*onRefused)(StepDriver& driver) = nullptr;
};

// nullopt where the timer sends nothing on that bus.
std::optional<StepCommand> hlmStepCommand(StepTimerId timer, const OperationContext& context,
                                          qint64 serial);
std::optional<StepCommand> mbusStepCommand(StepTimerId timer, const OperationContext& context,
                                           qint64 serial);
// The bus initialisation that starts the search, the reads and the writes
// on the HLM:BUS (the M:BUS needs none).
QString hlmInitFrame();

// nullptr for a step whose acknowledgement does nothing but clear AwaitingAck.
const AckRow* hlmAckRow(HlmStep step);
const AckRow* mbusAckRow(MbusStep step);

// Shared by both tables: a refused select is repeated until RetryCount
// reaches 3; a refused or unconfirmed write until it passes 2, then the
// reader is reset.
void retryReadSelect(StepDriver& driver, StepTimerId timer);
void retryWriteOrReset(StepDriver& driver);
