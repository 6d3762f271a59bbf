#pragma once
#include "common/LogSink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Printing Qt strings in GoogleTest failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << bytes.toHex(' ').toStdString();
}

struct RecordingLog : LogSink {
    QStringList lines;
    void appendLine(const QString& line) override { lines << line; }
};

// A reply line as the wire carries it: SOH, the text, EOT.
inline QByteArray wireLine(const QByteArray& text)
{
    return QByteArray("\x01") + text + QByteArray("\x04");
}

#include "link/Steps.h"

inline void PrintTo(StepValue step, std::ostream* os)
{
    *os << "step " << step.number();
}
