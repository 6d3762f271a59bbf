#pragma once
// An operation log whose lines go to a stream of the command-line tool.
#include "common/LogSink.h"

#include <QTextStream>

class StreamLog : public LogSink {
public:
    explicit StreamLog(QTextStream& stream) : m_stream(stream) {}
    void appendLine(const QString& line) override { m_stream << line << '\n'; }

private:
    QTextStream& m_stream;
};
