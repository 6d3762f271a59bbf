/*
 * Tests the reader-file operations (create, rename, remove, restore from an archive, serial number
 * and note edits) against a temporary folder of reader files, using the FilesHarness fixture. Each
 * test scripts dialog answers in questions.script and inputs, then calls one ops method. It then
 * checks the files on disk, the reader row, the state fields and the log. After most operations
 * expectNoWatchActions shows that the program's own folder changes never came back through the
 * folder watch, and that IgnoreNextFolderEvent is false again. SetUp writes the files before
 * load() and clears the log afterwards, so only an operation's own lines are compared.
 */
#include "FilesHarness.h"

namespace {

// Readers 1234.vtd (selected, slot 57 holding 111 and current), Door.vtd and Zed.vtd.
class FileOperations : public FilesHarness {
protected:
    void SetUp() override
    {
        // Only 1234.vtd gets serial 1234 and slot 57 set to 111, the value later tests read back
        // with slotOf to see whether content moved or was kept.
        writeReaderFile(path("1234.vtd"), 1234, kSmallReaderSlots, [](Table& cards) { setSlot(cards, 57, 111); });
        writeReaderFile(path("Door.vtd"), 99);
        writeReaderFile(path("Zed.vtd"), 7);
        load();
        // Slot 57 becomes the current card row, so tests can check that an operation keeps the
        // card row it found.
        ASSERT_TRUE(cards->locate(CardField::ID, 57));
        log.lines.clear();
    }

    // The program's own changes of the folder must not reach the reader table
    // through the watch.
    void expectNoWatchActions()
    {
        // settleWatch first lets the watch handle pending folder events; any action it took would
        // then show as a log line.
        settleWatch();
        EXPECT_EQ(watchLogLines(), QStringList{});
        EXPECT_FALSE(state.IgnoreNextFolderEvent);
    }

