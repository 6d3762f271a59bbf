/*
 * Looks for a "*.vtd" file directly in a folder, hidden files included; an empty path or a missing
 * folder gives false.
 */
#include "core/WindowState.h"

#include <QDir>

bool folderHoldsVtdFile(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    return !dir.entryList({QStringLiteral("*.vtd")}, QDir::Files | QDir::Hidden).isEmpty();
}
