#pragma once
// Why a file or port could not be used, in one sentence that names the cause
// the system gave: a full disk, a read-only file system, a missing permission,
// a port or file held by another program, something that is not a regular
// file. Texts are lower case so they read after "Cannot save X: ".
#include <QString>

// The sentence for a system error number (errno); the system's own text for
// the numbers without one of ours.
QString errnoText(int errnoValue);

// Why `path` cannot be the target of a save or an export, or empty when it
// can: the target must be a regular file or not exist yet (a FIFO, a device
// or a folder is never replaced by a file, and a symbolic link is not followed
// to write wherever it points).
QString saveTargetProblem(const QString& path);

// Why `path` cannot be read as an input file, or empty when it can: it must
// exist and be a regular file.
QString inputFileProblem(const QString& path);

// The cause of a failed save of `bytesNeeded` bytes to `path`: first what the
// target and its folder show (not a regular file, read-only file system, no
// permission, too little free space), else the error number seen when it
// failed, else `fallback` (the file device's own text).
QString saveFailureText(const QString& path, qint64 bytesNeeded, int errnoValue, const QString& fallback);
