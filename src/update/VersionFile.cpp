/*
 * Turns the version text into a comparable integer, and splits the server's version file into its
 * three ";" fields.
 */
#include "update/VersionFile.h"

VersionNumberResult versionFileNumber(const QString& text)
{
    QString digits = text;
    // Only the first dot is removed: "3.0.1" becomes "30.1", which then fails the digit test.
    const qsizetype stop = digits.indexOf(QLatin1Char('.'));
    if (stop >= 0)
        digits.remove(stop, 1);
    VersionNumberResult result;
    // At most 18 digits keeps the value below 10^18, inside qint64; an empty text is an error.
    bool allDigits = !digits.isEmpty() && digits.size() <= 18;
    for (const QChar c : digits)
        allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!allDigits) {
        result.error = QStringLiteral("'%1' is not a valid integer value").arg(digits);
        return result;
    }
    result.ok = true;
    result.value = digits.toLongLong();
    return result;
}

VersionFile parseVersionFile(const QString& text)
{
    const QChar sep(QLatin1Char(';'));
    // Only the hash field is trimmed; the size field keeps any line break, so "3.1;1234\n" gives
    // sizeText "1234\n".
    return {separatedField(text, sep, 1), separatedField(text, sep, 2), separatedField(text, sep, 3).trimmed()};
}
