#pragma once
#include "common/StepTimer.h"

#include <array>
#include <memory>

// The step timers of the reader operations, named after their step. All are
// used as one-shots (sending switches the timer off) except TReadCards,
// which keeps firing until it switches itself off.
enum class StepTimerId {
    TSearchVEK,
    TGetVersion,
    TGetCardNo,
    TSelMemReadDevice,
    TSelSubMemReadDevice,
    TReadCards,
    TSelMemWriteDevice,
    TSelSubMemWriteDevice,
    TWriteCard,
    TReset,
    TVerifyWrite,
};
inline constexpr int StepTimerCount = static_cast<int>(StepTimerId::TVerifyWrite) + 1;

class StepTimers {
public:
    explicit StepTimers(TimerFactory& factory);

    StepTimer& operator[](StepTimerId id) { return *m_timers[index(id)]; }
    const StepTimer& operator[](StepTimerId id) const { return *m_timers[index(id)]; }

    // The three time-outs of the settings: protocol for the select, version,
    // count, search, reset and verify steps, read for TReadCards, write for TWriteCard.
    void setTimeouts(int protocolMs, int readMs, int writeMs);
    int protocolTimeout() const;
    int readTimeout() const;
    int writeTimeout() const;

    void stopAll();
    bool anyEnabled() const;

    static QString name(StepTimerId id);

private:
    static std::size_t index(StepTimerId id) { return static_cast<std::size_t>(id); }
    std::array<std::unique_ptr<StepTimer>, StepTimerCount> m_timers;
};
