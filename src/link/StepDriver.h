#pragma once
#include "link/Bus.h"
#include "link/OperationContext.h"
#include "link/StepOutcome.h"
#include "link/StepPlan.h"
#include "link/StepTimers.h"

#include <QString>

// What the reply dispatcher and the step tables may do to the running
// operation: read and change its context, start its step timers and write
// to the operation log. The sequencer implements it.
class StepDriver {
public:
    virtual ~StepDriver() = default;

    virtual Bus bus() const = 0;
    virtual OperationContext& context() = 0;
    // The plan of the operation started last; nullptr before the first.
    virtual StepPlan* plan() = 0;
    virtual void log(const QString& line) = 0;
    // Moves the operation to the step that follows `outcome`.
    virtual void advance(const StepOutcome& outcome) = 0;
    // Starts the timer of the next step.
    virtual void startStep(StepTimerId id) = 0;
    // Starts it when no abort was requested; otherwise the operation stays stopped.
    virtual void startStepUnlessAborted(StepTimerId id) = 0;
    // The reply to the command in flight is complete: the bus is free for
    // the next command.
    virtual void replyComplete() = 0;
};
