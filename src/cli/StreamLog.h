#pragma once
// An operation log whose lines go to a stream of the command-line tool
// (standard output, standard error or a log file).
#include "common/LogSink.h"

#include <QTextStream>

class StreamLog : public LogSink {
public:
    // `EachLine` flushes after every line, so a log file can be followed
    // while an operation runs.
    enum class Flush { AtEnd, EachLine };

    explicit StreamLog(QTextStream* stream = nullptr, Flush flush = Flush::AtEnd)
        : m_stream(stream), m_flush(flush) {}
    void setStream(QTextStream* stream) { m_stream = stream; }

    void appendLine(const QString& line) override
    {
        if (!m_stream)
            return;
        *m_stream << line << '\n';
        if (m_flush == Flush::EachLine)
            m_stream->flush();
    }

private:
    QTextStream* m_stream;
    Flush m_flush;
};
