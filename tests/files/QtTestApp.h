#pragma once
#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <ostream>

// The event loop that the watch, timers and the worker's hand-overs need.
// GoogleTest owns main(), so the application object is made on first use.
inline QCoreApplication& qtTestApp()
{
    static int argc = 1;
    static char name[] = "files_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs the event loop until `done` holds or `timeoutMs` passed.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    qtTestApp();
    return QTest::qWaitFor(done, timeoutMs);
}

// Runs the event loop for `ms` milliseconds.
inline void spin(int ms)
{
    qtTestApp();
    QTest::qWait(ms);
}

// Readable QString values in GoogleTest messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
