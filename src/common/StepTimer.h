#pragma once
#include <QString>
#include <functional>
#include <memory>

// A window timer as the reader operations use it: while enabled it fires every
// `interval` milliseconds on the main thread; a handler that wants one shot
// disables the timer first. Enabling a running timer restarts its interval, as
// does changing the interval while enabled.
class StepTimer {
public:
    virtual ~StepTimer() = default;

    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual bool isEnabled() const = 0;

    void start() { setEnabled(true); }
    void stop() { setEnabled(false); }

    std::function<void()> onTimer;
};

// Makes step timers and tells the time. The program uses real timers and the
// real clock; tests use a virtual clock that jumps from deadline to deadline.
class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<StepTimer> createTimer(const QString& name, int intervalMs) = 0;
    // Milliseconds since an arbitrary fixed start.
    virtual qint64 nowMs() const = 0;
};
