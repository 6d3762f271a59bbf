/*
 * Holds the input rules of the "Set parameters" dialog as plain functions: checks that return a
 * message or nullopt, key and paste filters, and the texts of its lists and labels.
 */
#include "data/SetParamsRules.h"

#include "data/ReaderTable.h"
#include "data/ReaderTexts.h"

namespace {
constexpr qint64 MasterCardLimit = 16777215;
constexpr int RelayTimeKeys = 31;
constexpr int LastVersionWithoutReaderMode = 517;
constexpr char16_t Backspace = u'\b';
} // namespace

std::optional<QString> checkFreeProt(const std::array<QString, 4>& freeProts)
{
    for (int i = 0; i < 4; ++i) {
        const qsizetype length = freeProts[std::size_t(i)].size();
        // The message numbers the protocols from 1, so lengths {4, 6, 0, 0} report "Free protokol
        // 2".
        if (length != 0 && length != 4 && length != 8)
            return QStringLiteral("Irregular length of Free protokol %1!").arg(i + 1);
    }
    return std::nullopt;
}

std::optional<QString> checkMaxValMasterCard(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Text that is not a number or is negative is refused, with the input added to the message.
    if (ok && value >= 0 && value < MasterCardLimit)
        return std::nullopt;
    return QStringLiteral("Irregular value of Master card [max. 16777215]! Input: ") + text;
}

std::optional<QChar> freeProtKey(QChar key)
{
    if (key >= u'a' && key <= u'z')
        key = key.toUpper();
    if (key == Backspace || (key >= u'0' && key <= u'9') || (key >= u'A' && key <= u'F'))
        return key;
    return std::nullopt;
}

QString freeProtText(const QString& text)
{
    QString kept;
    // Pasted text keeps only hexadecimal characters, in upper case, and drops backspaces; "1a2g"
    // becomes "1A2".
    for (const QChar c : text)
        if (const auto passed = freeProtKey(c); passed && *passed != Backspace)
            kept += *passed;
    return kept;
}

bool masterCardKeyPasses(QChar key, const QString& text)
{
    if (key == Backspace)
        return true;
    if (key < u'0' || key > u'9')
        return false;
    // A zero is refused only as the first character, so "10" can still be typed.
    return !(key == u'0' && text.isEmpty());
}

QString masterCardText(const QString& text)
{
    return text == QLatin1String("0") ? QString() : text;
}

bool showsAdditionalTab(int version)
{
    return version > LastVersionWithoutReaderMode;
}

QString readerStatusText(const QString& status)
{
    // Any status other than exactly "ONLINE" gets the offline text.
    return status == kStatusOnline
               ? QStringLiteral("Reader appears to be online. All changes to parameters will be sent to VEK!")
               : QStringLiteral("Reader appears to be offline. You can save yours setting for parameters but "
                                "they will not be written in VEK until it comes online!");
}

QStringList relayTimeTexts()
{
    QStringList texts;
    for (int key = 0; key < RelayTimeKeys; ++key)
        texts << relayTimeText(key, QStringLiteral(","));
    return texts;
}

QStringList rexTexts()
{
    QStringList texts;
    for (int rex = 0; rex <= 3; ++rex)
        texts << rexText(rex);
    return texts;
}
