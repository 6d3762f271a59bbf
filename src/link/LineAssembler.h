#pragma once
#include <QByteArray>
#include <QList>

// Cuts a byte stream into lines at a line-end byte. Bytes of an unfinished line
// are held back until its line end arrives. At most `capacity` held bytes are
// kept, like a full receive buffer: older bytes are dropped first.
class LineAssembler {
public:
    explicit LineAssembler(char lineEnd = '\x04', qsizetype capacity = 4096);

    void setLineEnd(char lineEnd) { m_lineEnd = lineEnd; }
    void setCapacity(qsizetype capacity) { m_capacity = capacity; }
    // Adds received bytes; returns the lines they complete, each with its line end.
    QList<QByteArray> append(const QByteArray& bytes);
    void clear() { m_pending.clear(); }
    qsizetype pendingSize() const { return m_pending.size(); }

private:
    char m_lineEnd;
    qsizetype m_capacity;
    QByteArray m_pending;
};
