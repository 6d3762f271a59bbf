// The menu beside "Read All Cards": taking the read numbers (and functions)
// over into the saved column, and emptying the read column.
#include "CoreLinkRig.h"

#include "data/TableFile.h"
#include "link/OperationSequencer.h"

#include <QDir>

namespace {


// A reader file whose slots 1..20 hold saved cards 500000 + ID, with the
// reader itself holding cards 100000 + ID in slots 1..10 (slot 3 with no
// function), read by "Read All Cards".
struct ReadRig : CoreLinkRig {
    // Slots 1 to 10 are filled on the simulated reader; slot 3 gets function byte 0xFF, which the
    // functions test expects to show as empty.
    explicit ReadRig(BusKind bus) : CoreLinkRig(simConfigFor(bus, {{Serial, 2000, 0x205}}))
    {
        for (int id = 1; id <= 10; ++id)
            reader(Serial).setSlot(id, id == 3 ? 0xFF : 0x41, quint32(100000 + id));
        connectReader(Serial);
        Table& cards = ws.cards();
        // Visits every card row: IDs up to 20 get 500000 + ID and all others a null saved value,
        // so the file holds exactly twenty saved cards.
        for (bool more = cards.first(); more; more = cards.next()) {
            const int id = toInt(cards.value(CardField::ID));
            cards.edit();
            cards.setValue(CardField::CardNoSaved, id <= 20 ? FieldValue(qint32(500000 + id)) : FieldValue());
            cards.post();
        }
        cards.first();
        // This saved file is the baseline the archive copy must reproduce, for example 500011 for
        // ID 11.
        EXPECT_TRUE(saveTable(cards, ws.state().currentFilePath()).ok);
        // The read runs in the constructor, so every test starts with slots 1 to 10 in the read
        // column and the save items enabled.
        EXPECT_TRUE(link->readAllCards());
        EXPECT_TRUE(runUntilEnded());
        EXPECT_EQ(finished, 1);
    }

    // Loads the file from disk instead of the shown table, proving the save reached the file. "<no
    // row>" is kept apart from "" so a missing ID cannot pass as an empty value.
    QString savedInFile(int id)
    {
        auto table = makeCardTable();
        EXPECT_TRUE(loadTable(*table, ws.state().currentFilePath()).ok);
        for (int row = 0; row < table->storedRowCount(); ++row)
            if (toInt(table->storedValue(row, table->fieldIndex(CardField::ID))) == id)
                return toText(table->storedValue(row, table->fieldIndex(CardField::CardNoSaved)));
        return QStringLiteral("<no row>");
    }
    QStringList archives()
    {
        // Lists only the .vtd files directly in the inactive folder; this is where the pre-save
        // copy must appear.
        return QDir(ws.state().inactiveFolder()).entryList({QStringLiteral("*.vtd")}, QDir::Files);
    }
};

} // namespace

TEST(LinkSaveReadCards, SavedColumnTakesTheReadCardsAfterAnArchiveCopy)
{
    ReadRig rig(BusKind::Hlm);
    rig.questions.script = {true};
    // false takes card numbers only; true also takes functions.
    rig.link->saveReadCards(false);

    EXPECT_EQ(rig.questions.askedTexts(), QStringList({"Activating this option will overwrite all cards in saved column!"}));
    // Slot 3 is included although its function byte is FF: card numbers are taken regardless of
    // the function.
    for (int id : {1, 3, 10})
        EXPECT_EQ(rig.cardField(id, CardField::CardNoSaved), QString::number(100000 + id));
    EXPECT_EQ(rig.cardField(11, CardField::CardNoSaved), ""); // saved before, not read now
    EXPECT_EQ(rig.filledReadRows(), 0);
    // Read from disk: the save wrote the file, and ID 11, not read, was emptied there too.
    EXPECT_EQ(rig.savedInFile(10), "100010");
    EXPECT_EQ(rig.savedInFile(11), "");

    const QStringList archives = rig.archives();
    ASSERT_EQ(archives.size(), 1);
    // Only the serial prefix of the archive name is checked; the rest is not.
    EXPECT_TRUE(archives[0].startsWith("74565_"));
    auto archived = makeCardTable();
    ASSERT_TRUE(loadTable(*archived, rig.ws.state().inactiveFolder() + archives[0]).ok);
    // Stored rows run in ID order from zero, so row 10 is ID 11, still holding its pre-save
    // 500011.
    EXPECT_EQ(toText(archived->storedValue(10, archived->fieldIndex(CardField::CardNoSaved))), "500011");

    // After a save both save items are disabled.
    EXPECT_FALSE(rig.savable.value(ReadResult::Cards));
    EXPECT_FALSE(rig.savable.value(ReadResult::CardsAndFunctions));
}

