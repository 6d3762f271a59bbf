#include "core/RunProgress.h"

RunProgress::RunProgress(TimerFactory& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

void RunProgress::report(Operation operation, int done, int total)
{
    const qint64 now = m_clock.nowMs();
    if (m_report.operation != operation) {
        m_report = RunProgressReport{};
        m_report.operation = operation;
        m_report.serial = m_serialSource ? m_serialSource() : 0;
        m_startedAtMs = now;
        m_pace.reset();
    }
    // The pace is taken from when the run knew its slots, so that the
    // requests before (the version, the count) do not count as slot work.
    if (!m_pace && total > 0)
        m_pace = Pace{now, done};
    m_report.done = done;
    m_report.total = total;
    m_report.elapsedMs = now - m_startedAtMs;
    m_report.leftMs.reset();
    if (m_pace && done > m_pace->done && total >= done)
        m_report.leftMs = (now - m_pace->atMs) * (total - done) / (done - m_pace->done);
    emit changed(m_report);
}

void RunProgress::end()
{
    if (!isRunning())
        return;
    m_report = RunProgressReport{};
    emit ended();
}
