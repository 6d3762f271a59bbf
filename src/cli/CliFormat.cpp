/*
 * Turns one field value into text that stays on one output line, using backslash escapes.
 */
#include "cli/CliFormat.h"

QString cliValueText(const FieldValue& value, const QString& separators)
{
    if (isNull(value))
        return QString();
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? QStringLiteral("1") : QStringLiteral("0");
    const QString text = toText(value);
    QString escaped;
    escaped.reserve(text.size());
    // Example with separators ";": the text a;b\c becomes a\;b\\c, because the backslash test
    // comes before the separator test.
    for (QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped += QLatin1String("\\\\");
        else if (c == QLatin1Char('\r'))
            escaped += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            escaped += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QLatin1String("\\t");
        else if (separators.contains(c))
            escaped += QLatin1Char('\\') + c;
        else if (c.category() == QChar::Other_Control)
            // An escape sequence in a file name would drive the terminal.
            escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}
