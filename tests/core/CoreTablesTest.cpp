/*
 * Drives the application core's tables through start-up and reader selection. Reader files written
 * into a temporary program folder are loaded by a worker after the first showing, the first reader
 * is selected and its card file fills the card table. Moving the reader table's cursor loads that
 * reader's file, and a refresh after the folder setting changes loads the new folder instead. Each
 * test waits on the event loop until loadingInProgress() turns false, because the worker hands its
 * results over through it.
 */
#include "CoreFixture.h"

#include "core/CoreTables.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "settings/AppSettings.h"
#include "support/ReaderFileBuilder.h"

#include <QDir>

namespace {

// A reader file as the program makes it, with `holders` put into the first slots.
void writeReaderFile(const QString& path, qint32 serial, const QStringList& holders = {})
{
    // With one holder, slot 1 reads card number 1000, as the selection test checks.
    ReaderFileBuilder file(serial);
    file.cards(1, qint32(holders.size()), 1000);
    for (int i = 0; i < holders.size(); ++i)
        file.set(i + 1, CardField::CardHolder, holders[i]);
    ASSERT_TRUE(file.write(path)) << path.toStdString();
}

class CoreTablesTest : public CoreFixture {
protected:
    CoreTables& tables() { return core->tables(); }
    QString currentReaderFile() { return tables().tblVEKReaders().asText(ReaderField::VtdFileN); }
    QString currentCardHolder() { return tables().tblCards().asText(CardField::CardHolder); }

    // Calls startUp() before the first showing, as the first test does by hand.
    void showAndLoad()
    {
        core->startUp();
        core->windowShown();
        ASSERT_TRUE(runEventsUntil([this] { return !core->loadingInProgress(); }));
    }
};

TEST_F(CoreTablesTest, FirstShowLoadsTheFolderAndSelectsTheFirstReader)
{
    writeReaderFile(programFolder() + "/A.vtd", 1111, {"Ann", "Bob", "Cid"});
    writeReaderFile(programFolder() + "/B.vtd", 2222, {"Dora"});
    QStringList lastCardIds;
    QObject::connect(&tables(), &CoreTables::lastCardIdChanged, [&](const QString& t) { lastCardIds << t; });
    bool startupFinished = false;
    QObject::connect(core.get(), &AppCore::startupFinished, [&] { startupFinished = true; });
    // The text is "?" until a reader's file is loaded.
    EXPECT_EQ(tables().lastCardIdText(), "?");

    core->startUp();
    core->windowShown();
    // The worker fills the tables: closing is refused until it has ended.
    EXPECT_TRUE(core->loadingInProgress());
    EXPECT_FALSE(core->mayClose());
    ASSERT_TRUE(runEventsUntil([this] { return !core->loadingInProgress(); }));

    Table& readers = tables().tblVEKReaders();
    ASSERT_EQ(readers.recordCount(), 2);
    EXPECT_EQ(readers.recNo(), 1);
    // Either file may come first, so the checks below follow whichever was selected.
    EXPECT_EQ(readers.asInt(ReaderField::VEKSerial), currentReaderFile() == "A.vtd" ? 1111 : 2222);
    const QString first = currentReaderFile();
    EXPECT_EQ(tables().state().CurrentFileBase, QFileInfo(first).completeBaseName());
    // The card table holds 2000 rows whatever number of slots the file fills.
    EXPECT_EQ(tables().tblCards().storedRowCount(), 2000);
    EXPECT_EQ(currentCardHolder(), first == "A.vtd" ? "Ann" : "Dora");
    // The last card ID is the count of filled slots: 3 for A, 1 for B.
    EXPECT_EQ(tables().lastCardIdText(), first == "A.vtd" ? "3" : "1");
    EXPECT_EQ(lastCardIds.last(), tables().lastCardIdText());
    EXPECT_EQ(tables().selectedReaderStatus(), "OFFLINE");
    // The first loading ends the start-up when no update check is wired.
    EXPECT_TRUE(startupFinished);
    EXPECT_FALSE(core->startupPass());
    EXPECT_TRUE(core->mayClose());
}

TEST_F(CoreTablesTest, SelectingAnotherReaderLoadsItsFile)
{
    writeReaderFile(programFolder() + "/A.vtd", 1111, {"Ann", "Bob", "Cid"});
    writeReaderFile(programFolder() + "/B.vtd", 2222, {"Dora"});
    showAndLoad();
    std::vector<bool> navy;
    QObject::connect(&tables(), &CoreTables::readerRowChanged, [&](bool on) { navy.push_back(on); });

    Table& readers = tables().tblVEKReaders();
    // Locating the row alone loads its file; no load call follows.
    ASSERT_TRUE(readers.locate(ReaderField::VtdFileN, FieldValue(QStringLiteral("B.vtd"))));
    EXPECT_EQ(tables().state().CurrentFileBase, "B");
    EXPECT_EQ(tables().tblCards().asInt(CardField::CardNoSaved), 1000);
    EXPECT_EQ(currentCardHolder(), "Dora");
    EXPECT_EQ(tables().lastCardIdText(), "1");

    ASSERT_TRUE(readers.locate(ReaderField::VtdFileN, FieldValue(QStringLiteral("A.vtd"))));
    EXPECT_EQ(tables().state().CurrentFileBase, "A");
    EXPECT_EQ(currentCardHolder(), "Ann");
    EXPECT_EQ(tables().lastCardIdText(), "3");
    // One readerRowChanged per selection, false each time.
    EXPECT_EQ(navy, (std::vector<bool>{false, false}));
}

TEST_F(CoreTablesTest, RefreshLoadsTheFolderOfTheSettingAndAnEmptyFolderLeavesNoReader)
{
    showAndLoad();
    EXPECT_TRUE(tables().tblVEKReaders().isEmpty());
    EXPECT_TRUE(tables().tblCards().isEmpty());
    // With no reader files both tables stay empty and the status is blank.
    EXPECT_EQ(tables().selectedReaderStatus(), "");

    ASSERT_TRUE(QDir(programFolder()).mkdir("VTD"));
    writeReaderFile(programFolder() + "/VTD/7.vtd", 7, {"Eve"});
    // A relative folder setting; refreshFolder reloads from it.
    core->settings().aVTDFolderPath = "VTD";
    core->refreshFolder();
    ASSERT_TRUE(runEventsUntil([this] { return !core->loadingInProgress(); }));

    EXPECT_EQ(core->activeFolderSetting(), "VTD");
    // It resolves under the program folder with a trailing slash, and the inactive folder is a
    // subfolder named after the file's base name, 7.
    EXPECT_EQ(tables().state().activeFolderPath, programFolder() + "/VTD/");
    EXPECT_EQ(currentReaderFile(), "7.vtd");
    EXPECT_EQ(currentCardHolder(), "Eve");
    EXPECT_EQ(tables().inactiveFolder(), programFolder() + "/VTD/7/");
}

} // namespace
