/*
 * Tests the store that writes reader-row values into the carrier row of the current reader's card
 * table and saves that table to the reader file. The fixture loads one reader, R.vtd, whose slot
 * 57 is current and holds a card. Each test can therefore check both the saved file, read back
 * with readReaderFile, and that slot 57 is still the current card row afterwards. The carrier is
 * stored row 0, read by carrierValue.
 */
#include "FilesHarness.h"

namespace {

FieldValue carrierValue(const Table& cards, const char* field)
{
    // Reads stored row 0 by index, whatever card row is current.
    return cards.storedValue(0, cards.fieldIndex(field));
}

// One loaded reader "R.vtd", slot 57 current.
class ReaderValueStoring : public FilesHarness {
protected:
    void SetUp() override
    {
        writeReaderFile(path("R.vtd"), 1234, kSmallReaderSlots, [](Table& cards) {
            cards.locate(CardField::ID, 57);
            setFieldValue(cards, CardField::CardNoSaved, 4711);
        });
        load();
        ASSERT_TRUE(cards->locate(CardField::ID, 57));
        log.lines.clear();
    }

    void setReader(const char* field, const FieldValue& value) { ASSERT_TRUE(setFieldValue(*readers, field, value)); }
};

TEST_F(ReaderValueStoring, CreateNewTableMakesA2000SlotFile)
{
    // Set as callers do before writing a file; createNewTable clears it again.
    state.IgnoreNextFolderEvent = true; // as every caller does
    ASSERT_TRUE(store.createNewTable(path("Door1.vtd")));
    EXPECT_EQ(state.CurrentFileBase, "Door1");
    const auto saved = readReaderFile(path("Door1.vtd"));
    ASSERT_EQ(saved->storedRowCount(), kSmallReaderSlots);
    // IDs count from 1, so the last of 2000 rows, index 1999, holds 2000; the new carrier has no
    // serial and nothing is logged.
    EXPECT_EQ(toInt(saved->storedValue(1999, saved->fieldIndex(CardField::ID))), 2000);
    EXPECT_TRUE(isNull(carrierValue(*saved, CardField::VEKSerial)));
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_FALSE(state.IgnoreNextFolderEvent);
}

TEST_F(ReaderValueStoring, CheckAndAppendTableExtendsOnlyA2000SlotTableOnce)
{
    // Called twice: only the first grows the 2000-slot table to 4000 slots and logs; the second
    // finds 4000 slots and adds none.
    store.checkAndAppendTable();
    store.checkAndAppendTable();
    EXPECT_EQ(log.lines, QStringList{"> Applied 4000 possible cards."});
    const auto saved = readReaderFile(path("R.vtd"));
    ASSERT_EQ(saved->storedRowCount(), kLargeReaderSlots);
    // The added rows 2000 and 3999 hold IDs 2001 and 4000 and no card.
    for (int row : {2000, 3999})
        EXPECT_EQ(toInt(saved->storedValue(row, saved->fieldIndex(CardField::ID))), row + 1);
    EXPECT_TRUE(isNull(saved->storedValue(2000, saved->fieldIndex(CardField::CardNoSaved))));

    // Any other size is left alone.
    appendEmptyCardSlots(*cards, 4001, 4100);
    store.checkAndAppendTable();
    EXPECT_EQ(cards->storedRowCount(), 4100);
    EXPECT_EQ(log.lines.size(), 1);
}

TEST_F(ReaderValueStoring, SaveParamsToTableStoresTheReaderRowAndKeepsTheCardRow)
{
    setReader(ReaderField::ASAdr, 12);
    setReader(ReaderField::RelayT, 6);
    setReader(ReaderField::REX, 2);
    setReader(ReaderField::ChangeParam, true);
    setReader(ReaderField::FreeProt2, QStringLiteral("ABCD"));
    setReader(ReaderField::MasterCard, FieldValue{});
    setReader(ReaderField::Version, 517);
    store.saveVersionToTable(517);
    // With true, each parameter is logged in readable form, RelayT 6 as "3 sec" and REX 2 as its
    // protocol name, and ChangeParam is cleared; version 517 gives nine lines.
    store.saveParamsToTable(true);

    EXPECT_EQ(log.lines, (QStringList{"> AS address: 12", "> Relay time: 3 sec", "> REX: Door opener protocol",
                                      "> R contact active: False", "> Free protokol 1: ", "> Free protokol 2: ABCD",
                                      "> Free protokol 3: ", "> Free protokol 4: ", "> Master card: "}));
    EXPECT_FALSE(readers->asBool(ReaderField::ChangeParam));
    EXPECT_EQ(cards->asInt(CardField::ID), 57);
    EXPECT_EQ(cards->asInt(CardField::CardNoSaved), 4711);

    const auto saved = readReaderFile(path("R.vtd"));
    EXPECT_EQ(toInt(carrierValue(*saved, CardField::ASAdr)), 12);
    EXPECT_EQ(toInt(carrierValue(*saved, CardField::REX)), 2);
    EXPECT_EQ(toText(carrierValue(*saved, CardField::FreeProt2)), "ABCD");
    // A null master card is stored as the empty text, a value.
    EXPECT_EQ(carrierValue(*saved, CardField::MasterCard), FieldValue{QString("")});
    EXPECT_EQ(toInt(carrierValue(*saved, CardField::Version)), 517);
    // Saving the carrier keeps the card in slot 57, stored index 56, of the file.
    EXPECT_EQ(toInt(saved->storedValue(56, saved->fieldIndex(CardField::CardNoSaved))), 4711);
}

TEST_F(ReaderValueStoring, NewerReadersLogCheckingALineAndReaderMode)
{
    struct Case {
        qint32 devMode, msb, standalone;
        QString aLine, readerMode;
    };
    const Case cases[] = {
        {0, 0, 1, "> Checking A line: False", "> Reader mode active: False"},
        {1, 1, 0, "> Checking A line: True", "> Reader mode active: True(MSB)"},
        {1, 0, 0, "> Checking A line: True", "> Reader mode active: True(LSB)"},
    };
    // Version 518 adds two lines after the nine, at indexes 9 and 10, built from DevMode,
    // DevMode_MSB and IsStandalone as the cases show.
    setReader(ReaderField::Version, 518);
    for (const Case& c : cases) {
        setReader(ReaderField::DevMode, c.devMode);
        setReader(ReaderField::DevMode_MSB, c.msb);
        setReader(ReaderField::IsStandalone, c.standalone);
        log.lines.clear();
        store.saveParamsToTable(true);
        ASSERT_EQ(log.lines.size(), 11);
        EXPECT_EQ(log.lines[9], c.aLine);
        EXPECT_EQ(log.lines[10], c.readerMode);
    }
    // With false the call adds no lines to the log.
    store.saveParamsToTable(false);
    EXPECT_EQ(log.lines.size(), 11);
}

TEST_F(ReaderValueStoring, VersionAndChangeMarkGoToTheCarrierRow)
{
    // 0x206 reaches both the reader row and the carrier in the file, next to the change mark.
    store.saveVersionToTable(0x206);
    setReader(ReaderField::ChangeParam, true);
    store.saveChangeParamToTable();
    EXPECT_EQ(cards->asInt(CardField::ID), 57);
    EXPECT_EQ(readers->asInt(ReaderField::Version), 0x206);
    const auto saved = readReaderFile(path("R.vtd"));
    EXPECT_EQ(toInt(carrierValue(*saved, CardField::Version)), 0x206);
    EXPECT_TRUE(toBool(carrierValue(*saved, CardField::IsParamChanged)));
}

TEST_F(ReaderValueStoring, EmptyCardTableIsNeverSavedOverTheFile)
{
    // With the card table emptied the save is refused with one reported error, and the file keeps
    // its 2000 slots.
    cards->clear();
    store.saveVersionToTable(0x206);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(readReaderFile(path("R.vtd"))->storedRowCount(), kSmallReaderSlots);
}

} // namespace
