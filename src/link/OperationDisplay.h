#pragma once
#include "link/OperationContext.h"

#include <QString>

// What an operation reports while it runs: how far it is, the time it has
// been at work, whether it runs (and may be aborted) and whether the operator
// may start it. What that looks like is the window's affair. Inherited
// virtually by the events of the read and the write operations, so that one
// implementation serves both.
class OperationDisplay {
public:
    virtual ~OperationDisplay() = default;

    // How far the operation's work in hand is: `done` of `total` slots
    // read, words or frames written. (0, 0): it has ended, nothing is under way.
    virtual void progress(Operation operation, int done, int total) = 0;
    // How far a run over many slots is ("Read All Cards", "Read All
    // functions", "Update cards"): `done` of `total` slots, total 0 while not
    // yet known. The first report starts the run; it ends with the operation.
    virtual void runProgress(Operation operation, int done, int total) = 0;
    virtual void startTimeElapsed() = 0;
    virtual void stopTimeElapsed() = 0;
    // `operation` runs and the operator may abort it, or it no longer does.
    virtual void operationRunning(Operation operation, bool running) = 0;
    // Whether the operator may start `operation` now.
    virtual void operationAvailable(Operation operation, bool available) = 0;
};
