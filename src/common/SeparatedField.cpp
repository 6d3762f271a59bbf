/*
 * Walks from separator to separator: for n 2 in "a;b;c", start moves to 2 and the field ends at 3,
 * giving "b".
 */
#include "common/SeparatedField.h"

QString separatedField(const QString& text, QChar separator, int n)
{
    if (n < 1)
        return QString();
    qsizetype start = 0;
    for (int field = 1; field < n; ++field) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0)
            return QString();
        start = next + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}
