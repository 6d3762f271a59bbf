/*
 * Parses `text` as a decimal qint64 and returns it only when min <= number <= max. A text that is
 * not a number and a number out of range get the same message in `problem`.
 */
#include "cli/NumberInRange.h"

std::optional<qint64> numberInRange(const QString& text, const char* option, qint64 min, qint64 max,
                                    QString* problem)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (ok && number >= min && number <= max)
        return number;
    *problem = QStringLiteral("%1 takes a number from %2 to %3").arg(QLatin1String(option)).arg(min).arg(max);
    return std::nullopt;
}
