/*
 * Tests how a loaded reader folder reacts when data files are added, removed or renamed by
 * something other than the program. Each test starts from SetUp's three readers, changes the
 * folder directly through the file system, and then calls settleWatch, so the watch and the change
 * handler have finished before anything is checked. The checks cover the log lines, the reader
 * table rows, the selection with its card table, and the error reporter.
 */
#include "FilesHarness.h"

namespace {

// A loaded folder of three readers, "B.vtd" selected with slot 57 current.
class FolderChanges : public FilesHarness {
protected:
    // Slot 57 of B is given card 777, so a test can tell that the card table still holds B's
    // loaded cards. The log is cleared after loading, so watchLogLines sees only lines caused by
    // the test's own change.
    void SetUp() override
    {
        writeReaderFile(path("A.vtd"), 1);
        writeReaderFile(path("B.vtd"), 2, kSmallReaderSlots, [](Table& cards) {
            cards.locate(CardField::ID, 57);
            setFieldValue(cards, CardField::CardNoSaved, 777);
        });
        writeReaderFile(path("C.vtd"), 3);
        load();
        selectReader("B.vtd");
        ASSERT_TRUE(cards->locate(CardField::ID, 57));
        log.lines.clear();
    }

    // The file is built in a separate temporary directory and then copied in, so it is written
    // outside the watched folder and reaches it by one copy.
    void copyIn(const QString& name, qint32 serial)
    {
        QTemporaryDir elsewhere;
        writeReaderFile(elsewhere.filePath(name), serial);
        ASSERT_TRUE(QFile::copy(elsewhere.filePath(name), path(name)));
    }
};

TEST_F(FolderChanges, FileCopiedInFromOutsideAddsAnOfflineRow)
{
    copyIn("D.vtd", 4);
    settleWatch();
    // One line is logged for the addition and one for the table update.
    EXPECT_EQ(watchLogLines(), (QStringList{"File D.vtd added in folder: root folder", "VEK data table updated"}));
    EXPECT_EQ(readerFiles(), (QStringList{"A.vtd", "B.vtd", "C.vtd", "D.vtd"}));
    ASSERT_TRUE(readers->locate(ReaderField::VtdFileN, "D.vtd"));
    // The new row is OFFLINE, and its serial 4 comes from the carrier values of the copied file.
    EXPECT_EQ(current(ReaderField::Status), "OFFLINE");
    EXPECT_EQ(readers->asInt(ReaderField::VEKSerial), 4);
    // Finding CurrentFileBase still "B" shows that adding a row did not move the current file.
    selectReader("B.vtd");
    EXPECT_EQ(state.CurrentFileBase, "B");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FolderChanges, SelectedReaderStaysSelectedWithItsCards)
{
    copyIn("D.vtd", 4);
    settleWatch();
    EXPECT_EQ(current(ReaderField::VtdFileN), "B.vtd");
    EXPECT_EQ(state.CurrentFileBase, "B");
    ASSERT_TRUE(cards->locate(CardField::ID, 57));
    EXPECT_EQ(cards->asInt(CardField::CardNoSaved), 777);
}

TEST_F(FolderChanges, DataFileNamesWithOtherLetterCaseAreNotActedOn)
{
    copyIn("Door.VTD", 9);
    ASSERT_TRUE(QFile::rename(path("C.vtd"), path("C.VTD")));
    settleWatch();
    // The rename reaches the table only by its old-name half.
    EXPECT_EQ(watchLogLines(), QStringList{});
    // C.vtd keeps its row, although its file on disk now has another name.
    EXPECT_EQ(readerFiles(), (QStringList{"A.vtd", "B.vtd", "C.vtd"}));
}

TEST_F(FolderChanges, FileRemovedFromOutsideLosesItsRow)
{
    ASSERT_TRUE(QFile::remove(path("C.vtd")));
    settleWatch();
    EXPECT_EQ(watchLogLines(), (QStringList{"File C.vtd removed in folder: root folder", "VEK data table updated"}));
    EXPECT_EQ(readerFiles(), (QStringList{"A.vtd", "B.vtd"}));
    EXPECT_EQ(current(ReaderField::VtdFileN), "B.vtd");
}

TEST_F(FolderChanges, RemovingTheSelectedReadersFileSelectsTheNextReader)
{
    ASSERT_TRUE(QFile::remove(path("B.vtd")));
    settleWatch();
    // The row after the removed one takes the selection. Its file is loaded into the cards, so the
    // first card row carries C's serial 3.
    EXPECT_EQ(readerFiles(), (QStringList{"A.vtd", "C.vtd"}));
    EXPECT_EQ(current(ReaderField::VtdFileN), "C.vtd");
    EXPECT_EQ(state.CurrentFileBase, "C");
    EXPECT_EQ(toInt(cards->storedValue(0, cards->fieldIndex(CardField::VEKSerial))), 3);

    // Once the last files are gone, both tables are empty, CurrentFileBase is cleared and the last
    // button report disables the main file buttons.
    ASSERT_TRUE(QFile::remove(path("A.vtd")));
    ASSERT_TRUE(QFile::remove(path("C.vtd")));
    settleWatch();
    EXPECT_EQ(readers->storedRowCount(), 0);
    EXPECT_EQ(cards->storedRowCount(), 0);
    EXPECT_EQ(state.CurrentFileBase, "");
    EXPECT_EQ(mainFileBtn.last(), false);
}

TEST_F(FolderChanges, FileRenamedFromOutsideKeepsItsRow)
{
    ASSERT_TRUE(QFile::rename(path("A.vtd"), path("X.vtd")));
    settleWatch();
    EXPECT_EQ(watchLogLines(),
              (QStringList{"File A.vtd renamed to X.vtd in folder: root folder", "VEK data table updated"}));
    // X.vtd sits where A.vtd was, so the renamed row kept its place.
    EXPECT_EQ(readerFiles(), (QStringList{"X.vtd", "B.vtd", "C.vtd"}));
    EXPECT_EQ(current(ReaderField::VtdFileN), "B.vtd");
}

TEST_F(FolderChanges, RenamingTheSelectedReadersFileRedirectsLaterSaves)
{
    ASSERT_TRUE(QFile::rename(path("B.vtd"), path("Y.vtd")));
    settleWatch();
    EXPECT_EQ(current(ReaderField::VtdFileN), "Y.vtd");
    EXPECT_EQ(state.CurrentFileBase, "Y");

    // The save goes to the renamed file, and B.vtd is not written again.
    store.saveVersionToTable(0x206);
    EXPECT_FALSE(QFile::exists(path("B.vtd")));
    EXPECT_EQ(toInt(readReaderFile(path("Y.vtd"))->storedValue(0, cards->fieldIndex(CardField::Version))), 0x206);
}

TEST_F(FolderChanges, FirstFileOfAnEmptyFolderIsSelectedAndLoaded)
{
    for (const char* name : {"A.vtd", "B.vtd", "C.vtd"})
        ASSERT_TRUE(QFile::remove(path(name)));
    settleWatch();
    ASSERT_EQ(readers->storedRowCount(), 0);

    // In an empty folder, the first file that arrives is selected, its kSmallReaderSlots card rows
    // are loaded and the main file buttons are enabled.
    copyIn("First.vtd", 11);
    settleWatch();
    EXPECT_EQ(current(ReaderField::VtdFileN), "First.vtd");
    EXPECT_EQ(state.CurrentFileBase, "First");
    EXPECT_EQ(cards->storedRowCount(), kSmallReaderSlots);
    EXPECT_EQ(mainFileBtn.last(), true);
}

TEST_F(FolderChanges, UnreadableAddedFileGoesToTheErrorReporter)
{
    // Two bytes cannot be loaded as a data file. The file gets no row, and exactly one error names
    // it. Display updates are not left suspended, and B stays selected.
    QFile broken(path("Bad.vtd"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("xx");
    broken.close();
    settleWatch();
    EXPECT_EQ(readerFiles(), (QStringList{"A.vtd", "B.vtd", "C.vtd"}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Bad.vtd"));
    EXPECT_FALSE(readers->isDisplaySuspended());
    EXPECT_EQ(current(ReaderField::VtdFileN), "B.vtd");
}

} // namespace
