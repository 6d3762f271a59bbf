// The data file under concurrent writers and hostile targets, names and
// contents, through the commands of vek02-cli.
#include "ExchangeCommandRig.h"
#include "support/QtPrinters.h"
#include "vtd/WriterLock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QThread>

#include <sys/stat.h>

namespace {
// Loads a data file into a fresh card table and reads one field of a slot. Slots count from 1 and
// rows from 0, so slot 3 is row 2. A failed load is marked as a test failure, and the value is
// then read from the table as it stands.
FieldValue slotValue(const QString& dataFile, int slot, const char* field)
{
    auto cards = makeCardTable();
    EXPECT_TRUE(loadTable(*cards, dataFile).ok);
    return cards->storedValue(slot - 1, cards->fieldIndex(field));
}
} // namespace

TEST(cliDataFile, TwoWritersOfOneFileNeverLoseAChange)
{
    // An import and an append of the same file started together, as two
    // programs would: whichever comes second waits for the first, so a
    // writer that says it succeeded finds its change in the file.
    const QString program = QStringLiteral(VEK02_CLI_PROGRAM);
    // The lock is taken between programs, so the built program is run as two separate processes;
    // without the program every start would fail.
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    // Thirty rounds, each in a fresh folder, give the two processes many chances to start in
    // either order.
    constexpr int kRuns = 30;
    int bothSucceeded = 0;
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE(run);
        ExchangeCommandRig rig;
        // Each round writes its own numbers. Round 7 imports card 507 into slot 1 and appends
        // 9007, which lands in slot 3, the first slot the rig leaves empty.
        const int imported = 500 + run, appended = 9000 + run;
        // A one-line card list for slot 1, ended with CR LF like the other inputs.
        rig.writeBytes("in.csv", QByteArray("1;") + QByteArray::number(imported) + ";Ann;41\r\n");
        rig.writeBytes("list.txt", QByteArray::number(appended) + "\r\n");
        // Both are started back to back, without waiting for the first, so their attempts at the
        // lock overlap.
        QProcess importing, appending;
        importing.start(program, {"import", rig.data(), "--csv", rig.path("in.csv"), "--yes"});
        appending.start(program, {"append", rig.data(), rig.path("list.txt"), "--yes"});
        // Sixty seconds is far beyond a writer's wait for the lock; a process still running by
        // then fails the round.
        ASSERT_TRUE(importing.waitForFinished(60000));
        ASSERT_TRUE(appending.waitForFinished(60000));
        const int importExit = importing.exitCode(), appendExit = appending.exitCode();
        // A writer that gave up says why and exits with 1; none fails otherwise.
        EXPECT_TRUE(importExit == 0 || importExit == 1) << importing.readAllStandardError().toStdString();
        EXPECT_TRUE(appendExit == 0 || appendExit == 1) << appending.readAllStandardError().toStdString();
        // Only a writer that reported success must find its change; one that gave up with 1 is not
        // checked here.
        if (importExit == 0) {
            EXPECT_EQ(slotValue(rig.data(), 1, CardField::CardNoSaved), FieldValue(imported));
        }
        if (appendExit == 0) {
            EXPECT_EQ(slotValue(rig.data(), 3, CardField::CardNoSaved), FieldValue(appended));
        }
        // Counts the rounds in which neither writer gave up; the last check asks for all thirty.
        bothSucceeded += int(importExit == 0 && appendExit == 0);
    }
    // The second writer waits instead of failing.
    EXPECT_EQ(bothSucceeded, kRuns);
}

