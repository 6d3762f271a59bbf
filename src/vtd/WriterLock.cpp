#include "vtd/WriterLock.h"

#include "common/FileErrorText.h"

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

} // namespace

WriterLock::WriterLock(QString dataFile) : m_key(QDir::cleanPath(QFileInfo(dataFile).absoluteFilePath())) {}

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
    auto file = std::make_unique<QLockFile>(lockFilePath(m_key));
    // Only a lock whose process is gone is stale: a slow writer keeps its lock
    // however long it takes.
    file->setStaleLockTime(0);
    bool locked = file->tryLock(0);
    if (!locked && file->error() == QLockFile::LockFailedError) {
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
            m_error = busyMessage(m_key);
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
