#pragma once
#include <QString>

// The three time-outs (ms) that pace the exchange with the bus.
struct TimeOuts {
    int TimeOutProtokol = 300;
    int TimeOutRead = 300;
    int TimeOutWrite = 300;
    friend bool operator==(const TimeOuts&, const TimeOuts&) = default;
};

// The range of the dialog's time-out boxes. Values outside it may stand in
// the settings file and run the timers; only the boxes clamp them.
namespace TimeOutRange {
constexpr int Min = 200;
constexpr int Max = 999;
constexpr int MaxChars = 3;

int clamp(int ms);
// A box's text as its value: a decimal integer, Min when it is none, clamped.
int fromText(const QString& text);
} // namespace TimeOutRange
