#pragma once
#include "link/Steps.h"

#include <optional>

// How the step in progress came out, and so where the operation goes next.
// OperationSequencer::advance takes it; nothing else moves OperationStep.
// For an OK or a refusal the step's table row says what follows; where the
// operation's plan decides, it names the step it chose.
struct StepOutcome {
    enum class Kind {
        Ok,       // the acknowledgement was OK: the row's next step on OK
        Refused,  // it was refused: the row's next step on refusal
        Enter,    // `step` is in progress now: its command goes out or its reply is awaited
        Next,     // the plan's choice: `step` follows, its timer starts
        Finished, // the operation has ended; no acknowledgement is awaited
    };

    Kind kind = Kind::Finished;
    StepValue step = StepFinished;
    // How AwaitingAck is set on entering `step`; unchanged when empty.
    std::optional<bool> awaitAck = std::nullopt;
    // Next: an abort requested meanwhile keeps the step's timer off.
    bool unlessAborted = false;

    static constexpr StepOutcome ok() { return {Kind::Ok}; }
    static constexpr StepOutcome refused() { return {Kind::Refused}; }
    static constexpr StepOutcome enter(StepValue step, std::optional<bool> awaitAck = std::nullopt)
    {
        return {Kind::Enter, step, awaitAck};
    }
    static constexpr StepOutcome next(StepValue step, std::optional<bool> awaitAck = std::nullopt)
    {
        return {Kind::Next, step, awaitAck};
    }
    static constexpr StepOutcome nextUnlessAborted(StepValue step, std::optional<bool> awaitAck = std::nullopt)
    {
        return {Kind::Next, step, awaitAck, true};
    }
    static constexpr StepOutcome finished() { return {Kind::Finished}; }
};
