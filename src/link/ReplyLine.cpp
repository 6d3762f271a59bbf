/*
 * Converts a raw line to Latin-1 text and reduces it to the reply body, in which the ReplyFields
 * positions count.
 */
#include "link/ReplyLine.h"

QString lineText(const QByteArray& line)
{
    return QString::fromLatin1(line);
}

QString trimControl(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last >= first && text.at(last).unicode() <= 0x20)
        --last;
    // A line made only of control characters leaves first past last, which gives an empty string.
    return text.mid(first, last - first + 1);
}

QString replyBody(const QString& line, Bus bus)
{
    const QString trimmed = trimControl(line);
    return bus == Bus::Hlm ? trimmed.mid(1) : trimmed;
}
