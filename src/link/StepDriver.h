#pragma once
#include "link/Bus.h"
#include "link/OperationContext.h"
#include "link/StepOutcome.h"
#include "link/StepPlan.h"

#include <QString>

// What the reply dispatcher and the step tables may do to the running
// operation: read and change its context, move it on through advance() and
// write to the operation log. The sequencer implements it.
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
    // The reply to the command in flight is complete: the bus is free for
    // the next command.
    virtual void replyComplete() = 0;
};
