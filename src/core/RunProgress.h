#pragma once
#include "common/StepTimer.h"
#include "link/Operation.h"

#include <QObject>
#include <functional>
#include <optional>

// Where a run over many slots stands: the slots done of its total, the time
// since it started and, once a slot is done, an estimate of the time left at
// the pace of the slots so far.
struct RunProgressReport {
    Operation operation = Operation::None;
    int done = 0;
    int total = 0; // 0 while the run does not know it yet
    qint64 elapsedMs = 0;
    std::optional<qint64> leftMs;
    qint64 serial = 0; // the reader the run works on; 0 when not known

    bool operator==(const RunProgressReport&) const = default;
};

// The run of "Read All Cards", "Read All functions" or "Update cards" as the
// link reports it, timed on the clock of a TimerFactory (the virtual clock in
// tests). The first report of an operation starts its run; the operation's
// end ends it.
class RunProgress : public QObject {
    Q_OBJECT
public:
    explicit RunProgress(TimerFactory& clock, QObject* parent = nullptr);

    // Where a new run learns the serial number of the reader it works on.
    void setSerialSource(std::function<qint64()> source) { m_serialSource = std::move(source); }
    void report(Operation operation, int done, int total);
    void end();
    bool isRunning() const { return m_report.operation != Operation::None; }
    const RunProgressReport& current() const { return m_report; }
    // The time since the run started, now (0 when none runs).
    qint64 elapsedMs() const { return isRunning() ? m_clock.nowMs() - m_startedAtMs : 0; }

signals:
    void changed(const RunProgressReport& report);
    void ended();

private:
    struct Pace {
        qint64 atMs;
        int done;
    };

    TimerFactory& m_clock;
    std::function<qint64()> m_serialSource;
    qint64 m_startedAtMs = 0;
    std::optional<Pace> m_pace;
    RunProgressReport m_report;
};
