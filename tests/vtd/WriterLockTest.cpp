#include "vtd/WriterLock.h"

#include "support/QtPrinters.h"
#include "vtd/VtdFormat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    EXPECT_TRUE(lock.error().startsWith(data + " is being changed by another program: the lock file " + data
                                        + ".lock is held by process " + QString::number(getpid())))
        << lock.error().toStdString();
    EXPECT_TRUE(lock.busy());
    EXPECT_FALSE(lock.isHeld());

    other.unlock();
    EXPECT_TRUE(lock.acquire({}, 0ms));
    EXPECT_TRUE(QFile::exists(data + ".lock"));
}

// What lies in the lock's place decides whether it is taken over: only a lock
// file that names no holder and is older than the stale time. Any other is
// named with its holder, its age and the way out.
TEST(WriterLock, OnlyALockThatNamesNoHolderAndIsOldIsTakenOver)
{
    // The content a live process of this host writes, without that process
    // holding the file open: nothing but the content and the age tells.
    const QByteArray liveHolder = [] {
        QTemporaryDir scratch;
        QLockFile own(scratch.filePath("own.lock"));
        QFile content(scratch.filePath("own.lock"));
        return own.tryLock(0) && content.open(QIODevice::ReadOnly) ? content.readAll() : QByteArray();
    }();
    ASSERT_FALSE(liveHolder.isEmpty());
    const qint64 stale = vtd::WriterLock::kUnreadableStaleAfter.count();
    enum Place { File, Folder };
    struct Case {
        const char* what;
        Place place;
        QByteArray content;
        qint64 ageSeconds;
        bool takenOver;
        const char* named; // in the error when not taken over
    };
    const Case cases[] = {
        {"garbage, old", File, "garbage\n", stale + 5, true, ""},
        {"empty, old", File, "", 3600, true, ""},
        {"garbage, young", File, "garbage\n", stale - 5, false,
         "s old; it is taken over after 60 s); if no program is changing the file, remove the lock file"},
        // A slow writer keeps its lock however long it takes.
        {"a live process, an hour old", File, liveHolder, 3600, false, "for 60 min; if that program no longer runs"},
        {"another host", File, "12345\nvek02\nfar-pc\n", 3 * 3600, false,
         "is held by process 12345 (vek02) on host far-pc for 3 h; if that program no longer runs, remove the lock file"},
        {"a folder", Folder, "", 3600, false, ".lock is a folder, not a lock file; remove it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString data = dir.filePath("74565.vtd");
        const QString lockPath = vtd::WriterLock::lockFilePath(data);
        const QDateTime written = QDateTime::currentDateTime().addSecs(-c.ageSeconds);
        if (c.place == Folder) {
            ASSERT_TRUE(QDir().mkdir(lockPath));
        } else {
            QFile f(lockPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
            f.flush();
            ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
        }
        QStringList told;
        vtd::WriterLock lock(data);
        EXPECT_EQ(lock.acquire([&told](const QString& line) { told << line; }, 0ms), c.takenOver);
        if (c.takenOver) {
            EXPECT_TRUE(told.isEmpty());
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{"74565.vtd.lock"}); // its own, nothing beside it
            continue;
        }
        EXPECT_TRUE(lock.busy());
        EXPECT_TRUE(lock.error().startsWith(data + " is being changed by another program: "));
        EXPECT_TRUE(lock.error().contains(c.named)) << lock.error().toStdString();
        // A folder does not go away by waiting.
        EXPECT_EQ(told.size(), c.place == Folder ? 0 : 1);
    }
}

TEST(WriterLock, ADataFileThatIsASymbolicLinkIsNeverLocked)
{
    QTemporaryDir dir, outside;
    const QString data = dir.filePath("3333.vtd");
    ASSERT_TRUE(saveOneRow(outside.filePath("3333.vtd")).ok);
    ASSERT_TRUE(QFile::link(outside.filePath("3333.vtd"), data));
    vtd::WriterLock lock(data);
    EXPECT_FALSE(lock.acquire({}, 0ms));
    EXPECT_FALSE(lock.busy());
    EXPECT_EQ(lock.error(), data + " is a symbolic link, not a regular data file: it is not changed");
    EXPECT_FALSE(QFile::exists(data + ".lock"));
    const vtd::WriteResult save = saveOneRow(data);
    EXPECT_EQ(save.error, "Cannot save " + data + ": it is a symbolic link, not a regular file");
    EXPECT_TRUE(QFileInfo(data).isSymLink());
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
        {
            // Nor when it names the file through a link to its folder.
            QTemporaryDir links;
            ASSERT_TRUE(QFile::link(dir.path(), links.filePath("site")));
            vtd::WriterLock inner(links.filePath("site/74565.vtd"));
            EXPECT_TRUE(inner.acquire({}, 0ms)) << inner.error().toStdString();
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
