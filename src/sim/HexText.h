#pragma once
#include "common/HexNumber.h"

#include <QByteArray>
#include <optional>

// Upper-case hexadecimal text as it travels on both buses.
namespace hextext {

// `value` in upper-case hexadecimal, padded on the left with zeros to `width`.
inline QByteArray number(quint64 value, int width)
{
    return hexText(qint64(value), width).toLatin1();
}

inline QByteArray bytes(const QByteArray& data)
{
    return data.toHex().toUpper();
}

inline bool isUpperHex(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// The value of upper-case hexadecimal text of at most eight digits.
inline std::optional<quint32> value(const QByteArray& text)
{
    if (!isUpperHex(text) || text.size() > 8)
        return std::nullopt;
    return quint32(text.toULong(nullptr, 16));
}

// Bytes from an even number of hexadecimal digits.
inline std::optional<QByteArray> toBytes(const QByteArray& text)
{
    if (!isUpperHex(text) || text.size() % 2 != 0)
        return std::nullopt;
    return QByteArray::fromHex(text);
}

} // namespace hextext
