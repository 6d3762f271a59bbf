#pragma once
#include "link/Steps.h"

#include <optional>

// How the step in progress came out, and so where the operation goes next.
// OperationSequencer::advance takes it; nothing else moves OperationStep or
// starts a step. The reply dispatcher reports an acknowledgement as OK or
// refused, and the step's table row says what follows; the plan of the
// running operation answers every reply action with one of these.
struct StepOutcome {
    enum class Kind {
        Ok,       // the acknowledgement was OK: the row's next step on OK
        Refused,  // it was refused: the row's retry rule
        Enter,    // `step` is in progress now: its command goes out or its reply is awaited
        Next,     // `step` follows: its command goes when its interval has passed
        Retry,    // the step in progress failed: the row's retry rule
        Stay,     // nothing moves: further replies of the step are awaited, a repeating step goes on
        LastSent, // (for a command sent) the repeating step has sent its last: its replies are still awaited
        Failed,   // the operation goes no further: it stops once nothing is left in flight
        Ended,    // the plan has ended the operation and said so; the step is the finished one already
        Finished, // the operation is over: no step, no acknowledgement awaited
    };

    Kind kind = Kind::Stay;
    StepValue step = StepFinished;
    // How AwaitingAck is set on entering `step`; unchanged when empty.
    std::optional<bool> awaitAck = std::nullopt;
    // Next: `step` is in progress at once, before its command goes, so that a
    // line arriving meanwhile is taken as its own.
    bool enteredAtOnce = false;

    static constexpr StepOutcome ok() { return {Kind::Ok}; }
    static constexpr StepOutcome refused() { return {Kind::Refused}; }
    static constexpr StepOutcome enter(StepValue step, std::optional<bool> awaitAck = std::nullopt)
    {
        return {Kind::Enter, step, awaitAck};
    }
    static constexpr StepOutcome next(StepValue step) { return {Kind::Next, step}; }
    // `step` follows, and is in progress from now on with AwaitingAck as given.
    static constexpr StepOutcome nextEnteredAtOnce(StepValue step, std::optional<bool> awaitAck = std::nullopt)
    {
        return {Kind::Next, step, awaitAck, true};
    }
    static constexpr StepOutcome retry() { return {Kind::Retry}; }
    static constexpr StepOutcome stay() { return {Kind::Stay}; }
    static constexpr StepOutcome lastSent() { return {Kind::LastSent}; }
    static constexpr StepOutcome failed() { return {Kind::Failed}; }
    static constexpr StepOutcome ended() { return {Kind::Ended}; }
    static constexpr StepOutcome finished() { return {Kind::Finished}; }
};
