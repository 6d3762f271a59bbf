#pragma once
#include "link/OperationContext.h"

#include <QString>

// What an operation reports while it runs: its progress, the time it has
// been at work, whether it runs (and may be aborted) and whether the operator
// may start it. What that looks like is the window's affair. Inherited
// virtually by the events of the read and the write operations, so that one
// implementation serves both.
class OperationDisplay {
public:
    virtual ~OperationDisplay() = default;

    virtual void setProgressMax(int maximum) = 0;
    virtual void stepProgress() = 0;
    virtual void resetProgress() = 0;
    virtual void startTimeElapsed() = 0;
    virtual void stopTimeElapsed() = 0;
    // `operation` runs and the operator may abort it, or it no longer does.
    virtual void operationRunning(Operation operation, bool running) = 0;
    // Whether the operator may start `operation` now.
    virtual void operationAvailable(Operation operation, bool available) = 0;
};
