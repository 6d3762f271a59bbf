/*
 * Parses card numbers and pasted numbers as whole numbers after trimming, with hexadecimal forms
 * allowed only for pasted text.
 */
#include "data/CardNumberRules.h"

#include <limits>

namespace {

std::optional<qint64> trimmedNumber(const QString& text)
{
    bool ok = false;
    // toLongLong accepts a leading sign, so "+42" and "-3" both parse; the range check then
    // refuses "-3".
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

bool isValidCardNo(const QString& text)
{
    const auto value = trimmedNumber(text);
    // Valid values run from 1 to MaxCardNo − 1.
    return value && *value >= 1 && *value < MaxCardNo;
}

std::optional<QString> cardNoText(const QString& text)
{
    if (!isValidCardNo(text))
        return std::nullopt;
    // Re-printing the parsed value drops signs and leading zeros: " 0042" gives "42".
    return QString::number(*trimmedNumber(text));
}

std::optional<QString> pastedNumberAsDecimal(const QString& clipboardText)
{
    const QString text = clipboardText.trimmed();
    QString hexDigits;
    if (text.startsWith(QLatin1Char('$')))
        hexDigits = text.mid(1);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        hexDigits = text.mid(2);
    else if (const auto value = trimmedNumber(text);
             value && *value >= std::numeric_limits<qint32>::min() && *value <= std::numeric_limits<qint32>::max())
        return QString::number(*value);
    else
        return std::nullopt;

    // toULongLong would take a sign or a second prefix: only hex digits pass.
    if (hexDigits.isEmpty() || hexDigits.size() > 8)
        return std::nullopt;
    // Each character is lowercased and checked, so "$1G" or "0x-1" is refused.
    for (const QChar c : hexDigits) {
        const char16_t d = c.toLower().unicode();
        if (!((d >= u'0' && d <= u'9') || (d >= u'a' && d <= u'f')))
            return std::nullopt;
    }
    // Up to 8 hex digits fit in 32 bits unsigned: "$FFFFFFFF" gives "4294967295".
    return QString::number(hexDigits.toULongLong(nullptr, 16));
}
