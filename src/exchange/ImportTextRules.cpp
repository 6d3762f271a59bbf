/*
 * Checks a line's text for control characters and reads strict signed decimal whole numbers into
 * 32 bits, refusing anything else.
 */
#include "exchange/ImportTextRules.h"

#include <algorithm>
#include <limits>

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

std::optional<qint32> parseWholeNumber32(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // A lone sign or an empty text has no digits and is refused.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Stopping once the magnitude passes 2^31 keeps the 64-bit sum from overflowing on long
        // digit runs; 2^31 itself must pass so that -2147483648 can still be read.
        if (value > qint64(1) << 31)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // +2147483648 gets through the loop but is refused here.
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return qint32(value);
}
