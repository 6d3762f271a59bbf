#pragma once
#include "link/Bus.h"
#include "link/OperationContext.h"
#include "link/StepTimers.h"

#include <QString>
#include <optional>

// What a step timer sends on a bus: the step it moves to, how it sets
// AwaitingAck (unchanged when empty) and the frame.
struct StepCommand {
    int step = 0;
    std::optional<bool> awaitAck;
    QString frame;
    // A memory read is logged by its location rather than with a "Sending" line.
    bool memoryRead = false;
    qint64 location = 0;
};

// The command of a step timer for the bus and the current context; nullopt
// where the timer sends nothing on that bus (TVerifyWrite only starts the
// read-back, and the M:BUS reads memory by select only for "Get parameters").
std::optional<StepCommand> StepCommandFor(StepTimerId timer, Bus bus,
                                          const OperationContext& context, qint64 serial);
