/*
 * Builds the platform's folder watch as a polling PollingFolderWatch.
 */
#include "files/PollingFolderWatch.h"

std::unique_ptr<FolderWatch> createFolderWatch(QObject* parent)
{
    return std::make_unique<PollingFolderWatch>(parent);
}
