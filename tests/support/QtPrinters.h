#pragma once
// Qt values in GoogleTest messages. GoogleTest finds PrintTo next to the
// printed type, so a test file that compares such values includes this header.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// "text"
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// [one | two]
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

// 01 58 31 04
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << bytes.toHex(' ').toStdString();
}
