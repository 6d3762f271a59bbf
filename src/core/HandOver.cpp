/*
 * Carries out the hand-over. run resolves the target beside the running executable, waits until
 * that file can be opened for writing, copies the running file over it through a temporary file
 * and a rename, and then starts the target through the given callback. Each step that fails
 * returns false and skips the steps after it, so nothing is started.
 */
#include "core/HandOver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>

namespace HandOver {
namespace {

constexpr QFileDevice::Permissions RunBits =
    QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// A file that is being executed (Linux: ETXTBSY) or locked (Windows) cannot be
// opened for writing; opening without truncation leaves it untouched.
bool canReplace(const QString& target)
{
    if (!QFileInfo::exists(target))
        return true;
    QFile file(target);
    return file.open(QIODevice::ReadWrite);
}

bool waitUntilReplaceable(const QString& target, const Options& options)
{
    // A negative wait counts as 0, so the target is checked once.
    QDeadlineTimer deadline(qMax(0, options.waitForTargetMs));
    for (;;) {
        if (canReplace(target))
            return true;
        if (deadline.hasExpired())
            return false;
        // A poll interval of 0 or less becomes 1 ms, so the loop never spins without sleeping.
        QThread::msleep(qMax(1, options.pollMs));
    }
}

bool copyAtomically(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    // Copies in chunks of 1 MiB; the loop ends at the first empty read, and in.error() then tells
    // end of file apart from a read error.
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size())
            return false; // the destructor discards the temporary file
    }
    if (in.error() != QFileDevice::NoError)
        return false;
    // An existing target keeps its own permissions, with the source's execute bits added. Example:
    // target rw-r--r-- and source rwxr-xr-x give rwxr-xr-x.
    const QFileDevice::Permissions base =
        QFileInfo::exists(target) ? QFileInfo(target).permissions() : in.permissions();
    if (!out.setPermissions(base | (in.permissions() & RunBits)))
        return false;
    return out.commit();
}

} // namespace

bool startDetached(const QString& program)
{
    return QProcess::startDetached(program, {});
}

bool isHandOverName(const QString& executablePath)
{
    return QFileInfo(executablePath).fileName().startsWith(QLatin1Char('_'));
}

bool run(const QString& runningExecutable, const QString& targetFileName,
         const StartProgram& start, const Options& options)
{
    const QString target = QFileInfo(runningExecutable).absoluteDir().filePath(targetFileName);
    // Refuses when the target is the running file itself, since a copy onto itself cannot be made.
    if (QFileInfo(target) == QFileInfo(runningExecutable))
        return false;
    if (!waitUntilReplaceable(target, options) || !copyAtomically(runningExecutable, target))
        return false;
    // An empty StartProgram counts as a failure to start, even after a successful copy.
    return start && start(target);
}

} // namespace HandOver
