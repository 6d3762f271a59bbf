/*
 * Walks the active folder once and picks out files whose names mark them as save temporaries of
 * this version or of earlier ones. Each one old enough is then removed, moved into the inactive
 * folder or left alone, depending on whether its content reads as a data image. The helpers are
 * called only from tidyInterruptedSaves. A move always yields a log line, success or not, while a
 * removal is logged only when it succeeds.
 */
#include "files/StaleSaveFiles.h"

#include "files/BackupStamp.h"
#include "files/DataFileName.h"
#include "vtd/SaveTemporary.h"
#include "vtd/VtdFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {
// A file must be older than this many seconds; secsTo counts whole seconds, so a file exactly 60
// seconds old is still skipped.
constexpr qint64 kStaleAfterSeconds = 60;
// Far above the largest data file (4000 slots): a larger file is not one.
constexpr qint64 kLargestImageBytes = 16 * 1024 * 1024;

// The size is checked before opening, so an oversized file is never opened; a file that cannot be
// opened counts as not an image.
bool holdsImageOrItsBeginning(const QFileInfo& entry)
{
    if (entry.size() > kLargestImageBytes)
        return false;
    QFile file(entry.filePath());
    return file.open(QIODevice::ReadOnly) && vtd::isImageOrItsBeginning(file);
}

// Moves the leftover into the inactive folder of `dataFile`, under its own
// name ("_2", "_3", ... added when that is taken).
QString moveIntoInactiveFolder(const QString& folder, const QFileInfo& entry, const QString& dataFile)
{
    const QString base = archiveBaseOf(dataFile);
    const QString why = QStringLiteral("it may be left behind by an interrupted save");
    QString error;
    const QString inactive = prepareArchiveFolder(folder, base, error);
    // prepareArchiveFolder signals failure by an empty path and fills `error`; the file then stays
    // put and the line says why.
    if (inactive.isEmpty())
        return QStringLiteral("> [ERROR] %1 is kept where it is (%2): %3").arg(entry.fileName(), why, error);
    QString target = inactive + QLatin1Char('/') + entry.fileName();
    // Tries the name, then name_2, name_3 and so on; the symlink test also treats a dangling link
    // as taken, which exists() alone would report as free.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = inactive + QLatin1Char('/') + entry.fileName() + QLatin1Char('_') + QString::number(n);
    // A failed rename leaves the file where it was, and the line reports it.
    if (!QFile::rename(entry.filePath(), target))
        return QStringLiteral("> [ERROR] %1 is kept where it is (%2): it cannot be moved into the inactive folder %3.")
            .arg(entry.fileName(), why, base);
    return QStringLiteral("> Moved %1 into the inactive folder %2: %3.")
        .arg(entry.fileName(), QDir(folder).relativeFilePath(target), why);
}
} // namespace

QStringList tidyInterruptedSaves(const QString& folder, const QDateTime& now)
{
    QStringList lines;
    // Hidden entries are included because the save temporary's name starts with a dot; name order
    // keeps the log lines in a stable order.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // The old name pattern is tried only when the current one does not match, so no entry is
        // counted under both.
        const std::optional<QString> ownDataFile = vtd::dataFileOfSaveTemporary(entry.fileName());
        std::optional<QString> oldDataFile =
            ownDataFile ? std::nullopt : vtd::dataFileOfOldSaveTemporary(entry.fileName());
        // Earlier versions saved reader files only.
        if (oldDataFile && !isReaderFileName(*oldDataFile))
            oldDataFile.reset();
        // Symlinks and non-regular files are skipped before any open, as are files too young to
        // rule out a running save.
        if ((!ownDataFile && !oldDataFile) || entry.isSymLink() || !entry.isFile()
            || entry.lastModified().secsTo(now) <= kStaleAfterSeconds)
            continue;
        // Own name with image content is removed; own name with other content, or old name with
        // image content, is moved; old name with other content is left alone.
        const bool image = holdsImageOrItsBeginning(entry);
        if (ownDataFile && image) {
            if (QFile::remove(entry.filePath()))
                lines << QStringLiteral("> Removed %1, left behind by an interrupted save.").arg(entry.fileName());
        } else if (ownDataFile || image) {
            lines << moveIntoInactiveFolder(folder, entry, ownDataFile ? *ownDataFile : *oldDataFile);
        }
    }
    return lines;
}
