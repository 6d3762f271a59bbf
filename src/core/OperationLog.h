#pragma once
#include "common/LogSink.h"

#include <QObject>
#include <QStringList>

// The operation log: an append-only list of lines that every part of the
// program writes its steps into. Lines are only ever added at the end; the log
// is never cleared and has no length limit. Main thread only.
class OperationLog : public QObject, public LogSink {
    Q_OBJECT
public:
    explicit OperationLog(QObject* parent = nullptr);

    void append(const QString& line);
    void appendLine(const QString& line) override { append(line); }

    qsizetype lineCount() const { return m_lines.size(); }
    QString line(qsizetype index) const { return m_lines.value(index); }
    // The newest line; empty when the log is empty.
    QString lastLine() const;
    // Up to `count` newest lines, oldest first.
    QStringList lastLines(qsizetype count) const;
    const QStringList& lines() const { return m_lines; }

signals:
    void lineAppended(const QString& line);

private:
    QStringList m_lines;
};
