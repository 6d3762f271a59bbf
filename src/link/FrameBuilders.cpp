/*
 * Each frame body is built by joining hexText fields and fixed digit strings, then wrapped by the
 * one helper frame(), so all six builders share the same framing.
 */
#include "link/FrameBuilders.h"

#include "link/BusCodes.h"
#include "link/HexText.h"

namespace {

QString frame(const QString& body)
{
    return QString(QLatin1Char(SOH)) + QLatin1Char(' ') + body + QLatin1Char(EOT);
}

const QString MbusBroadcast = QStringLiteral("FFFFFF");

} // namespace

QString shortFrame(qint64 code)
{
    return frame(hexText(code, 0));
}

QString selectFrame(qint64 pageCode, qint64 serial)
{
    return frame(hexText(pageCode, 3) + hexText(serial, 5));
}

QString prefixedFrame(qint64 n, const QString& prefix, const QString& suffix)
{
    // For example, prefix "5" and suffix "C0" give a width of 8 - 3 = 5 digits, keeping the body
    // at eight characters while the number fits.
    const int width = prefix.isEmpty() && suffix.isEmpty()
                          ? 0
                          : 8 - static_cast<int>(prefix.size() + suffix.size());
    return frame(prefix + hexText(n, width) + suffix);
}

QString mbusFrame(qint64 serial, const QString& payload)
{
    // The broadcast digits always come first, followed by the six-digit serial and then the
    // payload.
    return frame(MbusBroadcast + hexText(serial, 6) + payload);
}

QString mbusReadFrame(qint64 serial, qint64 location)
{
    return frame(MbusBroadcast + hexText(serial, 6) + QStringLiteral("06000006000000") +
                 hexText(location, 4) +
                 (location == MbusCardBase ? QStringLiteral("8000") : QStringLiteral("2000")));
}

QString mbusWriteFrame(qint64 serial, qint64 location, const QString& data)
{
    // The length field counts the data's bytes (two digits each) plus 5; for example, four data
    // digits give 2 + 5 = 7, written as two digits.
    const qint64 length = data.size() / 2 + 5;
    return frame(MbusBroadcast + hexText(serial, 6) + QStringLiteral("080000") +
                 hexText(length, 2) + QStringLiteral("00") + QStringLiteral("0000") +
                 hexText(location, 4) + data + QStringLiteral("00"));
}
