// A reader's file keeps its own name: "Create file" never replaces an existing
// file, and a file whose extension is not lower case is never split into two.
#include "FilesHarness.h"

namespace {

// The reader files 1234.vtd (slot 57 holds 111), Door.VTD (slot 57 holds 333,
// loaded as its listing ignores letter case) and Zed.vtd.
class ReaderFileNames : public FilesHarness {
protected:
    void SetUp() override
    {
        writeReaderFile(path("1234.vtd"), 1234, kSmallReaderSlots, [](Table& c) { setSlot(c, 57, 111); });
        writeReaderFile(path("Door.VTD"), 99, kSmallReaderSlots, [](Table& c) { setSlot(c, 57, 333); });
        writeReaderFile(path("Zed.vtd"), 7);
        load();
        log.lines.clear();
    }

    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // The program's own changes reach the reader table only through the
    // operations, never through the watch; and the watch acts on the next change
    // made from outside.
    void expectWatchStillListens()
    {
        settleWatch();
        EXPECT_EQ(watchLogLines(), QStringList{});
        EXPECT_FALSE(state.IgnoreNextFolderEvent);
        writeReaderFile(path("Outside.vtd"), 5);
        settleWatch();
        EXPECT_EQ(readerFiles().count("Outside.vtd"), 1);
        QFile::remove(path("Outside.vtd"));
        settleWatch();
        log.lines.clear();
    }
};

TEST_F(ReaderFileNames, CreateFileNeverReplacesAnExistingReaderFile)
{
    struct Case {
        QString chosen;   // as the save dialog returns it
        QString existing; // the file named in the message
    };
    const Case cases[] = {
        {"1234", "1234.vtd"},          // passed the dialog's check without ".vtd"
        {"1234.vtd", "1234.vtd"},      // the overwrite confirmed in the dialog
        {path("1234.vtd"), "1234.vtd"}, // a full path
        {"ZED", "Zed.vtd"},            // another letter case
        {"door", "Door.VTD"},
        {"Door.vtd", "Door.VTD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        selectReader("Zed.vtd");
        questions.clearAsked();
        questions.script = {c.chosen};
        ops.createFile();
        ASSERT_EQ(questions.asked().size(), 2);
        EXPECT_EQ(questions.asked()[1].kind, "error");
        EXPECT_EQ(questions.asked()[1].text, "File " + c.existing + " already exists, it is not replaced.");
        EXPECT_EQ(readerFiles(), (QStringList{"1234.vtd", "Door.VTD", "Zed.vtd"}));
        EXPECT_EQ(current(ReaderField::VtdFileN), "Zed.vtd");
        EXPECT_FALSE(state.IgnoreNextFolderEvent);
    }
    EXPECT_EQ(filesInFolder(), (QStringList{"1234.vtd", "Door.VTD", "Zed.vtd"}));
    EXPECT_EQ(slotOf(path("1234.vtd"), 57), 111);
    EXPECT_EQ(slotOf(path("Door.VTD"), 57), 333);
    expectWatchStillListens();
}

TEST_F(ReaderFileNames, ChangesOfAReaderFileWithAnUpperCaseExtensionStayInThatFile)
{
    const QString door = path("Door.VTD");
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void()> check; // on Door.VTD afterwards
    };
    const Case cases[] = {
        {"note", [&] { inputs.notes.push_back(QString("front door")); ops.editNote(); },
         [&] { EXPECT_EQ(carrierOf(door, CardField::Note), FieldValue{QString("front door")}); }},
        {"serial number",
         [&] {
             inputs.serials.push_back(4242);
             questions.script = {true};
             ops.editSerial();
         },
         [&] { EXPECT_EQ(carrierOf(door, CardField::VEKSerial), FieldValue{4242}); }},
        {"stored values",
         [&] {
             setFieldValue(*readers, ReaderField::RelayT, 9);
             store.saveParamsToTable(false);
             store.saveVersionToTable(518);
             store.saveChangeParamToTable();
         },
         [&] {
             EXPECT_EQ(carrierOf(door, CardField::RelayT), FieldValue{9});
             EXPECT_EQ(carrierOf(door, CardField::Version), FieldValue{518});
         }},
        {"restore",
         [&] {
             QDir(dir.path()).mkdir("Door_VTD");
             writeReaderFile(path("Door_VTD/Door_VTD_20240101_000000.vtd"), 99, kSmallReaderSlots,
                             [](Table& c) { setSlot(c, 57, 222); });
             questions.script = {path("Door_VTD/Door_VTD_20240101_000000.vtd"), true};
             ops.restoreFromArchive();
         },
         [&] {
             EXPECT_EQ(slotOf(door, 57), 222);
             // The content it replaced is archived under the reader's own file name.
             EXPECT_EQ(QDir(path("Door_VTD")).entryList(QDir::Files), QStringList{"Door_VTD_20240305_140709.vtd"});
             EXPECT_EQ(slotOf(path("Door_VTD/Door_VTD_20240305_140709.vtd"), 57), 333);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectReader("Door.VTD");
        EXPECT_EQ(state.CurrentFileName, "Door.VTD");
        c.act();
        c.check();
        EXPECT_EQ(filesInFolder(), (QStringList{"1234.vtd", "Door.VTD", "Zed.vtd"}));
        EXPECT_EQ(readerFiles(), (QStringList{"1234.vtd", "Door.VTD", "Zed.vtd"}));
        EXPECT_EQ(state.CurrentFileName, "Door.VTD");
        expectWatchStillListens();
    }
}

TEST_F(ReaderFileNames, RenameAndRemoveMoveTheFileThatIsThere)
{
    selectReader("Door.VTD");
    inputs.fileNames.push_back(FileOperationInputs::NewFileName{"Front", false});
    ops.renameFile();
    EXPECT_EQ(filesInFolder(), (QStringList{"1234.vtd", "Front.vtd", "Zed.vtd"}));
    EXPECT_EQ(readerFiles(), (QStringList{"1234.vtd", "Front.vtd", "Zed.vtd"}));
    EXPECT_EQ(slotOf(path("Front.vtd"), 57), 333);
    expectWatchStillListens();

    // Back to an upper-case name from outside, then removed from the program.
    ASSERT_TRUE(QFile::rename(path("Front.vtd"), path("Door.VTD")));
    settleWatch();
    load();
    selectReader("Door.VTD");
    questions.script = {true};
    ops.removeFile();
    EXPECT_EQ(questions.askedTexts(), (QStringList{"Remove file: Door.VTD to inactive folder?",
                                                   "File: Door.VTD is removed to inactive folder"}));
    EXPECT_EQ(filesInFolder(), (QStringList{"1234.vtd", "Zed.vtd"}));
    EXPECT_EQ(readerFiles(), (QStringList{"1234.vtd", "Zed.vtd"}));
    EXPECT_EQ(QDir(path("Door_VTD")).entryList(QDir::Files), QStringList{"Door_VTD_20240305_140709.vtd"});
    EXPECT_EQ(slotOf(path("Door_VTD/Door_VTD_20240305_140709.vtd"), 57), 333);
    expectWatchStillListens();
}

TEST_F(ReaderFileNames, FilesWhoseNamesDifferInLetterCaseKeepTheirArchivesApart)
{
    writeReaderFile(path("Door.vtd"), 98, kSmallReaderSlots, [](Table& c) { setSlot(c, 57, 444); });
    load();
    // Both removed within one second: each copy goes to its own file's folder.
    for (const char* name : {"Door.vtd", "Door.VTD"}) {
        selectReader(name);
        questions.script = {true};
        ops.removeFile();
    }
    EXPECT_EQ(readerFiles(), (QStringList{"1234.vtd", "Zed.vtd"}));
    EXPECT_EQ(QDir(path("Door")).entryList(QDir::Files), QStringList{"Door_20240305_140709.vtd"});
    EXPECT_EQ(slotOf(path("Door/Door_20240305_140709.vtd"), 57), 444);
    EXPECT_EQ(QDir(path("Door_VTD")).entryList(QDir::Files), QStringList{"Door_VTD_20240305_140709.vtd"});
    EXPECT_EQ(slotOf(path("Door_VTD/Door_VTD_20240305_140709.vtd"), 57), 333);
}

} // namespace
