#include "files/BackupStamp.h"

#include <QFileInfo>

QString BackupStamp(const QDateTime& localTime)
{
    return localTime.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString archiveFilePath(const QString& activeFolderPath, const QString& base, const QDateTime& localTime)
{
    const QString stem = activeFolderPath + base + QLatin1Char('/') + base + QLatin1Char('_')
                         + BackupStamp(localTime);
    QString path = stem + QStringLiteral(".vtd");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".vtd");
    return path;
}
