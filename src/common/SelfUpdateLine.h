#pragma once
#include <QString>

// Whether the program may replace itself with a new version, in the words
// the start-up log and the About window both use.
inline QString selfUpdateLine(bool allowed)
{
    return allowed ? QStringLiteral("Self-update is on: a portable copy, its data beside the program.")
                   : QStringLiteral("Self-update is off: an installed copy, its data in the user's folder; "
                                    "new versions come from the package manager.");
}
