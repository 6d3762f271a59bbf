#include "exchange/TextLines.h"

#include <QStringDecoder>

QString decodeUtf8Text(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8); // skips a mark at the start
    return decoder.decode(bytes);
}

QString decodeLocalText(const QByteArray& bytes)
{
    const auto marked = QStringConverter::encodingForData(bytes);
    const bool hasMark = marked && bytes.size() >= 2
                         && (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE")
                             || bytes.startsWith("\xFE\xFF"));
    QStringDecoder decoder(hasMark ? *marked : QStringConverter::System);
    return decoder.decode(bytes);
}

QStringList splitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines << text.mid(start);
    return lines;
}

QString joinCrLfLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString lastNonEmptyLine(const QStringList& lines)
{
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (!it->isEmpty())
            return *it;
    return QString();
}
