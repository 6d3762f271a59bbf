/*
 * Checks the sentences the file helpers give for file problems. errnoText turns a system error
 * number into a short cause, and saveTargetProblem and inputFileProblem judge a path by what the
 * file system holds there. saveFailureText joins the two for a failed save. The tests build real
 * objects in a temporary folder, such as a regular file, a named pipe, a folder and symbolic
 * links, so each check meets the file system as it is. An empty expected text means the path
 * raises no objection.
 */
#include "common/FileErrorText.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/stat.h>

TEST(FileErrorText, EachSystemErrorNamesItsCause)
{
    // Several numbers share one sentence (ENOSPC and EDQUOT, EACCES and EPERM, EISDIR and ENXIO),
    // so a mismatch on any of them shows a number that was not folded into its cause.
    const struct {
        int errnoValue;
        const char* text;
    } cases[] = {
        {ENOSPC, "the disk is full"},
        {EDQUOT, "the disk is full"},
        {EROFS, "the file system is read-only"},
        {EACCES, "no permission"},
        {EPERM, "no permission"},
        {EBUSY, "it is in use by another program"},
        {EISDIR, "not a regular file"},
        {ENXIO, "not a regular file"},
        {ENOENT, "no such file or directory"},
    };
    // The errno value is streamed into the failure message, so a failing case names its number.
    for (const auto& c : cases)
        EXPECT_EQ(errnoText(c.errnoValue), c.text) << c.errnoValue;
    // Numbers without a sentence of ours keep the system's text.
    EXPECT_EQ(errnoText(EIO), QString::fromLocal8Bit(std::strerror(EIO)));
}

TEST(FileErrorText, OnlyARegularFileOrNothingIsATargetOrAnInput)
{
    // A missing path is accepted as a save target but not as an input. The pipe, the folder and
    // the device are refused both ways.
    QTemporaryDir dir;
    const QString regular = dir.filePath("cards.csv");
    QFile file(regular);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString fifo = dir.filePath("pipe.csv");
    // mkfifo is the POSIX call. The pipe gives a path that exists but is not a regular file.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv"));
    const QString linkToFifo = dir.filePath("link.csv");
    // The two links differ only in where they point. This separates the target check, which
    // refuses any link, from the input check, which judges what the link points at.
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    const QString linkToRegular = dir.filePath("link2.csv");
    ASSERT_TRUE(QFile::link(regular, linkToRegular));

    const struct {
        QString path;
        const char* asTarget;
        const char* asInput;
    } cases[] = {
        {regular, "", ""},
        {dir.filePath("new.csv"), "", "no such file"},
        {fifo, "not a regular file", "not a regular file"},
        // A save never follows a link to wherever it points.
        {linkToFifo, "it is a symbolic link, not a regular file", "not a regular file"},
        {linkToRegular, "it is a symbolic link, not a regular file", ""},
        {dir.filePath("folder.csv"), "it is a folder, not a regular file", "it is a folder, not a regular file"},
        // A device is looked at, never opened.
        {QStringLiteral("/dev/null"), "not a regular file", "not a regular file"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the path to every failure in this loop body.
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(saveTargetProblem(c.path), c.asTarget);
        EXPECT_EQ(inputFileProblem(c.path), c.asInput);
    }
}

TEST(FileErrorText, AFailedSaveNamesWhatTheTargetShowsBeforeTheErrorNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.vtd"));
    // The target's own state comes before the error number: a folder with errno 0 still gives the
    // folder sentence.
    EXPECT_EQ(saveFailureText(dir.filePath("folder.vtd"), 10, 0, "Unknown error"),
              "it is a folder, not a regular file");
    EXPECT_EQ(saveFailureText(dir.filePath("a.vtd"), 10, ENOSPC, "Unknown error"), "the disk is full");
    EXPECT_EQ(saveFailureText(dir.filePath("a.vtd"), 10, EROFS, "Unknown error"), "the file system is read-only");
    // More than the disk holds.
    EXPECT_EQ(saveFailureText(dir.filePath("a.vtd"), std::numeric_limits<qint64>::max(), 0, "Unknown error"),
              "the disk is full");
    // EIO has no sentence of its own, so the system text passed in comes back unchanged.
    EXPECT_EQ(saveFailureText(dir.filePath("a.vtd"), 10, EIO, "Input/output error"), "Input/output error");
    // With ENOENT the missing parent folder is named in native separators, instead of the general
    // "no such file" text.
    EXPECT_EQ(saveFailureText(dir.filePath("missing/a.vtd"), 10, ENOENT, "No such file or directory"),
              "the folder " + QDir::toNativeSeparators(dir.filePath("missing")) + " does not exist");
}
