#pragma once
#include "link/OperationContext.h"

#include <QString>

// What an operation shows while it runs: the progress bar PB, the count-up
// clock TimeElapsed, and the captions and enabled states of its buttons.
// Inherited virtually by the events of the read and the write operations, so
// that one implementation serves both.
class OperationDisplay {
public:
    virtual ~OperationDisplay() = default;

    virtual void setProgressMax(int maximum) = 0;
    virtual void stepProgress() = 0;
    virtual void resetProgress() = 0;
    virtual void startTimeElapsed() = 0;
    virtual void stopTimeElapsed() = 0;
    // The caption of a button ("Abort" while its operation runs).
    virtual void setCaption(OperationButton button, const QString& caption) = 0;
    virtual void setButtonEnabled(OperationButton button, bool enabled) = 0;
};
