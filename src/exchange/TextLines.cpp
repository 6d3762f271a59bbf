/*
 * Reads an exchange file's bytes up to a line limit, decodes them as UTF-8 or the system code
 * page, and splits and joins lines. Both readAtMostLines and splitTextLines treat CR LF, a lone LF
 * and a lone CR each as one line end.
 */
#include "exchange/TextLines.h"

#include <QStringDecoder>

std::optional<QByteArray> readAtMostLines(QIODevice& in, qsizetype maxLines)
{
    constexpr qint64 kChunk = 64 * 1024;
    QByteArray bytes;
    qsizetype lineEnds = 0;
    char previous = 0;
    for (QByteArray chunk = in.read(kChunk); !chunk.isEmpty(); chunk = in.read(kChunk)) {
        for (const char c : chunk) {
            // CR LF is one line end, as are a lone CR and a lone LF.
            if (c == '\r' || (c == '\n' && previous != '\r'))
                ++lineEnds;
            // previous carries over between chunks, so a CR at the end of one chunk followed by an
            // LF at the start of the next counts as one line end.
            previous = c;
        }
        // The count is checked once per chunk: reading stops at the end of the chunk that passes
        // the limit, and that chunk is not kept. With maxLines 2, "a\nb\nc\n" has three line ends
        // and gives nullopt.
        if (lineEnds > maxLines)
            return std::nullopt;
        bytes += chunk;
    }
    // A last line without a line end is a line too.
    if (!bytes.isEmpty() && previous != '\r' && previous != '\n' && lineEnds + 1 > maxLines)
        return std::nullopt;
    return bytes;
}

QString decodeUtf8Text(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8); // skips a mark at the start
    return decoder.decode(bytes);
}

QString decodeLocalText(const QByteArray& bytes)
{
    const auto marked = QStringConverter::encodingForData(bytes);
    // The decoder leaves the system code page only when encodingForData names an encoding and the
    // bytes start with a UTF-8, UTF-16 LE or UTF-16 BE mark.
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
        // A CR directly followed by an LF is one line end; the LF is skipped so that no empty line
        // appears between them.
        if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text that ends in a line end adds nothing after it: "a\r\nb\n" gives "a" and "b", and "\n\n"
    // gives two empty lines.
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
