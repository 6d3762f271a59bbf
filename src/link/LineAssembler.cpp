/*
 * Splits received bytes at the line-end byte and carries an unfinished tail over from one append
 * call to the next.
 */
#include "link/LineAssembler.h"

LineAssembler::LineAssembler(char lineEnd, qsizetype capacity)
    : m_lineEnd(lineEnd), m_capacity(capacity)
{
}

QList<QByteArray> LineAssembler::append(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    m_pending += bytes;
    qsizetype start = 0;
    for (qsizetype end = m_pending.indexOf(m_lineEnd); end >= 0;
         end = m_pending.indexOf(m_lineEnd, start)) {
        lines.append(m_pending.mid(start, end - start + 1));
        start = end + 1;
    }
    m_pending.remove(0, start);
    // A capacity of 0 or less turns trimming off; with capacity 4096 and 5000 held bytes, the
    // first 904 bytes are dropped.
    if (m_capacity > 0 && m_pending.size() > m_capacity)
        m_pending.remove(0, m_pending.size() - m_capacity);
    return lines;
}
