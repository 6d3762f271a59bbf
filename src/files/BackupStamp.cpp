#include "files/BackupStamp.h"

#include "common/FileErrorText.h"
#include "files/DataFileName.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

QString backupStamp(const QDateTime& localTime)
{
    return localTime.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString archiveFilePath(const QString& activeFolderPath, const QString& base, const QDateTime& localTime)
{
    const QString stem = activeFolderPath + base + QLatin1Char('/') + base + QLatin1Char('_')
                         + backupStamp(localTime);
    QString path = stem + QStringLiteral(".vtd");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".vtd");
    return path;
}

QString prepareArchivePath(const QString& activeFolderPath, const QString& base, const QDateTime& localTime,
                           QString& error)
{
    const QString folder = QDir::cleanPath(activeFolderPath + base);
    const QString active = QDir::cleanPath(QFileInfo(activeFolderPath).absoluteFilePath());
    const bool inside = isReaderFileName(base + QStringLiteral(".vtd")) && !base.contains(QLatin1Char('/'))
                        && !base.contains(QLatin1Char('\\')) && QFileInfo(folder).absolutePath() == active;
    if (!inside) {
        error = QStringLiteral("%1.vtd cannot be archived: its archive folder would not be inside the active folder.")
                    .arg(base);
        return QString();
    }
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const int cause = errno;
        const QFileInfo inTheWay(folder);
        const QString why = inTheWay.exists() && !inTheWay.isDir() ? QStringLiteral("a file of that name is in the way")
                            : cause != 0                          ? errnoText(cause)
                                                                  : QStringLiteral("the active folder cannot be written");
        error = QStringLiteral("The archive folder %1 cannot be made: %2.").arg(QDir::toNativeSeparators(folder), why);
        return QString();
    }
    return archiveFilePath(activeFolderPath, base, localTime);
}