TEST(LinkSaveReadCards, MarksOfSlotsTheSaveMadeEqualToTheReaderAreCleared)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        // M:BUS runs take card numbers and functions; HLM runs take card numbers only.
        const bool withFunctions = bus == BusKind::Mbus;
        SCOPED_TRACE(withFunctions ? "cards and functions" : "cards");
        ReadRig rig(bus);
        Table& cards = rig.ws.cards();
        // Slot 2 was read from the reader, while slot 12 was not read but held a saved card.
        for (int id : {2, 12}) {
            ASSERT_TRUE(cards.locate(CardField::ID, FieldValue(qint32(id))));
            cards.edit();
            cards.setValue(CardField::IsCardChanged, true);
            cards.post();
        }
        rig.questions.script = {true};
        rig.link->saveReadCards(withFunctions);
        // Slot 12 is empty in both now; slot 2 holds the reader's card, and
        // its function too only when the functions were saved.
        EXPECT_EQ(rig.cardField(12, CardField::IsCardChanged), "False");
        // A mark is cleared only when card and function both equal the reader's; with cards only,
        // slot 2's function still differs, so its mark stays.
        EXPECT_EQ(rig.cardField(2, CardField::IsCardChanged), withFunctions ? "False" : "True");
    }
}

TEST(LinkSaveReadCards, CancelChangesNothingAndKeepsTheItem)
{
    ReadRig rig(BusKind::Hlm);
    // Declining the question must leave the saved column, read column, archive folder and menu
    // item untouched.
    rig.questions.script = {false};
    rig.link->saveReadCards(false);
    EXPECT_EQ(rig.cardField(11, CardField::CardNoSaved), "500011");
    EXPECT_EQ(rig.filledReadRows(), 10);
    EXPECT_TRUE(rig.archives().isEmpty());
    EXPECT_TRUE(rig.savable.value(ReadResult::Cards));
}

TEST(LinkSaveReadCards, FunctionsVariantTakesTheReadFunctionsOnce)
{
    ReadRig rig(BusKind::Mbus);
    // Only the M:BUS read enables the item that also takes functions.
    ASSERT_TRUE(rig.savable.value(ReadResult::CardsAndFunctions));
    rig.questions.script = {true};
    rig.link->saveReadCards(true);

    EXPECT_EQ(rig.questions.askedTexts().value(0),
              "Activating this option will overwrite all cards and functions in saved column!");
    EXPECT_EQ(rig.cardField(1, CardField::FuncVEK), "41");
    EXPECT_EQ(rig.cardField(3, CardField::FuncVEK), ""); // function byte FF
    // Stored row 2 is ID 3: its FF function is stored as null, not as text.
    EXPECT_TRUE(isNull(rig.ws.cards().storedValue(2, rig.ws.cards().fieldIndex(CardField::FuncVEK))));
    EXPECT_EQ(rig.cardField(3, CardField::CardNoSaved), "100003");
    // The read functions are consumed, so a second save cannot take them again.
    EXPECT_TRUE(rig.link->operationContext().ReceivedFuncList.isEmpty());
    EXPECT_FALSE(rig.savable.value(ReadResult::Cards));
    EXPECT_FALSE(rig.savable.value(ReadResult::CardsAndFunctions));
}

TEST(LinkSaveReadCards, ClearEmptiesTheReadColumnAndDisablesOnlySaveReadCards)
{
    ReadRig rig(BusKind::Mbus);
    rig.link->clearReadCards();
    // Clearing asks nothing.
    EXPECT_TRUE(rig.questions.asked().isEmpty());
    EXPECT_EQ(rig.filledReadRows(), 0);
    EXPECT_EQ(rig.cardField(11, CardField::CardNoSaved), "500011");
    EXPECT_FALSE(rig.savable.value(ReadResult::Cards));
    // Only the cards-only item is disabled; the functions item stays enabled.
    EXPECT_TRUE(rig.savable.value(ReadResult::CardsAndFunctions));
}

TEST(LinkSaveReadCards, AnotherReaderSelectedSinceTheReadIsRefused)
{
    ReadRig rig(BusKind::Hlm);
    // Selecting another reader changes CurrentFileBase away from the file the read came from.
    ASSERT_TRUE(rig.link->addFoundReader(74566)); // now the selected reader
    ASSERT_EQ(rig.ws.state().CurrentFileBase, "74566");
    rig.questions.script = {true};
    rig.link->saveReadCards(false);

    EXPECT_TRUE(rig.questions.asked().isEmpty());
    // The refusal names the file of the reader that was read.
    EXPECT_EQ(rig.log.lines.last(), "ERROR: The read cards belong to the file 74565.vtd, please read again!");
    EXPECT_TRUE(rig.archives().isEmpty());
    EXPECT_FALSE(rig.savable.value(ReadResult::Cards));
}
