#include "vtd/WriterLock.h"

#include "support/QtPrinters.h"
#include "vtd/VtdFormat.h"

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
const std::vector<vtd::Column> kColumns = {{"ID", vtd::ColumnType::Integer, 0}};
const vtd::Row kRow = {qint32(1)};

vtd::WriteResult saveOneRow(const QString& path, const vtd::SaveGuard& guard = {})
{
    return vtd::saveFile(path, kColumns, 1, [](qint64) -> const vtd::Row& { return kRow; },
                         QString::fromLatin1(vtd::kDefaultCodePage), guard);
}
} // namespace

TEST(WriterLock, AFileHeldByAnotherProgramIsWaitedForThenRefused)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("74565.vtd");
    EXPECT_EQ(vtd::WriterLock::lockFilePath(data), data + ".lock");
    // Another program: a lock file of a live process that is not this one's
    // WriterLock.
    QLockFile other(vtd::WriterLock::lockFilePath(data));
    ASSERT_TRUE(other.tryLock(0));

    QStringList told;
    vtd::WriterLock lock(data);
    EXPECT_FALSE(lock.acquire([&told](const QString& line) { told << line; }, 0ms));
    EXPECT_EQ(told, QStringList({"> Waiting up to 0 s: " + data + " is being changed by another program"}));
    EXPECT_EQ(lock.error(), data + " is being changed by another program");
    EXPECT_TRUE(lock.busy());
    EXPECT_FALSE(lock.isHeld());

    other.unlock();
    EXPECT_TRUE(lock.acquire({}, 0ms));
    EXPECT_TRUE(QFile::exists(data + ".lock"));
}

TEST(WriterLock, ItIsSharedWithinTheProcessAndReleasedByTheLastHolder)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("74565.vtd");
    {
        vtd::WriterLock outer(data);
        ASSERT_TRUE(outer.acquire({}, 0ms));
        {
            // A save inside a locked change does not wait for itself.
            vtd::WriterLock inner(data);
            EXPECT_TRUE(inner.acquire({}, 0ms));
            EXPECT_TRUE(saveOneRow(data).ok);
        }
        QLockFile other(vtd::WriterLock::lockFilePath(data));
        EXPECT_FALSE(other.tryLock(0)); // still held by `outer`
    }
    EXPECT_FALSE(QFile::exists(data + ".lock"));
}

TEST(WriterLock, TheLockOfAKilledProcessIsTakenOver)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("74565.vtd");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Takes the lock and ends without releasing it, as a killed program.
        QLockFile held(vtd::WriterLock::lockFilePath(data));
        _exit(held.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(data + ".lock"));

    vtd::WriterLock lock(data);
    EXPECT_TRUE(lock.acquire({}, 0ms)) << lock.error().toStdString();
}

TEST(WriterLock, ASaveRefusesAFileChangedSinceItWasRead)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("74565.vtd");
    const vtd::WriteResult first = saveOneRow(data);
    ASSERT_TRUE(first.ok);
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.digest, vtd::contentDigest(file.readAll()));
    file.close();

    vtd::SaveGuard guard;
    guard.replaces = first.digest;
    EXPECT_TRUE(saveOneRow(data, guard).ok); // the file still holds what was read

    guard.replaces = vtd::contentDigest("what another program wrote before");
    const vtd::WriteResult refused = saveOneRow(data, guard);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, vtd::changedByAnotherProgram(data));
}
