/*
 * Works out where a reader file's archive copy goes: a folder named after the file's base inside
 * the active folder, and in it a file named from the base and a local-time stamp.
 * prepareArchivePath first makes sure that folder is a real directory directly inside the active
 * folder, then picks a file name that is not yet taken. On failure the functions return an empty
 * path and put the reason in `error`.
 */
#include "files/BackupStamp.h"

#include "common/FileErrorText.h"
#include "files/DataFileName.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

QString backupStamp(const QDateTime& localTime)
{
    // The stamp is year, month and day, an underscore, then hour (00 to 23), minute and second,
    // all zero-padded, so stamps sort by time.
    return localTime.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString archiveFilePath(const QString& activeFolderPath, const QString& base, const QDateTime& localTime)
{
    const QString stem = activeFolderPath + base + QLatin1Char('/') + base + QLatin1Char('_')
                         + backupStamp(localTime);
    QString path = stem + QStringLiteral(".vtd");
    // A dangling symbolic link does not count as existing but still occupies the name, so it is
    // tested separately.
    const auto taken = [](const QString& p) { return QFileInfo::exists(p) || QFileInfo(p).isSymLink(); };
    // Numbering starts at 2: when base_stamp.vtd is taken, the next names tried are
    // base_stamp_2.vtd, base_stamp_3.vtd and so on.
    for (int n = 2; taken(path); ++n)
        path = stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".vtd");
    return path;
}

QString prepareArchiveFolder(const QString& activeFolderPath, const QString& base, QString& error)
{
    const QString folder = QDir::cleanPath(activeFolderPath + base);
    const QString active = QDir::cleanPath(QFileInfo(activeFolderPath).absoluteFilePath());
    // The folder must lie directly inside the active folder: base plus .vtd must be a reader file
    // name, base must hold no slash or backslash, and the cleaned folder's parent must equal the
    // active folder, which a base of ".." fails.
    const bool inside = isReaderFileName(base + QStringLiteral(".vtd")) && !base.contains(QLatin1Char('/'))
                        && !base.contains(QLatin1Char('\\')) && QFileInfo(folder).absolutePath() == active;
    if (!inside) {
        error = QStringLiteral("%1.vtd cannot be archived: its archive folder would not be inside the active folder.")
                    .arg(base);
        return QString();
    }
    // A link in the folder's place would put the copies wherever it points.
    if (QFileInfo(folder).isSymLink()) {
        error = QStringLiteral("The archive folder %1 is a symbolic link, not a folder: nothing is archived into it.")
                    .arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    // errno is cleared so that a value left by an earlier call is not taken as the cause of
    // mkpath's failure.
    errno = 0;
    if (!QDir().mkpath(folder)) {
        // errno is read at once, before the QFileInfo calls below can change it.
        const int cause = errno;
        const QFileInfo inTheWay(folder);
        // The reason given is, in order of preference: a file standing in the way, then errno's
        // text, then a general message when mkpath left errno at 0.
        const QString why = inTheWay.exists() && !inTheWay.isDir() ? QStringLiteral("a file of that name is in the way")
                            : cause != 0                          ? errnoText(cause)
                                                                  : QStringLiteral("the active folder cannot be written");
        error = QStringLiteral("The archive folder %1 cannot be made: %2.").arg(QDir::toNativeSeparators(folder), why);
        return QString();
    }
    return folder;
}

QString prepareArchivePath(const QString& activeFolderPath, const QString& base, const QDateTime& localTime,
                           QString& error)
{
    // The file name is chosen only after the folder exists, since a name is judged free by looking
    // in that folder.
    if (prepareArchiveFolder(activeFolderPath, base, error).isEmpty())
        return QString();
    return archiveFilePath(activeFolderPath, base, localTime);
}
