/*
 * Tests the reactions that tie the reader table to the card table. Moving to a reader row loads
 * that reader's file into the card table, sets the last card ID, and fills missing reader fields.
 * Deleting rows loads the next reader or clears the main file button. Every effect goes through a
 * hook, so the fixture records each one in a field that the tests read.
 */
#include "data/CardTable.h"
#include "data/ReaderSelection.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/TableHelpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class dataReaderSelection : public ::testing::Test {
protected:
    // Saves a 2000-slot file with card 4711 in slot 1500 into a temporary folder. The reader rows
    // name this file.
    void SetUp() override
    {
        // A.vtd: 2000 slots, a card in slot 1500, a carrier without RelayT and Note.
        auto file = makeCardTable();
        fillNewCardTable(*file);
        file->locate(CardField::ID, 1500);
        SetFieldValue(*file, CardField::CardNoSaved, 4711);
        ASSERT_TRUE(saveTable(*file, dir.filePath("A.vtd")).ok);

        ReaderSelectionHooks hooks;
        // The hooks join this folder path, which ends in "/", with each reader's file name.
        hooks.activeFolderPath = [this] { return dir.path() + "/"; };
        hooks.setCurrentFile = [this](const QString& fileName) { currentFile = fileName; };
        hooks.reportError = [this](const QString& e) { errors << e; };
        hooks.setLastCardIdText = [this](const QString& t) { lastCardId = t; };
        hooks.updateBtnState = [this] { ++btnStateUpdates; };
        hooks.autoScrollRefreshTicked = [] { return true; };
        hooks.enableRefreshScroll = [this] { ++refreshScrolls; };
        hooks.searchBoxHasFocus = [this] { return searchFocus; };
        hooks.setCardRowButtonsEnabled = [this](bool on) { cardButtons = on; };
        hooks.loadingInProgress = [this] { return loading; };
        hooks.setMainFileBtn = [this](bool on) { mainFileBtn = on; };
        // attach() must come after the hooks are set, since the reactions call them as soon as
        // rows change.
        reactions = std::make_unique<ReaderSelection>(*readers, *cards, hooks);
        reactions->attach();
    }

    void addReader(const QString& file)
    {
        readers->appendRecord(ReaderRowFromCarrier(*makeCardTable(), file));
    }

    QTemporaryDir dir;
    std::unique_ptr<Table> readers = makeReaderTable();
    std::unique_ptr<Table> cards = makeCardTable();
    // Declared after readers and cards, so it is destroyed first while the tables it refers to
    // still exist.
    std::unique_ptr<ReaderSelection> reactions;

    QString currentFile, lastCardId = "?";
    QStringList errors;
    int btnStateUpdates = 0, refreshScrolls = 0;
    bool searchFocus = false, loading = false;
    // An empty optional means the hook was never called.
    std::optional<bool> cardButtons, mainFileBtn;
};
} // namespace

TEST_F(dataReaderSelection, SelectingAReaderLoadsItsFile)
{
    addReader("A.vtd");
    EXPECT_EQ(cards->recordCount(), 0); // appending a reader row loads nothing
    // Appending a row only enables the main file button; loading waits for a row change.
    EXPECT_EQ(mainFileBtn, true);       // after post

    // Moving to the row loads A.vtd and fills the carrier's missing Note and RelayT on the reader
    // row.
    readers->first();
    EXPECT_EQ(cards->recordCount(), 2000);
    EXPECT_EQ(cards->asInt(CardField::ID), 1);
    EXPECT_EQ(currentFile, "A.vtd");
    EXPECT_EQ(lastCardId, "1500");
    // The button state follows the current card slot; slot 1 holds no card.
    EXPECT_EQ(cardButtons, false); // slot 1 is empty
    EXPECT_EQ(readers->asText(ReaderField::Note), kNotePlaceholder);
    EXPECT_EQ(readers->asInt(ReaderField::RelayT), 0);
    EXPECT_EQ(btnStateUpdates, 1);
    EXPECT_EQ(refreshScrolls, 1);
    EXPECT_TRUE(errors.isEmpty());

    cards->locate(CardField::ID, 1500);
    EXPECT_EQ(cardButtons, true);
    searchFocus = true;
    cards->first();
    // While a search box has focus, moving among cards leaves the buttons as they were.
    EXPECT_EQ(cardButtons, true); // not touched while a search box has the focus
}

TEST_F(dataReaderSelection, AnUnreadableFileLeavesTheCardTableEmpty)
{
    addReader("A.vtd");
    addReader("B.vtd"); // no such file
    readers->first();
    ASSERT_EQ(cards->recordCount(), 2000);
    // The missing B.vtd reports one error naming the file, empties the card table, and resets the
    // last card ID to "0".
    readers->next();
    EXPECT_EQ(cards->recordCount(), 0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("B.vtd"));
    EXPECT_EQ(currentFile, "B.vtd");
    EXPECT_EQ(lastCardId, "0");
}

TEST_F(dataReaderSelection, DeletingReaderRows)
{
    addReader("B.vtd");
    addReader("A.vtd");
    readers->first();
    // Deleting the current reader makes the next one current, and that row change loads its file.
    readers->deleteCurrent(); // B.vtd: A.vtd becomes current and is loaded
    EXPECT_EQ(readers->asText(ReaderField::VtdFileN), "A.vtd");
    EXPECT_EQ(cards->recordCount(), 2000);
    EXPECT_EQ(mainFileBtn, true);

    const int updates = btnStateUpdates;
    // Deleting the last reader clears the main file button and updates the button state once,
    // without loading anything.
    readers->deleteCurrent();
    EXPECT_TRUE(readers->isEmpty());
    EXPECT_EQ(mainFileBtn, false);
    EXPECT_EQ(btnStateUpdates, updates + 1);
    EXPECT_EQ(cards->recordCount(), 2000); // nothing else was loaded

    // While loading is in progress, appending a row leaves the main file button alone.
    loading = true;
    mainFileBtn.reset();
    addReader("A.vtd");
    EXPECT_FALSE(mainFileBtn.has_value());
}
