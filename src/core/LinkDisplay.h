#pragma once
#include "core/ResultReports.h"

// What the read and write operations show goes to the reports of the link
// operations, for the window (or nobody) to show.
class LinkDisplay : public virtual OperationDisplay {
public:
    explicit LinkDisplay(ResultReports& reports) : m_reports(reports) {}

    void progress(Operation operation, int done, int total) override { m_reports.progress(operation, done, total); }
    void runProgress(Operation operation, int done, int total) override
    {
        m_reports.runProgress(operation, done, total);
    }
    void startTimeElapsed() override { m_reports.startTimeElapsed(); }
    void stopTimeElapsed() override { m_reports.stopTimeElapsed(); }
    void operationRunning(Operation operation, bool running) override
    {
        m_reports.operationRunning(operation, running);
    }
    void operationAvailable(Operation operation, bool available) override
    {
        m_reports.operationAvailable(operation, available);
    }

protected:
    ResultReports& m_reports;
};
