#pragma once
#include "link/Bus.h"
#include "link/OperationContext.h"
#include "link/StepOutcome.h"
#include "link/StepPlan.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

class StepDriver;

// One table per bus (HlmStepTable.cpp, MbusStepTable.cpp), one row per step.
// A row says what the step sends, how long before it goes, whether and how a
// reply is awaited, what an acknowledgement and a data line do, how often a
// refused step is repeated and where the operation goes next. The sequencer
// (OperationSequencer) runs the rows and is the only one to move the step
// (advance, StepOutcome.h); the plan of the running operation (StepPlan.h)
// carries out the reply actions a row names and answers with the outcome.

// Which of the settings' time-outs is a step's interval: the least pause
// between the command before it and its own.
enum class Pacing {
    AtOnce,   // sent without a pause by initHlmBus (the acknowledgement of the bus initialisation)
    Protocol, // TimeOutProtokol: search, version, count, selects, reset, the pause before a read-back
    Read,     // TimeOutRead: the reading loop
    Write,    // TimeOutWrite: a written word or frame
};

// A refused or unconfirmed step is sent again while RetryCount is below
// `limit` (each repeat counts one); after that the operation goes to
// `fallback`, or with none no further.
struct RetryRule {
    int limit = 0;
    std::optional<StepValue> fallback = std::nullopt;
};

// The command of a step for the running operation.
struct StepCommand {
    QString frame;
    // A memory read is logged by its location rather than with a "Sending" line.
    bool memoryRead = false;
    qint64 location = 0;
};

struct StepRow {
    StepValue step;
    // The step's name in the traces, and its timer's.
    const char* name = "";

    // --- sending
    Pacing pacing = Pacing::AtOnce;
    // The reading loop: one command per interval, each after the reply to the
    // one before, until the plan says the last has gone.
    bool repeats = false;
    // A requested abort keeps the step from starting (the steps of a read).
    bool abortable = false;
    // Log lines and context set-up before the command; may be empty.
    void (*prepare)(StepDriver& driver) = nullptr;
    // nullopt where the step sends nothing for the running operation.
    std::optional<StepCommand> (*command)(const OperationContext& context, qint64 serial) = nullptr;
    // How sending sets AwaitingAck (unchanged when empty).
    std::optional<bool> awaitAck = std::nullopt;
    // The reader answers the command: the request is in flight, and the
    // operation stops when no reply has come within the reply time-out
    // (RequestExchange::ReplyTimeoutMs). False only for the HLM:BUS reset.
    bool expectsReply = true;
    // The plan's part once the command has gone (the reading loop moves on).
    ReplyAction sentAction = ReplyAction::None;

    // --- the acknowledgement
    // A step without a name does nothing with it but clear AwaitingAck. The
    // name is the step's in the "> Response to ... OK!/Failed!" line.
    QString (*ackName)(const OperationContext& context) = nullptr;
    // The OK line is written by the plan (with the write it confirms).
    bool okLoggedByPlan = false;
    // The step an OK leads to, where that is always the same one.
    std::optional<StepValue> nextOnOk = std::nullopt;
    // Where an OK leads to when that depends on the operation.
    StepOutcome (*onOk)(StepDriver& driver) = nullptr;
    // The plan's part of an OK, after onOk; its outcome moves the operation.
    ReplyAction okAction = ReplyAction::None;
    // What a refusal leads to: the step again, then the fallback.
    RetryRule retry = {};
    // The step writes the reader's memory: a refusal leaves the write unconfirmed.
    bool writesMemory = false;

    // --- a data line
    ReplyAction dataAction = ReplyAction::None;
};

// nullptr for the finished step and for a step the bus does not have.
const StepRow* stepRow(Bus bus, StepValue step);

// The bus initialisation that starts the search, the reads and the writes
// on the HLM:BUS (the M:BUS needs none).
QString hlmInitFrame();
void announceHlmInit(StepDriver& driver);
// The log lines before a command, shared by both buses.
void announceVersionRequest(StepDriver& driver);
void announceCardCountRequest(StepDriver& driver);
void announceWriteLocation(StepDriver& driver);
void announceReset(StepDriver& driver);

// The rows of one bus, in step order.
std::span<const StepRow> hlmStepRows();
std::span<const StepRow> mbusStepRows();
// The names of the paced steps of both buses, which are those of their timers.
QStringList stepTimerNames();