TEST(cliDataFile, AWriterThatWaitedChangesTheFileAsItFindsItAfterTheWait)
{
    // Another program holds the lock and changes slot 2 meanwhile; the append
    // loads the file under the lock, after the wait, so that change stays.
    const QString program = QStringLiteral(VEK02_CLI_PROGRAM);
    ExchangeCommandRig rig;
    rig.writeBytes("list.txt", "9001\r\n");
    // The file the other program writes while it holds the lock: slot 2 holds card 555 instead of
    // the rig's 77.
    ASSERT_TRUE(ReaderFileBuilder(4321).set(2, CardField::CardNoSaved, 555).write(rig.path("changed.vtd")));
    // The test process takes the same lock file the command uses before the append starts, so the
    // append has to wait.
    QLockFile other(vtd::WriterLock::lockFilePath(rig.data()));
    // A zero timeout takes the lock only if it is free at once, as it is in a fresh folder.
    ASSERT_TRUE(other.tryLock(0));
    QProcess appending;
    appending.start(program, {"append", rig.data(), rig.path("list.txt"), "--yes"});
    // Well inside its 5 s of waiting (it writes its log when it ends).
    ASSERT_TRUE(appending.waitForStarted(10000));
    // The pause lets the append reach its wait before the file is replaced under the lock.
    QThread::msleep(1500);
    rig.writeBytes("4321.vtd", rig.fileBytes("changed.vtd"));
    // Releasing the lock lets the waiting append go on with the file as it is now written.
    other.unlock();
    ASSERT_TRUE(appending.waitForFinished(60000));
    EXPECT_EQ(appending.exitCode(), 0) << appending.readAllStandardError().toStdString();
    EXPECT_TRUE(appending.readAllStandardOutput().startsWith("> Waiting up to 5 s: "));
    // Slot 2 reading 555 shows the append loaded the file after the wait; had it loaded before,
    // its save would have put back card 77.
    EXPECT_EQ(slotValue(rig.data(), 2, CardField::CardNoSaved), FieldValue(555));
    EXPECT_EQ(slotValue(rig.data(), 3, CardField::CardNoSaved), FieldValue(9001));
}

