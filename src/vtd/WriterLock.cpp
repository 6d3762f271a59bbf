#include "vtd/WriterLock.h"

#include "common/FileErrorText.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>

#include <map>
#include <memory>

namespace vtd {
namespace {

struct HeldLock {
    std::unique_ptr<QLockFile> file;
    int users = 0;
};

// The data files this process holds, by absolute path.
QMutex g_heldMutex;
std::map<QString, HeldLock>& heldLocks()
{
    static std::map<QString, HeldLock> held;
    return held;
}

// The path of `dataFile` with its folder's symbolic links resolved, so two
// spellings of one file are one key.
QString lockKey(const QString& dataFile)
{
    const QFileInfo file(dataFile);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return QDir::cleanPath(folder.isEmpty() ? file.absoluteFilePath() : folder + QLatin1Char('/') + file.fileName());
}

QString ageText(qint64 seconds)
{
    if (seconds < 120)
        return QStringLiteral("%1 s").arg(seconds);
    if (seconds < 120 * 60)
        return QStringLiteral("%1 min").arg(seconds / 60);
    return QStringLiteral("%1 h").arg(seconds / 3600);
}

qint64 lockAgeSeconds(const QFileInfo& lock)
{
    return std::max<qint64>(0, lock.lastModified().secsTo(QDateTime::currentDateTime()));
}

bool namesNoHolderAndIsOld(const QLockFile& file, const QString& lockPath)
{
    const QFileInfo lock(lockPath);
    qint64 pid = 0;
    QString host, application;
    return !lock.isSymLink() && lock.isFile() && !file.getLockInfo(&pid, &host, &application)
           && lockAgeSeconds(lock) > WriterLock::kUnreadableStaleAfter.count();
}

// A lock file that names no holder and is old enough: nobody is writing it.
// As QLockFile does with the stale locks it takes over, the removal holds a
// lock of its own and looks again, so two writers never remove a lock one of
// them has just made; QLockFile removes it only while no live process holds it.
bool takeOverUnreadableStaleLock(QLockFile& file, const QString& lockPath)
{
    if (!namesNoHolderAndIsOld(file, lockPath))
        return false;
    QLockFile removal(lockPath + QStringLiteral(".rmlock"));
    return removal.tryLock(0) && namesNoHolderAndIsOld(file, lockPath) && file.removeStaleLockFile();
}

// Who holds the lock file `lockPath`, for how long, and how to end it when nobody does.
QString holderText(const QLockFile& file, const QString& lockPath)
{
    const QFileInfo lock(lockPath);
    const QString shown = QDir::toNativeSeparators(lockPath);
    if (lock.isDir())
        return QStringLiteral("%1 is a folder, not a lock file; remove it").arg(shown);
    const QString age = ageText(lockAgeSeconds(lock));
    qint64 pid = 0;
    QString host, application;
    if (!lock.isSymLink() && file.getLockInfo(&pid, &host, &application))
        return QStringLiteral("the lock file %1 is held by process %2%3 on host %4 for %5; "
                              "if that program no longer runs, remove the lock file")
            .arg(shown)
            .arg(pid)
            .arg(application.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(application),
                 host.isEmpty() ? QStringLiteral("(not named)") : host, age);
    return QStringLiteral("the lock file %1 names no holder (%2 old; it is taken over after %3 s); "
                          "if no program is changing the file, remove the lock file")
        .arg(shown, age)
        .arg(WriterLock::kUnreadableStaleAfter.count());
}

} // namespace

WriterLock::WriterLock(QString dataFile) : m_key(lockKey(dataFile)) {}

WriterLock::~WriterLock()
{
    if (!m_held)
        return;
    QMutexLocker locker(&g_heldMutex);
    auto it = heldLocks().find(m_key);
    if (it != heldLocks().end() && --it->second.users == 0)
        heldLocks().erase(it); // the QLockFile removes the lock file
}

QString WriterLock::lockFilePath(const QString& dataFile)
{
    return dataFile + QStringLiteral(".lock");
}

QString WriterLock::busyMessage(const QString& dataFile)
{
    return QStringLiteral("%1 is being changed by another program").arg(QDir::toNativeSeparators(dataFile));
}

bool WriterLock::acquire(const std::function<void(const QString&)>& waiting, std::chrono::milliseconds wait)
{
    if (m_held)
        return true;
    QMutexLocker locker(&g_heldMutex);
    if (auto it = heldLocks().find(m_key); it != heldLocks().end()) {
        ++it->second.users;
        m_held = true;
        return true;
    }
    if (QFileInfo(m_key).isSymLink()) {
        m_error = QStringLiteral("%1 is a symbolic link, not a regular data file: it is not changed")
                      .arg(QDir::toNativeSeparators(m_key));
        return false;
    }
    const QString lockPath = lockFilePath(m_key);
    auto file = std::make_unique<QLockFile>(lockPath);
    // Only a lock whose process is gone is stale: a slow writer keeps its lock
    // however long it takes.
    file->setStaleLockTime(0);
    bool locked = file->tryLock(0);
    if (!locked && file->error() == QLockFile::LockFailedError && takeOverUnreadableStaleLock(*file, lockPath))
        locked = file->tryLock(0);
    // A folder in the lock's place does not go away by waiting.
    const bool worthWaiting = !QFileInfo(lockPath).isDir();
    if (!locked && file->error() == QLockFile::LockFailedError && worthWaiting) {
        if (waiting)
            waiting(QStringLiteral("> Waiting up to %1 s: %2")
                        .arg(std::chrono::duration_cast<std::chrono::seconds>(wait).count())
                        .arg(busyMessage(m_key)));
        locked = file->tryLock(int(wait.count()));
    }
    if (!locked) {
        switch (file->error()) {
        case QLockFile::LockFailedError:
            m_busy = true;
            m_error = busyMessage(m_key) + QStringLiteral(": ") + holderText(*file, lockPath);
            return false;
        case QLockFile::PermissionError:
            // Nobody can save into this folder: the save reports why.
            file.reset();
            break;
        case QLockFile::NoError:
        case QLockFile::UnknownError:
            // QLockFile gives no reason: what the folder shows names it (a
            // full disk, most likely).
            m_error = QStringLiteral("%1: the lock file %2 cannot be made: %3")
                          .arg(QDir::toNativeSeparators(m_key), QDir::toNativeSeparators(lockFilePath(m_key)),
                               saveFailureText(lockFilePath(m_key), 1, 0, QStringLiteral("unknown error")));
            return false;
        }
    }
    heldLocks().emplace(m_key, HeldLock{std::move(file), 1});
    m_held = true;
    return true;
}

} // namespace vtd
