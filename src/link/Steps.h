#pragma once
// The steps of the reader operations, one enum per bus. The values are the
// step numbers the operation log, the traces and the reader documentation
// use, so "step 5" means the same everywhere.

enum class HlmStep : int {
    InitForSearch = 0,  // acknowledgement of the bus initialisation before the search
    Search = 1,         // acknowledgement of the search, then the readers' answers
    Version = 2,        // acknowledgement of the initialisation before a read; data: the version
    SelectPage = 3,     // acknowledgement of a page select
    SelectSubPage = 4,
    ReadMemory = 5,     // data: one memory read
    InitForWrite = 6,
    SelectWritePage = 7,
    SelectWriteSubPage = 8,
    WriteWord = 9,
    CardCount = 10,     // data: the used-slot count
    Reset = 11,         // no reply follows
    // The program's own step, not the readers': the pause after a single card
    // write before its read-back, then the initialisation that starts it.
    VerifyWrite = 12,
    Finished = 99,
};

enum class MbusStep : int {
    Search = 1,
    ReadParams = 2,
    Version = 3,
    CardCount = 4,
    ReadSlots = 5,      // four slots per read
    Write = 6,          // data: the echo of the write
    Reset = 7,          // data: the end of the reset
    Finished = 99,
};

// OperationStep: a step of either bus. Which enum applies follows from the
// working port's bus; both buses use the same value for a finished operation.
class StepValue {
public:
    constexpr StepValue() = default;
    constexpr StepValue(HlmStep step) : m_number(static_cast<int>(step)) {}
    constexpr StepValue(MbusStep step) : m_number(static_cast<int>(step)) {}

    constexpr int number() const { return m_number; }
    constexpr HlmStep hlm() const { return static_cast<HlmStep>(m_number); }
    constexpr MbusStep mbus() const { return static_cast<MbusStep>(m_number); }

    friend constexpr bool operator==(StepValue, StepValue) = default;

private:
    int m_number = static_cast<int>(HlmStep::Finished);
};

inline constexpr StepValue StepFinished{HlmStep::Finished};
static_assert(StepValue{HlmStep::Finished} == StepValue{MbusStep::Finished});
