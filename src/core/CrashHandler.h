#pragma once
#include <QString>
#include <QStringList>

// Catches what no handler catches: fatal signals (SIGSEGV, SIGABRT, SIGFPE,
// SIGBUS, SIGILL) and exceptions that reach std::terminate. Either writes the
// bug report file prepared by install() and lets the process end as it would
// have; the next start shows the report. The signal path only uses
// async-signal-safe calls on memory prepared in advance.
namespace CrashHandler {

// `reportPath`: the file to write; `header`: the report's version line.
void install(const QString& reportPath, const QString& header);

// Keeps one log line for a report (the newest few are kept); main thread.
void recordLine(const QString& line);
// The kept lines, oldest first.
QStringList recordedLines();

// The calling thread's stack as text, where the platform offers it.
QStringList backtrace();

// After a report has been written by other means, a following abort does
// not overwrite it.
void markReportWritten();

} // namespace CrashHandler
