#pragma once
#include "link/OperationDisplay.h"

class LinkOperations;

// What the read and write operations show goes out as the link operations'
// signals, for the window (or nobody) to show.
class LinkDisplay : public virtual OperationDisplay {
public:
    explicit LinkDisplay(LinkOperations& link) : m_link(link) {}

    void setProgressMax(int maximum) override;
    void stepProgress() override;
    void resetProgress() override;
    void startTimeElapsed() override;
    void stopTimeElapsed() override;
    void setCaption(OperationButton button, const QString& caption) override;
    void setButtonEnabled(OperationButton button, bool enabled) override;

protected:
    LinkOperations& m_link;
};
