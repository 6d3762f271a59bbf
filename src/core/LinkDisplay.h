#pragma once
#include "link/OperationDisplay.h"

class LinkOperations;

// What the read and write operations show goes out as the link operations'
// signals, for the window (or nobody) to show.
class LinkDisplay : public virtual OperationDisplay {
public:
    explicit LinkDisplay(LinkOperations& link) : m_link(link) {}

    void progress(Operation operation, int done, int total) override;
    void runProgress(Operation operation, int done, int total) override;
    void startTimeElapsed() override;
    void stopTimeElapsed() override;
    void operationRunning(Operation operation, bool running) override;
    void operationAvailable(Operation operation, bool available) override;

protected:
    LinkOperations& m_link;
};
