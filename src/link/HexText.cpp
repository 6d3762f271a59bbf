/*
 * Converts between hexadecimal text, decimal text and bit strings, parsing hexadecimal through
 * HexToInt and hexDigitValue.
 */
#include "link/HexText.h"

#include "common/OperatorQuestions.h"

#include <QStringList>

std::optional<QString> hexToDecText(const QString& text)
{
    const auto value = HexToInt(text);
    // Text that HexToInt rejects gives nullopt rather than a number.
    return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
}

std::optional<QString> hexToBin(const QString& text)
{
    QString bits;
    for (QChar c : text) {
        const int digit = hexDigitValue(c);
        // Any non-hexadecimal character voids the whole result; each digit becomes exactly four
        // bits, so "A3" gives "10100011".
        if (digit < 0)
            return std::nullopt;
        bits += QString::number(digit, 2).rightJustified(4, QLatin1Char('0'));
    }
    return bits;
}

QString binToHex(const QString& bits, OperatorQuestions& questions)
{
    for (QChar c : bits) {
        if (c != QLatin1Char('0') && c != QLatin1Char('1')) {
            // The error goes to the operator, and the caller receives an empty string.
            questions.error(QStringLiteral("This is not binary number!"));
            return {};
        }
    }
    // Left-pads to a multiple of four bits, so "101" becomes "0101" and yields one digit; empty
    // input yields empty output.
    const QString padded = bits.rightJustified((bits.size() + 3) / 4 * 4, QLatin1Char('0'));
    QString hex;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        hex += hexText(padded.mid(i, 4).toInt(nullptr, 2));
    return hex;
}