// What lies in the place of the lock: a garbage lock an hour old is left
// over and taken over; a folder is named with the way out, without waiting.
TEST(cliDataFile, ALeftOverLockIsTakenOverAndAFolderInItsPlaceNamed)
{
    // What is put at the lock path, with the exit code and error text the append must give.
    struct Case {
        const char* what;
        bool folder;
        int exit;
        const char* error;
    };
    const Case cases[] = {
        {"garbage, an hour old", false, 0, ""},
        {"a folder", true, 1, "4321.vtd.lock is a folder, not a lock file; remove it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExchangeCommandRig rig;
        rig.writeBytes("list.txt", "9001\r\n");
        // The lock path comes from the same function the writers use, so the obstacle sits where
        // the append will look.
        const QString lock = vtd::WriterLock::lockFilePath(rig.data());
        if (c.folder) {
            ASSERT_TRUE(QDir().mkdir(lock));
        } else {
            // A file of bytes that are no lock is written at the lock's name, 4321.vtd.lock, and
            // then aged below.
            rig.writeBytes("4321.vtd.lock", "\x01garbage");
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Its modification time is set one hour back, so it is an hour old when the append
            // finds it.
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(rig.run({"append", rig.data(), rig.path("list.txt"), "--yes"}), c.exit) << rig.errors.toStdString();
        EXPECT_TRUE(rig.errors.contains(c.error)) << rig.errors.toStdString();
        // Slot 3 gets the card only where the append succeeded. Where the folder stopped it, the
        // slot stays empty, a default FieldValue.
        EXPECT_EQ(slotValue(rig.data(), 3, CardField::CardNoSaved), c.exit == 0 ? FieldValue(9001) : FieldValue());
    }
}

TEST(cliDataFile, HostileTargetsInputsAndNamesAreRefused)
{
    ExchangeCommandRig rig;
    // Named pipes stand where an export would write and where an import would read; the cases
    // expect both to be refused as not regular files.
    ASSERT_EQ(mkfifo(rig.path("pipe.csv").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(mkfifo(rig.path("pipe.vtd.in").toLocal8Bit().constData(), 0600), 0);
    // Folders stand at an export target and at an import source.
    ASSERT_TRUE(QDir(rig.dir.path()).mkdir("folder.eep"));
    ASSERT_TRUE(QDir(rig.dir.path()).mkdir("in.csv"));
    // Two copies of the data file under names made only of dots and vtd; each is refused as not a
    // reader file when used as the data file.
    for (const char* name : {"..vtd", "...vtd"})
        ASSERT_TRUE(QFile::copy(rig.data(), rig.path(name)));
    // A data file that links to a file outside the folder.
    QTemporaryDir outside;
    const QString linked = outside.filePath("3333.vtd");
    ASSERT_TRUE(ReaderFileBuilder(3333).write(linked));
    // The link sits in the rig's folder under a reader file's name but points into another
    // temporary folder.
    ASSERT_TRUE(QFile::link(linked, rig.path("3333.vtd")));
    rig.writeBytes("list.txt", "9999\r\n");
    struct Case {
        QStringList args;
        const char* message;
    };
    // Every case must end with exit code 2 and an error naming the problem.
    const Case cases[] = {
        {{"export", rig.data(), "--csv", rig.path("pipe.csv")}, "pipe.csv cannot be written: not a regular file"},
        {{"export", rig.data(), "--vtd", rig.path("pipe.csv")}, "not a regular file"},
        {{"export", rig.data(), "--eep", rig.path("folder.eep")}, "folder.eep cannot be written: it is a folder"},
        {{"import", rig.data(), "--csv", rig.path("in.csv"), "--yes"}, "in.csv: it is a folder, not a regular file"},
        {{"import", rig.data(), "--vtd", rig.path("pipe.vtd.in"), "--yes"}, "pipe.vtd.in: not a regular file"},
        {{"append", rig.path("..vtd"), rig.data(), "--yes"}, "not a reader file"},
        {{"import", rig.path("...vtd"), "--vtd", rig.data(), "--yes"}, "not a reader file"},
        {{"vtd", "new", rig.path("3333.vtd"), "--force"}, "it is a symbolic link, not a regular file"},
        {{"export", rig.data(), "--vtd", rig.path("3333.vtd")}, "it is a symbolic link, not a regular file"},
        {{"import", rig.path("3333.vtd"), "--vtd", rig.data(), "--yes"},
         "3333.vtd is a symbolic link, not a regular data file"},
        {{"append", rig.path("3333.vtd"), rig.path("list.txt"), "--yes"},
         "3333.vtd is a symbolic link, not a regular data file"},
    };
    // The data file's bytes before the cases, compared once all of them have run.
    const QByteArray before = rig.fileBytes("4321.vtd");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(rig.run(c.args), 2);
        EXPECT_TRUE(rig.errors.contains(c.message)) << rig.errors.toStdString();
    }
    // Nothing was replaced, archived or changed.
    struct stat fifo {};
    // The pipe is still a FIFO, so no export replaced it with a regular file.
    ASSERT_EQ(stat(rig.path("pipe.csv").toLocal8Bit().constData(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
    EXPECT_TRUE(QFileInfo(rig.path("folder.eep")).isDir());
    EXPECT_EQ(rig.fileBytes("4321.vtd"), before);
    // Only the two prepared folders exist, so no refused import or append made the archive folder
    // 4321.
    EXPECT_EQ(QDir(rig.dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"folder.eep", "in.csv"}));
    // The link is still a link, and the folder outside holds only its one file, with slot 1 still
    // empty, so nothing was written through the link.
    EXPECT_TRUE(QFileInfo(rig.path("3333.vtd")).isSymLink());
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"3333.vtd"});
    EXPECT_EQ(slotValue(linked, 1, CardField::CardNoSaved), FieldValue());
}

// A good input whose archive copy cannot be made: the data file is as it
// was, and the exit status says "failed" (1), not "bad input" (2), with why.
TEST(cliDataFile, AnArchiveThatCannotBeMadeFailsTheImportWithItsCause)
{
    ExchangeCommandRig rig;
    // A plain file named 4321 sits where the archive folder of 4321.vtd goes.
    rig.writeBytes("4321", "a file where the archive folder would be");
    rig.writeBytes("list.txt", "500\r\n");
    // A copy of the data file made by export gives the import an input that is good in itself.
    ASSERT_EQ(rig.run({"export", rig.data(), "--vtd", rig.path("copy.vtd")}), 0) << rig.errors.toStdString();
    const QByteArray before = rig.fileBytes("4321.vtd");
    for (const QStringList& args : {QStringList{"import", rig.data(), "--vtd", rig.path("copy.vtd"), "--yes"},
                                    QStringList{"append", rig.data(), rig.path("list.txt"), "--yes"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // Import and append both fail on the archive with exit 1, name the blocking path with
        // native separators, and leave the data file byte for byte as it was.
        EXPECT_EQ(rig.run(args), 1);
        EXPECT_TRUE(rig.errors.contains("The archive folder " + QDir::toNativeSeparators(rig.path("4321")) +
                                        " cannot be made: a file of that name is in the way."))
            << rig.errors.toStdString();
        EXPECT_EQ(rig.fileBytes("4321.vtd"), before);
    }
}

TEST(cliDataFile, ControlCharactersRefuseTheirLine)
{
    ExchangeCommandRig rig;
    rig.writeBytes("in.csv", QByteArray("1;555;Per") + '\0' + "son;41\r\n2;556;Tab\there;41\r\n3;557;Eve;41\r\n");
    // The import still ends with 0 because one line was taken; the refused lines are reported on
    // standard output.
    ASSERT_EQ(rig.run({"import", rig.data(), "--csv", rig.path("in.csv"), "--yes"}), 0) << rig.errors.toStdString();
    EXPECT_TRUE(rig.output.contains("> ERROR: line 1 cannot be read and is skipped.\n"));
    EXPECT_TRUE(rig.output.contains("> ERROR: line 2 cannot be read and is skipped.\n"));
    // Slots 1 and 2 keep the rig's values, Key_1 and card 77, and slot 3 gets Eve.
    EXPECT_EQ(slotValue(rig.data(), 1, CardField::CardHolder), FieldValue(QString("Key_1")));
    EXPECT_EQ(slotValue(rig.data(), 2, CardField::CardNoSaved), FieldValue(77));
    EXPECT_EQ(slotValue(rig.data(), 3, CardField::CardHolder), FieldValue(QString("Eve")));
}

TEST(cliDataFile, AnAppendThatTakesNoLineExitsWithOneAndChangesNothing)
{
    ExchangeCommandRig rig;
    const QByteArray before = rig.fileBytes("4321.vtd");
    // Three lines that are all refused: a word that is not a number, a zero, and a number followed
    // by a name with a control byte.
    rig.writeBytes("list.txt", QByteArray("abc\r\n0\r\n900;Per\x01son\r\n"));
    // With no line taken the exit is 1. The report still counts three lines read, and neither the
    // file nor the archive changes.
    EXPECT_EQ(rig.run({"append", rig.data(), rig.path("list.txt"), "--yes"}), 1);
    EXPECT_TRUE(rig.output.contains("> Import report: 3 lines read, 0 taken,")) << rig.output.toStdString();
    EXPECT_EQ(rig.fileBytes("4321.vtd"), before);
    EXPECT_TRUE(rig.archives().isEmpty());
}

TEST(cliDataFile, ACsvFarLongerThanTheTableIsNotACardList)
{
    ExchangeCommandRig rig;
    QByteArray csv;
    // 3001 lines holding only a slot ID, one more than the limit of 3000 named in the expected
    // error.
    for (int id = 1; id <= 3001; ++id)
        csv += QByteArray::number(id) + ";;;\r\n";
    rig.writeBytes("long.csv", csv);
    const QByteArray before = rig.fileBytes("4321.vtd");
    // Exit 2: the file is refused as a whole before any line is taken, so the data file is
    // untouched and no archive is made.
    EXPECT_EQ(rig.run({"import", rig.data(), "--csv", rig.path("long.csv"), "--yes"}), 2);
    EXPECT_TRUE(rig.errors.contains("long.csv is not a card list: it has more than 3000 lines."))
        << rig.errors.toStdString();
    EXPECT_EQ(rig.fileBytes("4321.vtd"), before);
    EXPECT_TRUE(rig.archives().isEmpty());
}

TEST(cliDataFile, EepExportRefusesACardNumberThreeBytesCannotHold)
{
    ExchangeCommandRig rig;
    // The card number is set through the table directly, since the command-line range checks would
    // refuse it.
    auto cards = makeCardTable();
    ASSERT_TRUE(loadTable(*cards, rig.data()).ok);
    // Locating ID 2 makes slot 2 the current row that setFieldValue writes.
    cards->locate(CardField::ID, 2);
    // 0x1000000 is 16777216, one above 0xFFFFFF, the largest number three bytes can hold.
    setFieldValue(*cards, CardField::CardNoSaved, 0x1000000);
    ASSERT_TRUE(saveTable(*cards, rig.data()).ok);
    // The export still succeeds: only the card is dropped, with an error line, not the whole file.
    ASSERT_EQ(rig.run({"export", rig.data(), "--eep", rig.path("out.eep")}), 0) << rig.errors.toStdString();
    const QList<QByteArray> lines = rig.fileBytes("out.eep").split('\n');
    // The file's lines end in CR LF, so splitting at LF leaves a CR on each; slot 1's line carries
    // its code 40 and its card.
    EXPECT_EQ(lines.value(0), "0100 40 FF FF 12 34 56 FF FF\r");
    // The second line holds only FF bytes, with no trace of the dropped card number.
    EXPECT_EQ(lines.value(1), "0108 FF FF FF FF FF FF FF FF\r");
    EXPECT_TRUE(rig.output.contains("> ERROR: card number 16777216 of slot 2 does not fit an EEP file; "
                                    "the slot is written without a card.\n"))
        << rig.output.toStdString();
}
