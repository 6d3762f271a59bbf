/*
 * Keeps the operation log lines in memory and emits lineAppended after each line is stored, so a
 * listener that reads the log already sees that line.
 */
#include "core/OperationLog.h"

OperationLog::OperationLog(QObject* parent) : QObject(parent) {}

void OperationLog::append(const QString& line)
{
    m_lines.append(line);
    emit lineAppended(line);
}

QString OperationLog::lastLine() const
{
    return m_lines.isEmpty() ? QString() : m_lines.constLast();
}

QStringList OperationLog::lastLines(qsizetype count) const
{
    const qsizetype n = qBound<qsizetype>(0, count, m_lines.size());
    // The count is clamped to 0..size: asking for 5 of 3 lines gives all three, and a negative
    // count gives none.
    return m_lines.mid(m_lines.size() - n);
}
