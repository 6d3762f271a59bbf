#pragma once
#include <QDateTime>
#include <QString>

// "yyyymmdd_hhnnss" of a local date and time.
QString backupStamp(const QDateTime& localTime);

// Where the reader file `base`.vtd of `activeFolderPath` is archived at
// `localTime`: <active folder>/<base>/<base>_<stamp>.vtd. When a copy of that
// name exists already (two archives within one second), "_2", "_3", ... is
// added before ".vtd" so an earlier copy is never overwritten.
QString archiveFilePath(const QString& activeFolderPath, const QString& base, const QDateTime& localTime);

// The folder <active folder>/<base>, made when missing. Empty, with the reason
// in `error`, as for prepareArchivePath().
QString prepareArchiveFolder(const QString& activeFolderPath, const QString& base, QString& error);

// archiveFilePath() with its folder made. Empty, with the reason in `error`,
// when that folder would not be a folder inside the active folder (a base
// that is empty, only dots or holds a separator), is a symbolic link or
// cannot be made.
QString prepareArchivePath(const QString& activeFolderPath, const QString& base, const QDateTime& localTime,
                           QString& error);
