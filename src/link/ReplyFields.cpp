/*
 * Reads fields out of reply bodies by 1-based position. The HlmReply and MbusReply namespaces hold
 * the tests and field readers for each bus's layouts. Hexadecimal fields go through the HexText
 * conversions, and a field that is too short or does not convert comes back as nullopt.
 */
#include "link/ReplyFields.h"

#include "link/HexText.h"

QString bodyChars(const QString& body, int from, int to)
{
    // For example, from 2 to 6 is mid(1, 5), five characters, and mid cuts it short past the end
    // of the body.
    return body.mid(from - 1, to - from + 1);
}

namespace {

QChar charAt(const QString& body, int position)
{
    // A position outside the body gives a null QChar, which never equals a tested character.
    return position >= 1 && position <= body.size() ? body.at(position - 1) : QChar();
}

} // namespace

namespace HlmReply {

bool isAckOk(const QString& body)
{
    return body == QLatin1String("1");
}

bool isReaderFound(const QString& body)
{
    return charAt(body, 1) == QLatin1Char('5') && charAt(body, 7) == QLatin1Char('1');
}

std::optional<QString> foundSerial(const QString& body)
{
    return hexToDecText(bodyChars(body, 2, 6));
}

bool isVersion(const QString& body)
{
    // A version reply is recognised only by its reader kind in characters 1 to 4.
    return readerSlots(body).has_value();
}

std::optional<int> readerSlots(const QString& body)
{
    const QString kind = bodyChars(body, 1, 4);
    if (kind == QLatin1String("0800"))
        return LargeReaderSlots;
    if (kind == QLatin1String("0180"))
        return SmallReaderSlots;
    return std::nullopt;
}

std::optional<qint64> versionNumber(const QString& body)
{
    return HexToInt(bodyChars(body, 6, 8));
}

std::optional<qint64> cardCount(const QString& body)
{
    // The whole body is converted as one hexadecimal number.
    return HexToInt(body);
}

bool isCardNumberRead(const QString& body)
{
    return bodyChars(body, 1, 2) == QLatin1String("FF");
}

std::optional<QString> cardNumber(const QString& body)
{
    return hexToDecText(bodyChars(body, 3, 8));
}

QString functionCode(const QString& body)
{
    return bodyChars(body, 1, 2);
}

} // namespace HlmReply

namespace MbusReply {

bool isFiller(const QString& body)
{
    return body == QLatin1String(".");
}

bool isAckOk(const QString& body)
{
    // A "(" anywhere in the body counts.
    return body.contains(QLatin1Char('('));
}

std::optional<QString> foundSerial(const QString& body)
{
    return hexToDecText(bodyChars(body, 2, 7));
}

std::optional<QString> versionDisplay(const QString& body)
{
    QStringList parts;
    // Each byte needs the body to reach position + 1, so a body shorter than 31 characters, or any
    // byte that does not convert, gives nullopt.
    for (int position : {26, 28, 30}) {
        const auto byte = HexToInt(bodyChars(body, position, position + 1));
        if (!byte || body.size() < position + 1)
            return std::nullopt;
        parts << QString::number(*byte);
    }
    return parts.join(QLatin1Char('.'));
}

std::optional<qint64> versionNumber(const QString& body)
{
    if (body.size() < 31)
        return std::nullopt;
    // Takes the second digit of each of the three bytes that versionDisplay reads.
    return HexToInt(QString(charAt(body, 27)) + charAt(body, 29) + charAt(body, 31));
}

std::optional<qint64> cardCount(const QString& body)
{
    if (body.size() < 25)
        return std::nullopt;
    return HexToInt(bodyChars(body, 22, 25));
}

std::optional<QStringList> cardSlots(const QString& body)
{
    if (body.size() < 93)
        return std::nullopt;
    QStringList slotTexts;
    // The slots start at 30, 46, 62 and 78. The last one ends at 93, which the length check
    // guarantees.
    for (int first = 30; first < 94; first += 16)
        slotTexts << bodyChars(body, first, first + 15);
    return slotTexts;
}

std::optional<QString> paramBlock(const QString& body)
{
    const int length = static_cast<int>(body.size());
    if (length < 66)
        return std::nullopt;
    // For a body of length 100 this takes characters 35 to 98, which is 64 characters, leaving out
    // the final two.
    return bodyChars(body, length - 65, length - 2);
}

bool writeEchoMatches(const QString& body, const QString& dataWritten)
{
    // mid counts from 0, so index 29 is character 30.
    return body.mid(29, dataWritten.size()) == dataWritten;
}

} // namespace MbusReply
