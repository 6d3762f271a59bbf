/*
 * Reports an existing file as in use when it cannot be opened for reading and writing; a missing
 * file is never in use.
 */
#include "exchange/FileInUse.h"

#include <QFile>
#include <QFileInfo>

bool isFileInUse(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return true;
    file.close();
    return false;
}
