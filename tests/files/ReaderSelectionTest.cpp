/*
 * Tests ReaderSelection, which reacts to moves, appends and deletes in the reader table by loading
 * the current reader's file into the card table and reporting through ReaderSelectionEvents. The
 * fixture writes one 2000-slot file A.vtd with a card in slot 1500, sets the active folder and
 * attaches the selection before any reader row exists, so every later row change goes through it.
 * Events copies each report into fixture fields that the tests then read.
 */
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "data/LastCardId.h"
#include "files/ReaderSelection.h"
#include "support/RecordingLog.h"
#include "common/ScriptedQuestions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class filesReaderSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A.vtd: 2000 slots, a card in slot 1500, a carrier without RelayT and Note.
        auto file = makeCardTable();
        // After the empty slots are filled, slot 1500 is the only card, which is why the last card
        // id comes out as "1500".
        fillNewCardTable(*file);
        file->locate(CardField::ID, 1500);
        setFieldValue(*file, CardField::CardNoSaved, 4711);
        ASSERT_TRUE(saveTable(*file, dir.filePath("A.vtd")).ok);

        state.activeFolderPath = dir.path() + "/";
        // Attached after the folder path is set, so the first selection already finds A.vtd.
        reactions = std::make_unique<ReaderSelection>(ctx, &events);
        reactions->attach();
    }

    void addReader(const QString& file)
    {
        // The row is built from a fresh empty carrier, so RelayT and Note start unset.
        readers->appendRecord(readerRowFromCarrier(*makeCardTable(), file));
    }

    // What the selection reports and asks, recorded as the window would see it.
    struct Events : ReaderSelectionEvents {
        filesReaderSelection& t;
        explicit Events(filesReaderSelection& test) : t(test) {}
        void unexpectedError(const QString& e) override { t.errors << e; }
        // Recomputes the last card id from the card table each time a change is reported.
        void lastCardIdChanged() override { t.lastCardId = updateLastSavedCardId(*t.cards); }
        void buttonStatesChanged() override { ++t.btnStateUpdates; }
        // Auto-scroll always reads as on; refreshScrolls counts the refreshes requested.
        bool autoScrollRefreshTicked() const override { return true; }
        void refreshScrollRequested() override { ++t.refreshScrolls; }
        bool searchBoxHasFocus() const override { return t.searchFocus; }
        void cardRowButtonsEnabled(bool on) override { t.cardButtons = on; }
        void mainFileButtonsEnabled(bool on) override { t.mainFileBtn = on; }
    };
    QTemporaryDir dir;
    std::unique_ptr<Table> readers = makeReaderTable();
    std::unique_ptr<Table> cards = makeCardTable();
    ReaderFilesState state;
    RecordingLog log;
    ScriptedQuestions questions;
    Events events{*this};
    FilesContext ctx{*cards, *readers, state, log, questions, &events};
    std::unique_ptr<ReaderSelection> reactions;

    // "?" shows that no last-card report has arrived yet.
    QString lastCardId = "?";
    QStringList errors;
    int btnStateUpdates = 0, refreshScrolls = 0;
    bool searchFocus = false;
    // Empty until the selection reports, so a test can tell no report from false.
    std::optional<bool> cardButtons, mainFileBtn;
};
} // namespace

TEST_F(filesReaderSelection, SelectingAReaderLoadsItsFile)
{
    addReader("A.vtd");
    EXPECT_EQ(cards->recordCount(), 0); // appending a reader row loads nothing
    EXPECT_EQ(mainFileBtn, true);       // after post

    readers->first();
    EXPECT_EQ(cards->recordCount(), 2000);
    EXPECT_EQ(cards->asInt(CardField::ID), 1);
    EXPECT_EQ(state.CurrentFileName, "A.vtd");
    EXPECT_EQ(lastCardId, "1500");
    EXPECT_EQ(cardButtons, false); // slot 1 is empty
    // Loading fills the reader row from the carrier: the note placeholder, and RelayT 0 where the
    // carrier has none.
    EXPECT_EQ(readers->asText(ReaderField::Note), kNotePlaceholder);
    EXPECT_EQ(readers->asInt(ReaderField::RelayT), 0);
    EXPECT_EQ(btnStateUpdates, 1);
    EXPECT_EQ(refreshScrolls, 1);
    EXPECT_TRUE(errors.isEmpty());

    // Slot 1500 holds a card, so moving to it turns the card row buttons on.
    cards->locate(CardField::ID, 1500);
    EXPECT_EQ(cardButtons, true);
    searchFocus = true;
    cards->first();
    EXPECT_EQ(cardButtons, true); // not touched while a search box has the focus
}

TEST_F(filesReaderSelection, AnUnreadableFileLeavesTheCardTableEmpty)
{
    addReader("A.vtd");
    addReader("B.vtd"); // no such file
    readers->first();
    ASSERT_EQ(cards->recordCount(), 2000);
    readers->next();
    // A missing file leaves the card table empty and reports one error naming it, while the reader
    // still becomes current and the last card id drops to "0".
    EXPECT_EQ(cards->recordCount(), 0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("B.vtd"));
    EXPECT_EQ(state.CurrentFileName, "B.vtd");
    EXPECT_EQ(lastCardId, "0");
}

TEST_F(filesReaderSelection, DeletingReaderRows)
{
    addReader("B.vtd");
    addReader("A.vtd");
    readers->first();
    readers->deleteCurrent(); // B.vtd: A.vtd becomes current and is loaded
    EXPECT_EQ(readers->asText(ReaderField::VtdFileN), "A.vtd");
    EXPECT_EQ(cards->recordCount(), 2000);
    EXPECT_EQ(mainFileBtn, true);

    const int updates = btnStateUpdates;
    // Deleting the last reader turns the main file buttons off, updates button states once and
    // loads nothing.
    readers->deleteCurrent();
    EXPECT_TRUE(readers->isEmpty());
    EXPECT_EQ(mainFileBtn, false);
    EXPECT_EQ(btnStateUpdates, updates + 1);
    EXPECT_EQ(cards->recordCount(), 2000); // nothing else was loaded

    // While a load is in progress, an appended reader row reports nothing about the main file
    // buttons.
    state.loadingInProgress = true;
    mainFileBtn.reset();
    addReader("A.vtd");
    EXPECT_FALSE(mainFileBtn.has_value());
}
