#pragma once
#include <QString>

// Where the operation log lines of the core go. The window appends them to its
// log view, the command-line tool to a file or standard error, tests to a list.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void appendLine(const QString& line) = 0;
};
