/*
 * Turns file-system conditions and errno values into short user messages. saveFailureText checks,
 * in turn, the target path, its folder, the volume's read-only state and space, and folder
 * permissions. It then falls back to the errno text or to the caller's message. The smaller
 * functions serve it and can also be called on their own.
 */
#include "common/FileErrorText.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

// Groups related errno values under one message; for example, EACCES and EPERM both give "no
// permission". Any other value gets the C library's text.
QString errnoText(int errnoValue)
{
    switch (errnoValue) {
    case ENOSPC:
#ifdef EDQUOT
    // EDQUOT is not defined on every platform; where it is, an exceeded quota shares the full-disk
    // text.
    case EDQUOT:
#endif
        return QStringLiteral("the disk is full");
    case EROFS:
        return QStringLiteral("the file system is read-only");
    case EACCES:
    case EPERM:
        return QStringLiteral("no permission");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("it is in use by another program");
    case EISDIR:
    case ENXIO:
    case ENODEV:
        return QStringLiteral("not a regular file");
    case ENOENT:
        return QStringLiteral("no such file or directory");
    default:
        return QString::fromLocal8Bit(std::strerror(errnoValue));
    }
}

QString saveTargetProblem(const QString& path)
{
    const QFileInfo target(path);
    // Checked before exists: a link whose target is missing does not exist, yet it is still
    // refused.
    if (target.isSymLink())
        return QStringLiteral("it is a symbolic link, not a regular file");
    // A path that does not exist yet is a valid save target.
    if (!target.exists())
        return QString();
    if (target.isDir())
        return QStringLiteral("it is a folder, not a regular file");
    if (!target.isFile())
        return QStringLiteral("not a regular file");
    return QString();
}

QString inputFileProblem(const QString& path)
{
    const QFileInfo input(path);
    if (!input.exists())
        return QStringLiteral("no such file");
    if (input.isDir())
        return QStringLiteral("it is a folder, not a regular file");
    if (!input.isFile())
        return QStringLiteral("not a regular file");
    return QString();
}

QString saveFailureText(const QString& path, qint64 bytesNeeded, int errnoValue, const QString& fallback)
{
    if (const QString problem = saveTargetProblem(path); !problem.isEmpty())
        return problem;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder));
    const QStorageInfo storage(folder);
    // The read-only and free-space tests are used only when the storage info is valid for the
    // folder.
    if (storage.isValid() && storage.isReadOnly())
        return errnoText(EROFS);
    // Too little free space reports a full disk even when errno says something else. For example,
    // 100 bytes free with 4096 needed gives the full-disk text.
    if (errnoValue == ENOSPC || (storage.isValid() && storage.bytesAvailable() < bytesNeeded))
        return errnoText(ENOSPC);
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("no permission to write in %1").arg(QDir::toNativeSeparators(folder));
    // Read-only and permission errno values keep their errno text over the fallback. So does any
    // errno when no fallback is given.
    if (errnoValue == EROFS || errnoValue == EACCES || errnoValue == EPERM || fallback.isEmpty())
        return errnoText(errnoValue);
    return fallback;
}
