#pragma once
#include "link/StepOutcome.h"

#include <QString>
#include <optional>

// What a reply, or a command just sent, does in a step, as the step's table
// row names it. The plan of the running operation carries it out.
enum class ReplyAction {
    None,
    ReaderFound,          // a reader answered the search
    Version,              // the reader's version: store it, pick the next step
    CardCount,            // the used-slot count: store it, work out the last slot
    MemoryRead,           // one memory read: a card number, a function code or parameter words
    CardSlots,            // four slots of an M:BUS read
    ParamBlock,           // the parameter block of an M:BUS read
    WriteEcho,            // the M:BUS echo of a write: compare it with the data sent
    ResetDone,            // the M:BUS reader has ended its reset
    WritePageSelected,    // OK to the page select of a write
    WriteSubPageSelected, // OK to the sub-page select of a write
    WordWritten,          // OK to one written word: count it
    ReadSent,             // a read of the reading loop has gone out: move the location on
    ResetSent,            // the reset has gone out: what the write did is settled
};

// The operation that runs on the sequencer: reading, writing or the search.
// The step tables say which action a reply calls for; the plan keeps what the
// operation has gathered and says where it goes from there, as a StepOutcome
// that the sequencer's advance() carries out. It is chosen when the operation
// starts and stays until the next one starts, so that the late replies of an
// operation still reach it.
class StepPlan {
public:
    virtual ~StepPlan() = default;
    // Empty when the plan has nothing to do for `action`.
    virtual std::optional<StepOutcome> onReply(ReplyAction action, const QString& body) = 0;
};
