#pragma once
#include <QByteArray>

// A reply line as the wire carries it: SOH, the text, EOT.
inline QByteArray wireLine(const QByteArray& text)
{
    return QByteArray("\x01") + text + QByteArray("\x04");
}
