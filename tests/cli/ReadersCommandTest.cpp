/*
 * Checks the readers command. It lists each reader data file directly inside a folder as one line
 * on standard output: name, serial, version, address, relay time and REX mode. Progress and
 * problems go to standard error instead. Files in subfolders are not listed. Entries that are no
 * regular files are reported and skipped, and an empty hidden leftover of a save is removed.
 */
#include "CliCommandRig.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "support/ReaderFileBuilder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Writes a reader file with the given serial, letting edit change its table first.
void writeReader(const QString& path, qint32 serial, const std::function<void(Table&)>& edit = {})
{
    ASSERT_TRUE(ReaderFileBuilder(serial).edit(edit).write(path));
}

class cliReaders : public ::testing::Test, protected CliCommandRig {};

TEST_F(cliReaders, PrintsOneLinePerReaderFileInTableOrder)
{
    // Version 0x206 shows as 2.0.6 and RelayT 7 as 3.5; the default 6 shows as 3. REX 2 shows as
    // the door opener protocol instead of the door open sensor.
    writeReader(dir.filePath("B.vtd"), 2, [](Table& cards) {
        cards.first();
        setFieldValue(cards, CardField::Version, 0x206);
        setFieldValue(cards, CardField::ASAdr, 5);
        setFieldValue(cards, CardField::RelayT, 7);
        setFieldValue(cards, CardField::REX, 2);
    });
    writeReader(dir.filePath("A;1.vtd"), 1);
    // Control characters of a name reach the terminal escaped.
    writeReader(dir.filePath("C\x1b[2J\t.vtd"), 3);
    QDir(dir.path()).mkdir("B");
    // A file in a subfolder is not listed.
    writeReader(dir.filePath("B/B_20240101_120000.vtd"), 2);

    ASSERT_EQ(run({"readers", "--folder", dir.path()}), 0) << errors.toStdString();
    // A semicolon in a name is escaped with a backslash, since semicolons separate the fields.
    // Control characters become escapes.
    EXPECT_EQ(output, "A\\;1.vtd;1;;0;3;Door open sensor\n"
                      "B.vtd;2;2.0.6;5;3.5;Door opener protocol\n"
                      "C\\x1b[2J\\t.vtd;3;;0;3;Door open sensor\n");
    EXPECT_TRUE(errors.startsWith("> Loading files. [th")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("> Loading completed. [th"));
}

// A FIFO named like a data file would block every load of the folder; a link
// may lead out of it. The operator's files named like a save's leftover stay.
TEST_F(cliReaders, EntriesThatAreNoRegularFilesAreSkippedAndTheOperatorsFilesKept)
{
    writeReader(dir.filePath("74565.vtd"), 74565);
    ASSERT_EQ(mkfifo(dir.filePath("x.vtd").toLocal8Bit().constData(), 0600), 0);
    QTemporaryDir outside;
    writeReader(outside.filePath("3333.vtd"), 3333);
    ASSERT_TRUE(QFile::link(outside.filePath("3333.vtd"), dir.filePath("3333.vtd")));
    // All three files are dated an hour back. Of these, only the empty hidden save leftover is
    // removed.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    for (const char* name : {"74565.vtd.231224", "Door1.vtd.before", ".74565.vtd.vek02-save-ab12cd"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the save leftover is written empty.
        f.write(QByteArray(name) == ".74565.vtd.vek02-save-ab12cd" ? QByteArray() : QByteArray("the operator's"));
        f.flush();
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }

    ASSERT_EQ(run({"readers", "--folder", dir.path()}), 0) << errors.toStdString();
    EXPECT_EQ(output, "74565.vtd;74565;;0;3;Door open sensor\n");
    for (const char* line : {"> [ERROR] x.vtd is not taken as a reader file: it is not a regular file.\n",
                             "> [ERROR] 3333.vtd is not taken as a reader file: it is a symbolic link, not a "
                             "regular file.\n",
                             "> Removed .74565.vtd.vek02-save-ab12cd, left behind by an interrupted save.\n"})
        EXPECT_EQ(errors.count(line), 1) << line << errors.toStdString();
    // Afterwards the FIFO, the link and the operator's two files remain, and only the leftover is
    // gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{"3333.vtd", "74565.vtd", "74565.vtd.231224", "Door1.vtd.before", "x.vtd"}));
}

TEST_F(cliReaders, MissingFolderIsAnError)
{
    // A missing folder gives exit 2 with nothing on standard output.
    EXPECT_EQ(run({"readers", "--folder", dir.filePath("missing")}), 2);
    EXPECT_TRUE(output.isEmpty());
    EXPECT_TRUE(errors.contains("no such folder"));
}

} // namespace