    QStringList archives(const QString& base) const
    {
        // Lists the archived copies in the folder named after a reader file's base, sorted by
        // name, e.g. archives("1234") reads the folder 1234; a folder that does not exist gives an
        // empty list.
        return QDir(path(base)).entryList({"*.vtd"}, QDir::Files, QDir::Name);
    }
};

TEST_F(FileOperations, CreateFileMakesANewReaderFileAndRow)
{
    // Two answers for two createFile calls: first a bare file name, then a full path into the
    // active folder without an extension.
    questions.script = {QStringLiteral("Door1.vtd"), path("Door3")};
    ops.createFile();
    EXPECT_EQ(questions.asked().first().text, "Input new file name");
    EXPECT_EQ(current(ReaderField::VtdFileN), "Door1.vtd");
    // A new reader row starts OFFLINE; its file has the small slot count, and its carrier holds
    // serial 0, relay time 6, an empty master card text and a null note.
    EXPECT_EQ(current(ReaderField::Status), "OFFLINE");
    EXPECT_EQ(state.CurrentFileBase, "Door1");
    EXPECT_EQ(readReaderFile(path("Door1.vtd"))->storedRowCount(), kSmallReaderSlots);
    EXPECT_EQ(carrierOf(path("Door1.vtd"), CardField::VEKSerial), FieldValue{0});
    EXPECT_EQ(carrierOf(path("Door1.vtd"), CardField::RelayT), FieldValue{6});
    EXPECT_EQ(carrierOf(path("Door1.vtd"), CardField::MasterCard), FieldValue{QString("")});
    EXPECT_TRUE(isNull(carrierOf(path("Door1.vtd"), CardField::Note)));
    // Creating a file writes nothing to the log.
    EXPECT_TRUE(log.lines.isEmpty());
    expectNoWatchActions();

    ops.createFile(); // a name without extension gets ".vtd"
    EXPECT_TRUE(QFile::exists(path("Door3.vtd")));
    expectNoWatchActions();
    // New rows are appended after the rows load() made, so the reader table keeps this order and
    // not a sorted one.
    EXPECT_EQ(readerFiles(), (QStringList{"1234.vtd", "Door.vtd", "Zed.vtd", "Door1.vtd", "Door3.vtd"}));
}

TEST_F(FileOperations, CreateFileWhileOnlyOnlineReadersShowStoresTheNewRowsValues)
{
    // Marks the current reader online and filters to online readers; the new OFFLINE row still
    // becomes current, and its values reach New.vtd.
    setFieldValue(*readers, ReaderField::Status, kStatusOnline);
    readers->setFiltered(true);
    questions.script = {QStringLiteral("New.vtd")};
    ops.createFile();
    EXPECT_EQ(current(ReaderField::VtdFileN), "New.vtd");
    EXPECT_EQ(carrierOf(path("New.vtd"), CardField::VEKSerial), FieldValue{0});
    expectNoWatchActions();
}

TEST_F(FileOperations, NamesOutsideTheActiveFolderAreRefused)
{
    QTemporaryDir other;
    // A parent-relative name, a path in another temporary folder and a subfolder name each make
    // createFile ask twice: the save dialog, then an error.
    const QStringList chosen{QStringLiteral("../evil.vtd"), other.filePath("x.vtd"), QStringLiteral("sub/x.vtd")};
    for (const QString& name : chosen) {
        questions.clearAsked();
        questions.script = {name};
        ops.createFile();
        ASSERT_EQ(questions.asked().size(), 2) << name.toStdString();
        EXPECT_EQ(questions.asked()[1].kind, "error");
    }
    // For renameFile, a name that leaves the folder, holds a separator or is 51 characters long is
    // refused with a single error question and nothing before it.
    for (const QString& typed : {QStringLiteral("../evil"), QStringLiteral("a/b"), QString(51, 'x')}) {
        questions.clearAsked();
        inputs.fileNames.push_back(FileOperationInputs::NewFileName{typed, false});
        ops.renameFile();
        ASSERT_EQ(questions.asked().size(), 1) << typed.toStdString();
        EXPECT_EQ(questions.asked()[0].kind, "error");
    }
    // No refusal created, renamed or moved anything, and the card table stayed open.
    EXPECT_EQ(readerFiles(), (QStringList{"1234.vtd", "Door.vtd", "Zed.vtd"}));
    EXPECT_TRUE(QFile::exists(path("1234.vtd")));
    EXPECT_FALSE(QFile::exists(dir.filePath("../evil.vtd")));
    EXPECT_FALSE(QFile::exists(other.filePath("x.vtd")));
    EXPECT_TRUE(cards->isOpen());
}

TEST_F(FileOperations, RenameFile)
{
    // typed goes into the rename box, changeSerial is the box's serial option, file is the
    // expected new file and serial the expected VEKSerial of the row.
    struct Case {
        QString typed;
        bool changeSerial;
        QString file;
        qint32 serial;
    };
    // The cases chain, each renaming the file the previous one produced: "Door2" keeps 1234,
    // "1500" sets 1500, "1600.vtd" without the option keeps 1500, and "Door2.VTD" keeps ".VTD" in
    // its base and gets ".vtd" appended.
    const Case cases[] = {
        {"Door2", true, "Door2.vtd", 1234},
        {"1500", true, "1500.vtd", 1500},
        {"1600.vtd", false, "1600.vtd", 1500},
        {"Door2.VTD", true, "Door2.VTD.vtd", 1500},
    };
    QString before = "1234.vtd";
    for (const Case& c : cases) {
        inputs.fileNames.push_back(FileOperationInputs::NewFileName{c.typed, c.changeSerial});
        ops.renameFile();
        EXPECT_FALSE(QFile::exists(path(before))) << c.typed.toStdString();
        EXPECT_TRUE(QFile::exists(path(c.file)));
        EXPECT_EQ(current(ReaderField::VtdFileN), c.file);
        // CurrentFileBase follows every rename, so base plus ".vtd" equals the new file name.
        EXPECT_EQ(state.CurrentFileBase + ".vtd", c.file);
        EXPECT_EQ(readers->asInt(ReaderField::VEKSerial), c.serial);
        EXPECT_TRUE(cards->isOpen());
        // The card table is reopened from the renamed file with all its slots.
        EXPECT_EQ(cards->storedRowCount(), kSmallReaderSlots);
        before = c.file;
    }
    expectNoWatchActions();
    // The renamed reader keeps its place at the head of the reader table.
    EXPECT_EQ(readerFiles(), (QStringList{"Door2.VTD.vtd", "Door.vtd", "Zed.vtd"}));
}

TEST_F(FileOperations, FailedRenameLeavesTheRowAndTheWatchAloneAndTheTableClosedUntilAReaderIsSelected)
{
    // Door.vtd already exists, so moving 1234.vtd onto it fails: the card table is left closed and
    // the row keeps its old file name.
    inputs.fileNames.push_back(FileOperationInputs::NewFileName{"Door", false});
    ops.renameFile();
    EXPECT_FALSE(cards->isOpen());
    EXPECT_EQ(current(ReaderField::VtdFileN), "1234.vtd");
    EXPECT_FALSE(state.IgnoreNextFolderEvent);
    // The same text goes to notices and to the log, where it gets the "> ERROR: " prefix.
    const QString failed = "1234.vtd is not moved to Door.vtd: Door.vtd exists";
    EXPECT_EQ(notices, QStringList{failed});
    EXPECT_TRUE(log.lines.contains("> ERROR: " + failed));

    // The watch picks up the next outside change after the failure.
    writeReaderFile(path("Outside.vtd"), 5);
    settleWatch();
    EXPECT_TRUE(readerFiles().contains("Outside.vtd"));

    // Selecting a reader opens the table again: its rows show, and values
    // stored for the reader reach its carrier row and file.
    for (const char* reader : {"Zed.vtd", "1234.vtd"}) {
        // Zed.vtd is selected first and then 1234.vtd, so reopening is shown both for another
        // reader and for the one whose rename failed.
        SCOPED_TRACE(reader);
        selectReader(reader);
        EXPECT_TRUE(cards->isOpen());
        EXPECT_EQ(cards->recordCount(), kSmallReaderSlots);
    }
    // The failed rename left 1234.vtd's content as it was, and a value stored afterwards reaches
    // its carrier row on disk.
    EXPECT_EQ(slotOf(path("1234.vtd"), 57), 111);
    store.saveVersionToTable(518);
    EXPECT_EQ(carrierOf(path("1234.vtd"), CardField::Version), FieldValue{518});
}

TEST_F(FileOperations, RemoveFileArchivesItAndSelectsTheNextReader)
{
    // Answering No keeps the file; clearAsked then drops that question, so only the two texts of
    // the Yes run are compared.
    questions.script = {false};
    ops.removeFile();
    EXPECT_TRUE(QFile::exists(path("1234.vtd")));

    questions.clearAsked();
    questions.script = {true};
    ops.removeFile();
    EXPECT_EQ(questions.askedTexts(), (QStringList{"Remove file: 1234.vtd to inactive folder?",
                                                   "File: 1234.vtd is removed to inactive folder"}));
    EXPECT_FALSE(QFile::exists(path("1234.vtd")));
    // The removed file moves into a folder named after its base, under the base, an underscore and
    // a time stamp, keeping its card data.
    EXPECT_EQ(archives("1234"), QStringList{"1234_20240305_140709.vtd"});
    EXPECT_EQ(slotOf(path("1234/1234_20240305_140709.vtd"), 57), 111);
    EXPECT_EQ(readerFiles(), (QStringList{"Door.vtd", "Zed.vtd"}));
    // The next reader in the table becomes current and its file is loaded.
    EXPECT_EQ(current(ReaderField::VtdFileN), "Door.vtd");
    EXPECT_EQ(state.CurrentFileBase, "Door");
    EXPECT_TRUE(cards->isOpen());
    expectNoWatchActions();
}

TEST_F(FileOperations, RemovingTheLastReaderLeavesNoCards)
{
    // answerYes gives Yes to each confirmation without a script, so the three calls remove all
    // three readers.
    questions.answerYes = true;
    for (int i = 0; i < 3; ++i)
        ops.removeFile();
    // With no reader left both tables are empty, the base is empty, and the main file buttons were
    // last switched off.
    EXPECT_EQ(readers->storedRowCount(), 0);
    EXPECT_EQ(cards->storedRowCount(), 0);
    EXPECT_EQ(state.CurrentFileBase, "");
    EXPECT_EQ(mainFileBtn.last(), false);
    expectNoWatchActions();
}

TEST_F(FileOperations, RestoreTwiceSwapsBack)
{
    // The archive folder 1234 gets an older copy whose slot 57 holds 222; canRestore reports true
    // once such a copy exists.
    ASSERT_TRUE(QDir(dir.path()).mkdir("1234"));
    const QString older = path("1234/1234_20240101_000000.vtd");
    writeReaderFile(older, 1234, kSmallReaderSlots, [](Table& cards) { setSlot(cards, 57, 222); });
    EXPECT_TRUE(ops.canRestore());

    // The question shows what the copy changes; No leaves everything as it is.
    questions.script = {older, false};
    ops.restoreFromArchive();
    // The confirmation lists the slot differences; here only slot 57 differs, 111 in the file
    // against 222 in the copy, giving one to change and none to add or remove.
    EXPECT_EQ(questions.askedTexts(),
              (QStringList{"Restore cards from...", "Restore cards from 1234_20240101_000000.vtd?\r\n"
                                                    "1 slots differ: 0 to add to the file, 0 to remove from the file, "
                                                    "1 to change in the file\r\nID;IN_FILE;IN_COPY;ACTION\r\n"
                                                    "57;111;222;change"}));
    EXPECT_EQ(slotOf(path("1234.vtd"), 57), 111);
    EXPECT_EQ(archives("1234"), QStringList{"1234_20240101_000000.vtd"});

    questions.clearAsked();
    questions.script = {older, true};
    ops.restoreFromArchive();
    // Yes swaps the two: the file takes the copy's content, the replaced content is archived under
    // a new stamp, and the chosen copy leaves the archive folder.
    EXPECT_EQ(questions.askedTexts().last(), "File: 1234_20240101_000000.vtd is restored from inactive folder");
    EXPECT_EQ(slotOf(path("1234.vtd"), 57), 222);
    EXPECT_EQ(archives("1234"), QStringList{"1234_20240305_140709.vtd"});
    EXPECT_EQ(slotOf(path("1234/1234_20240305_140709.vtd"), 57), 111);

    // Within the same second: the new archive must not overwrite the chosen copy.
    questions.script = {path("1234/1234_20240305_140709.vtd"), true};
    ops.restoreFromArchive();
    EXPECT_EQ(slotOf(path("1234.vtd"), 57), 111);
    EXPECT_EQ(archives("1234"), QStringList{"1234_20240305_140709_2.vtd"});
    EXPECT_EQ(slotOf(path("1234/1234_20240305_140709_2.vtd"), 57), 222);
    // The card table shows the restored content, slot 57 holding 111 again.
    cards->locate(CardField::ID, 57);
    EXPECT_EQ(cards->asInt(CardField::CardNoSaved), 111);
    expectNoWatchActions();
}

TEST_F(FileOperations, RestoreNeverTakesAReaderFileOfTheActiveFolder)
{
    QDir(dir.path()).mkdir("1234");
    questions.script = {path("Door.vtd")};
    ops.restoreFromArchive();
    EXPECT_EQ(questions.asked().last().kind, "error");
    EXPECT_TRUE(QFile::exists(path("Door.vtd")));
    EXPECT_TRUE(archives("1234").isEmpty());
    EXPECT_EQ(slotOf(path("1234.vtd"), 57), 111);
}

TEST_F(FileOperations, SerialNumberQuestions)
{
    struct Case {
        // serial is the typed number, onlineOnly whether the reader table is filtered to online
        // readers, and question the expected confirmation text.
        qint32 serial;
        bool onlineOnly;
        QString question;
    };
    // 5555 is no reader's serial; 99 is Door.vtd's, so the duplicate line is added, and with the
    // online filter on a third line warns that the reader goes offline.
    const Case cases[] = {
        {5555, false, "Are you sure to change VEK serial number?"},
        {99, false, "Are you sure to change VEK serial number?\r\nThis serial number already exists!?"},
        {99, true, "Are you sure to change VEK serial number?\r\nThis serial number already exists!?"
                   "\r\nVEK will be set to offline!"},
    };
    for (const Case& c : cases) {
        // The filter is turned off so all rows can be marked online; it is then set for the case
        // and the reader selected again.
        readers->setFiltered(false);
        selectReader("1234.vtd");
        setFieldInAllRows(*readers, ReaderField::Status, kStatusOnline);
        readers->setFiltered(c.onlineOnly);
        selectReader("1234.vtd");
        questions.clearAsked();
        inputs.serials.push_back(c.serial);
        // Every case answers No, so the serial and the ONLINE status stay, and the carrier keeps
        // 1234.
        questions.script = {false};
        ops.editSerial();
        EXPECT_EQ(questions.askedTexts(), QStringList{c.question});
        EXPECT_EQ(readers->asInt(ReaderField::VEKSerial), 1234);
        EXPECT_EQ(current(ReaderField::Status), "ONLINE");
    }
    EXPECT_EQ(carrierOf(path("1234.vtd"), CardField::VEKSerial), FieldValue{1234});

    questions.clearAsked();
    // Without a number editSerial asks nothing and logs nothing.
    inputs.serials.push_back(std::nullopt); // an empty box or Cancel
    ops.editSerial();
    EXPECT_TRUE(questions.asked().isEmpty());
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(FileOperations, SerialNumberChangeReachesRowCarrierAndFileKeepingTheCardRow)
{
    // Yes to a serial another reader already has is accepted: row, carrier and log take 99, and
    // the current card row stays slot 57.
    inputs.serials.push_back(99);
    questions.script = {true};
    ops.editSerial();
    EXPECT_EQ(readers->asInt(ReaderField::VEKSerial), 99);
    EXPECT_EQ(carrierOf(path("1234.vtd"), CardField::VEKSerial), FieldValue{99});
    EXPECT_EQ(cards->asInt(CardField::ID), 57);
    EXPECT_EQ(log.lines, QStringList{"> New VEK serial number: 99"});

    // Reloading from disk still shows 99, so the change was saved in the file and not only in the
    // row.
    load(); // the new number shows in the reader row
    EXPECT_EQ(readers->asInt(ReaderField::VEKSerial), 99);
}

TEST_F(FileOperations, SerialNumberChangeWithOnlyOnlineReadersShownSetsTheReaderOffline)
{
    // With only online readers shown, confirming the change sets 1234.vtd offline; the filter then
    // hides it, leaving two rows with Door.vtd current.
    setFieldInAllRows(*readers, ReaderField::Status, kStatusOnline);
    readers->setFiltered(true);
    selectReader("1234.vtd");
    inputs.serials.push_back(4321);
    questions.script = {true};
    ops.editSerial();

    EXPECT_EQ(carrierOf(path("1234.vtd"), CardField::VEKSerial), FieldValue{4321});
    EXPECT_EQ(carrierOf(path("Door.vtd"), CardField::VEKSerial), FieldValue{99});
    EXPECT_TRUE(readers->isFiltered());
    EXPECT_EQ(readers->recordCount(), 2);
    EXPECT_EQ(current(ReaderField::VtdFileN), "Door.vtd");
    EXPECT_EQ(state.CurrentFileBase, "Door");
    // Turning the filter off shows 1234.vtd again, now OFFLINE and with the new serial.
    readers->setFiltered(false);
    selectReader("1234.vtd");
    EXPECT_EQ(current(ReaderField::Status), "OFFLINE");
    EXPECT_EQ(readers->asInt(ReaderField::VEKSerial), 4321);
}

TEST_F(FileOperations, NoteField)
{
    // A reader without a note shows the placeholder, yet the note box is offered the empty text,
    // as notesShown records.
    EXPECT_EQ(current(ReaderField::Note), "[Click to change]");
    inputs.notes.push_back(QString("0123456789"));
    ops.editNote();
    EXPECT_EQ(inputs.notesShown, QStringList{""});
    EXPECT_EQ(current(ReaderField::Note), "0123456789");
    EXPECT_EQ(carrierOf(path("1234.vtd"), CardField::Note), FieldValue{QString("0123456789")});
    EXPECT_EQ(cards->asInt(CardField::ID), 57);

    // Cancel changes nothing; the second note is refused with an error question, and each box was
    // offered the note stored before it.
    inputs.notes.push_back(std::nullopt); // Cancel
    inputs.notes.push_back(QString::fromUtf8("Stra\u0101e")); // not in the code page
    ops.editNote();
    ops.editNote();
    EXPECT_EQ(inputs.notesShown, (QStringList{"", "0123456789", "0123456789"}));
    EXPECT_EQ(questions.asked().last().kind, "error");
    EXPECT_EQ(current(ReaderField::Note), "0123456789");
    EXPECT_EQ(carrierOf(path("1234.vtd"), CardField::Note), FieldValue{QString("0123456789")});
}

} // namespace
