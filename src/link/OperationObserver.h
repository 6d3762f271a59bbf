#pragma once
#include <QString>

// The operation that runs on the sequencer, told when it cannot go on: no
// reply came within the reply time-out, the port went away, or nothing is
// left to send or to await before the operation reached its end (a refused
// step whose repeats are used up, a reply that ends it early).
class OperationObserver {
public:
    virtual ~OperationObserver() = default;
    // `cause` is the log line that says why.
    virtual void operationStopped(const QString& cause) = 0;
};
