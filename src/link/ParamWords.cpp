/*
 * Converts between free-protocol and master-card texts and the four-digit words of the parameter
 * block.
 */
#include "link/ParamWords.h"

#include "link/HexText.h"

QString splitFreeProt(const QString& text, int half)
{
    // "1234" gives "0000" for half 1 and "1234" for half 2.
    if (text.size() == 4)
        return half == 1 ? QStringLiteral("0000") : text;
    if (text.size() == 8)
        return half == 1 ? text.left(4) : text.mid(4, 4);
    return QStringLiteral("0000");
}

std::optional<QString> splitMasterCard(const QString& text, int half)
{
    if (text.isEmpty())
        return QStringLiteral("0000");
    bool ok = false;
    // Decimal text only; a sign, spaces or hex digits fail the conversion.
    const qint64 value = text.toLongLong(&ok, 10);
    // More than six hex digits would push digits out of the two words.
    if (!ok || value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    const QString digits = hexText(value, 6);
    return half == 1 ? QStringLiteral("00") + digits.left(2) : digits.right(4);
}

std::optional<QString> freeProtFromWords(const QString& text)
{
    const auto value = HexToInt(text);
    if (!value)
        return std::nullopt;
    // Casting through quint32 turns values with the top bit set into negative numbers, so they
    // count as no protocol.
    if (static_cast<qint32>(static_cast<quint32>(*value)) <= 0)
        return QString();
    return text.left(4) == QLatin1String("0000") ? text.mid(4, 4) : text;
}
