#pragma once
#include "common/StepTimer.h"

#include <QObject>
#include <QString>
#include <memory>

// A count-up clock: start, stop, reset to zero, its time as "hh:nn:ss", and an
// end-of-time event raised once per run when the count reaches `endOfTimeMs`
// (0: no end). Runs on the step timers of a TimerFactory, so tests drive it
// with the virtual clock.
class CountUpClock : public QObject {
    Q_OBJECT
public:
    CountUpClock(TimerFactory& timers, const QString& name, qint64 endOfTimeMs = 0);
    ~CountUpClock();

    void start();
    void stop();
    void reset();
    bool isRunning() const { return m_running; }

    qint64 elapsedMs() const;
    // "hh:nn:ss"; hours keep counting past 99.
    QString text() const;
    static QString formatTime(qint64 ms);

signals:
    // Once a second while running, and at a reset: for the display.
    void ticked();
    // The count reached the end of time (once per run).
    void endOfTime();

private:
    void armEnd();


    TimerFactory& m_timers;
    std::unique_ptr<StepTimer> m_tick;
    std::unique_ptr<StepTimer> m_end;
    qint64 m_endOfTimeMs;
    qint64 m_accumulatedMs = 0;
    qint64 m_startedAt = 0;
    bool m_running = false;
    bool m_endRaised = false;
};
