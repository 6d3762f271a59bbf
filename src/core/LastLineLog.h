#pragma once
#include "common/LogSink.h"

// Forwards log lines and remembers the newest, which tells why an operation
// stopped.
class LastLineLog : public LogSink {
public:
    explicit LastLineLog(LogSink& target) : m_target(target) {}
    void appendLine(const QString& line) override
    {
        m_last = line;
        m_target.appendLine(line);
    }
    QString last() const { return m_last; }

private:
    LogSink& m_target;
    QString m_last;
};
