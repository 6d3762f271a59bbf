/*
 * Keeps every logged line, in order, in `lines`, so tests can count whole-line matches or check
 * whether a line was logged.
 */
#include "support/RecordingLog.h"

void RecordingLog::appendLine(const QString& line)
{
    lines << line;
}

int RecordingLog::count(const QString& line) const
{
    return static_cast<int>(lines.count(line));
}

bool RecordingLog::has(const QString& line) const
{
    return lines.contains(line);
}
