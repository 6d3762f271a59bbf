/*
 * Turns the text of a time-out box into a number within Min..Max, reading unreadable text as Min.
 */
#include "settings/TimeOuts.h"

#include <algorithm>

int TimeOutRange::clamp(int ms)
{
    return std::clamp(ms, Min, Max);
}

int TimeOutRange::fromText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return clamp(ok ? value : Min);
}
