#pragma once
// The event loop that the watch, timers and the worker's hand-overs need; the
// application object comes from the tests' main() (tests/support).
#include "support/QtPrinters.h"

#include <QTest>

#include <functional>

// Runs the event loop until `done` holds or `timeoutMs` passed.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    return QTest::qWaitFor(done, timeoutMs);
}

// Runs the event loop for `ms` milliseconds.
inline void spin(int ms)
{
    QTest::qWait(ms);
}
