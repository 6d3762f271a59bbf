/*
 * Decides which names the watch reports: ".vtd" in any letter case.
 */
#include "files/FolderWatch.h"

bool FolderWatch::isDataFileName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".vtd"), Qt::CaseInsensitive);
}
