/*
 * Checks text against the two-hex-digit form and the function codes that a slot may store.
 */
#include "exchange/CardValueRules.h"

bool isTwoHexDigits(const QString& text)
{
    if (text.size() != 2)
        return false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

bool isStorableFuncCode(const QString& text)
{
    // Only the first character is tested: "4a" passes, "8F" fails.
    return isTwoHexDigits(text) && (text[0] == QLatin1Char('0') || text[0] == QLatin1Char('4'));
}
