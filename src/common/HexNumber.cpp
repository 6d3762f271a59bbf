/*
 * Reads and writes the hexadecimal numbers of the link and the files digit by digit; versionText
 * splits a version's hex digits into decimal parts.
 */
#include "common/HexNumber.h"

#include <QStringList>

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

std::optional<qint64> HexToInt(const QString& text)
{
    // Fifteen digits are at most 60 bits, so value * 16 + digit can never overflow the qint64.
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

QString hexText(qint64 value, int width)
{
    // A negative value keeps only its low 32 bits, so -2 becomes FFFFFFFE rather than a 16-digit
    // text.
    const quint64 bits = value < 0 ? static_cast<quint64>(value) & 0xFFFFFFFFu
                                   : static_cast<quint64>(value);
    return QString::number(bits, 16).toUpper().rightJustified(qMax(width, 0), QLatin1Char('0'));
}

QString versionText(qint64 version)
{
    if (version == 0)
        return {};
    const QString digits = hexText(version, 3).left(3);
    QStringList parts;
    for (QChar c : digits)
        parts << QString::number(hexDigitValue(c));
    return parts.join(QLatin1Char('.'));
}
