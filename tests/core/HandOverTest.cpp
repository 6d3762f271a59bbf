/*
 * Tests HandOver's two entry points. `isHandOverName` is a pure check on a path. `run` copies a
 * file whose name begins with an underscore over the installed executable and then starts the
 * result through an injected callback. The fixture gives each test a fresh temporary folder,
 * records the programs it is asked to start instead of launching them, and passes the `noWait`
 * options. Each test then inspects the target's bytes and permissions, the recorded starts and the
 * folder listing.
 */
#include "core/HandOver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// ASSERT inside a void helper only returns from the helper, so a failed open or a failed
// permission change marks the test failed but the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions perms)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    ASSERT_TRUE(file.setPermissions(perms));
}

// An unreadable or absent file gives an empty array, so it compares unequal to any non-empty
// expected content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Read, write and execute for the owner and for the current user as Qt reports them; no group or
// other bits are set.
constexpr auto Executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

class HandOverTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QStringList started;
    // Records the path and reports success without launching anything, so a test sees exactly
    // which program `run` asked to start and how often.
    HandOver::StartProgram recordStart = [this](const QString& program) {
        started << program;
        return true;
    };
    HandOver::Options noWait{0, 10};

    QString path(const QString& name) const { return dir.filePath(name); }
    // Folders are listed too, so a folder or a temporary file left behind by `run` shows up in the
    // comparison.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
};

} // namespace

// Only the last path component counts: an underscore on a folder (`/opt/_vek`) or at the end of
// the name does not, while upper case and extra extensions do not matter.
TEST(HandOverName, OnlyAFileNameBeginningWithUnderscore)
{
    EXPECT_TRUE(HandOver::isHandOverName("/opt/vek/_vek02"));
    EXPECT_TRUE(HandOver::isHandOverName("_VEK02.x86.exe"));
    EXPECT_FALSE(HandOver::isHandOverName("/opt/_vek/vek02"));
    EXPECT_FALSE(HandOver::isHandOverName("vek02_"));
    EXPECT_FALSE(HandOver::isHandOverName("/opt/vek/vek02"));
}

TEST_F(HandOverTest, ReplacesTheInstalledExecutableKeepsTheRunBitAndStartsIt)
{
    // The old content is longer than the new, so a copy that overwrote in place without truncating
    // would leave trailing bytes and fail the content check.
    for (const bool targetExists : {true, false}) {
        started.clear();
        // Clears the target left by the previous round, so the second round really starts without
        // one.
        QFile::remove(path("vek02"));
        writeFile(path("_vek02"), "new program", Executable);
        if (targetExists)
            writeFile(path("vek02"), "old program, longer than the new one", Executable);

        // Streaming `targetExists` into the failure message names the round that failed.
        ASSERT_TRUE(HandOver::run(path("_vek02"), "vek02", recordStart, noWait)) << targetExists;
        EXPECT_EQ(readFile(path("vek02")), "new program");
        EXPECT_TRUE(QFileInfo(path("vek02")).permissions() & QFileDevice::ExeOwner);
        EXPECT_EQ(started, QStringList{path("vek02")});
        // No temporary file is left beside it; the downloaded copy stays.
        EXPECT_EQ(files(), QStringList({"_vek02", "vek02"}));
    }
}

TEST_F(HandOverTest, ATargetThatCannotBeReplacedStartsNothingAndStaysIntact)
{
    writeFile(path("_vek02"), "new program", Executable);

    // A folder in place of the executable: the copy cannot replace it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("vek02"));
    // A folder under the target's name makes `run` fail; the folder survives and nothing is
    // started.
    EXPECT_FALSE(HandOver::run(path("_vek02"), "vek02", recordStart, noWait));
    EXPECT_TRUE(QFileInfo(path("vek02")).isDir());
    EXPECT_TRUE(started.isEmpty());

    // A source that cannot be read.
    EXPECT_FALSE(HandOver::run(path("_missing"), "other", recordStart, noWait));
    // A missing source creates no target at all.
    EXPECT_FALSE(QFile::exists(path("other")));
    EXPECT_TRUE(started.isEmpty());
    // Neither failure leaves a temporary file or a partial copy in the folder.
    EXPECT_EQ(files(), QStringList({"_vek02", "vek02"}));
}

TEST_F(HandOverTest, AnExecutableStillRunningIsNotReplaced)
{
    // The installed program still runs: here a copy of `sleep` under its name.
    ASSERT_TRUE(QFile::copy("/bin/sleep", path("vek02")));
    // The bytes are kept so the target can later be shown to be unchanged.
    const QByteArray installed = readFile(path("vek02"));
    qint64 pid = 0;
    ASSERT_TRUE(QProcess::startDetached(path("vek02"), {"30"}, dir.path(), &pid));
    writeFile(path("_vek02"), "new program", Executable);

    // The result is taken before the kill and checked after it, so the sleeping process is ended
    // even if an expectation fails.
    const bool replaced = HandOver::run(path("_vek02"), "vek02", recordStart, noWait);
    ::kill(pid_t(pid), SIGKILL);

    EXPECT_FALSE(replaced);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(readFile(path("vek02")), installed);
}

TEST_F(HandOverTest, AFailedStartIsReportedAsFailure)
{
    writeFile(path("_vek02"), "new program", Executable);
    // The start callback reports failure here, and `run` must pass that on as its own result.
    EXPECT_FALSE(HandOver::run(path("_vek02"), "vek02", [](const QString&) { return false; }, noWait));
}
