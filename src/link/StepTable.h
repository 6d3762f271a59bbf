#pragma once
#include "link/Bus.h"
#include "link/OperationContext.h"
#include "link/StepPlan.h"
#include "link/StepTimers.h"

#include <QString>
#include <optional>
#include <span>

class StepDriver;

// One table per bus (HlmStepTable.cpp, MbusStepTable.cpp), one row per step:
// the timer that sends the step's command, the log lines before it, the
// command, whether an acknowledgement is awaited, what an acknowledgement
// does (its log name, the next step on OK and on refusal, the plan's part of
// an OK) and what a data line does. A step follows another only through
// OperationSequencer::advance (StepOutcome.h). The sequencer runs the rows; the plan of
// the running operation (StepPlan.h) carries out the reply actions.

// The command of a step for the running operation.
struct StepCommand {
    QString frame;
    // A memory read is logged by its location rather than with a "Sending" line.
    bool memoryRead = false;
    qint64 location = 0;
    // The reader answers the command; false only for the HLM:BUS reset.
    bool expectsReply = true;
};

struct StepRow {
    StepValue step;
    // The timer whose tick sends the command; empty for the acknowledgement
    // of the bus initialisation, which initHlmBus sends.
    std::optional<StepTimerId> timer = std::nullopt;
    // The plan runs the tick (and sends the command through runStepCommand).
    bool tickedByPlan = false;
    // Log lines and context set-up before the command; may be empty.
    void (*prepare)(StepDriver& driver) = nullptr;
    // nullopt where the step sends nothing for the running operation.
    std::optional<StepCommand> (*command)(const OperationContext& context, qint64 serial) = nullptr;
    // How sending sets AwaitingAck (unchanged when empty).
    std::optional<bool> awaitAck = std::nullopt;

    // The acknowledgement; a step without a name does nothing with it but
    // clear AwaitingAck. The name is the step's in the
    // "> Response to ... OK!/Failed!" line.
    QString (*ackName)(const OperationContext& context) = nullptr;
    // The OK line is written by the plan (with the write it confirms).
    bool okLoggedByPlan = false;
    // The step whose timer an OK starts, where that is always the same one.
    std::optional<StepValue> nextOnOk = std::nullopt;
    // Next step on OK (where it depends on the operation) and on refusal;
    // may be empty. The sequencer's advance() runs them.
    void (*onOk)(StepDriver& driver) = nullptr;
    void (*onRefused)(StepDriver& driver) = nullptr;
    // The plan's part of an OK, after onOk.
    ReplyAction okAction = ReplyAction::None;

    // What a data line does.
    ReplyAction dataAction = ReplyAction::None;
};

// nullptr for the finished step and for a step the bus does not have.
const StepRow* stepRow(Bus bus, StepValue step);
// The row whose command the timer sends; nullptr for a timer that sends
// nothing on the bus.
const StepRow* stepRowOfTimer(Bus bus, StepTimerId timer);

// The bus initialisation that starts the search, the reads and the writes
// on the HLM:BUS (the M:BUS needs none).
QString hlmInitFrame();

// Shared by both tables: a refused select is repeated until RetryCount
// reaches 3; a refused or unconfirmed write until it passes 2, then the
// reader is reset.
void retryReadSelect(StepDriver& driver, StepTimerId timer);
void retryWriteOrReset(StepDriver& driver);
// The log lines before a command, shared by both buses.
void announceVersionRequest(StepDriver& driver);
void announceCardCountRequest(StepDriver& driver);
void announceWriteLocation(StepDriver& driver);

// The rows of one bus, in step order.
std::span<const StepRow> hlmStepRows();
std::span<const StepRow> mbusStepRows();
