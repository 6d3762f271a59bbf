/*
 * Checks saving and loading card tables as .vtd files in a per-test temporary directory. It covers
 * the exact byte image of a new file, what a save-then-load round trip keeps, and how a table is
 * left when opening or saving fails. It also checks how often the row-change reaction and
 * rowsReset fire on a large load. The last test checks the refusal to save over a file that
 * another table has written since this table last read or wrote it.
 */
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {
// Returns an empty array when the file can't be opened, so a missing file shows up as size 0 in
// the comparison instead of failing here.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Four-byte little-endian form of v, the unit the expected file bytes are built from.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Each test gets a fresh temporary directory, and path() names a file inside it.
class dataTableFile : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};
} // namespace

TEST_F(dataTableFile, NewFileImageHasTheDocumentedSizeAndCarrierBytes)
{
    auto cards = makeCardTable();
    fillNewCardTable(*cards);
    ASSERT_TRUE(setNewFileCarrierDefaults(*cards, 0));
    ASSERT_TRUE(saveTable(*cards, path("Door1.vtd")).ok);

    const QByteArray image = readAll(path("Door1.vtd"));
    // 200503 = 466 header bytes + 137 for the first row, which carries the carrier values, + 1999
    // rows of 100 bytes.
    ASSERT_EQ(image.size(), 200503);
    EXPECT_EQ(image.left(16), QByteArray::fromHex("03001800020049440300000000000000"));
    // The header's last four bytes sit just before the first row at offset 466 and hold 2000, the
    // row count the size above implies.
    EXPECT_EQ(image.mid(462, 4), le32(2000));

    // A null field takes four bytes and an integer takes eight (le32(4) then the value), so zero
    // is le32(4)+le32(0) and RelayT 6 is le32(4)+le32(6).
    const QByteArray null = le32(0), zero = le32(4) + le32(0), falseValue = QByteArray::fromHex("020000000000"),
                     emptyText = QByteArray::fromHex("0100000000");
    const QByteArray carrier = le32(4) + le32(1)             // ID
                               + null + null + null          // CardNoRead, CardHolder, CardNoSaved
                               + zero + zero                 // VEKSerial, ASAdr
                               + le32(4) + le32(6)           // RelayT
                               + zero                        // REX
                               + null + null + null          // Note, Version, IsCardChanged
                               + falseValue                  // IsParamChanged
                               + null + null + null          // FuncVEK and the two calculated
                               + falseValue                  // FuncVEK_RcvOpenDoor
                               + emptyText.repeated(5)       // FreeProt1-4, MasterCard
                               + zero.repeated(3);           // DevMode, DevMode_MSB, IsStandalone
    // The pieces sum to 137: 8 for ID, 3×4 nulls, 2×8 zeros, 8+8 for RelayT and REX, 3×4, 6, 3×4,
    // 6, 5×5 texts and 3×8. The assert keeps the expectation itself from drifting.
    ASSERT_EQ(carrier.size(), 137);
    EXPECT_EQ(image.mid(466, 137), carrier);
    // The second row has no carrier values: its ID 2 as eight bytes plus 23 four-byte nulls make
    // the 100-byte row.
    EXPECT_EQ(image.mid(466 + 137, 100), le32(4) + le32(2) + null.repeated(23));
}

TEST_F(dataTableFile, RoundTripKeepsNullsEmptyTextsAndHiddenRows)
{
    auto cards = makeCardTable();
    // Four empty slots. Row 1 gets an empty text rather than null plus a function code, row 2 gets
    // a 61-character name, a flag and a negative number, and rows 3 and 4 stay null.
    appendEmptyCardSlots(*cards, 1, 4);
    cards->first();
    setFieldValue(*cards, CardField::CardHolder, QString(""));
    setFieldValue(*cards, CardField::FuncVEK, QString("4A"));
    cards->next();
    setFieldValue(*cards, CardField::CardHolder, QString(61, QChar(0xE9))); // é, in windows-1252
    setFieldValue(*cards, CardField::IsCardChanged, true);
    setFieldValue(*cards, CardField::CardNoSaved, -7);

    const int changed = cards->fieldIndex(CardField::IsCardChanged);
    // Only row 2 has IsCardChanged true, so with the filter on it is the single visible row, yet
    // all four stored rows must reach the file.
    cards->setFilter([changed](const Table& t, int row) { return toBool(t.storedValue(row, changed)); });
    cards->setFiltered(true);
    ASSERT_TRUE(saveTableKeepRow(*cards, path("t.vtd")).ok);
    // saveTableKeepRow leaves the filter on and the current row where it was.
    EXPECT_TRUE(cards->isFiltered());
    EXPECT_EQ(cards->asInt(CardField::ID), 2);

    auto loaded = makeCardTable();
    ASSERT_TRUE(loadTable(*loaded, path("t.vtd")).ok);
    // All four rows come back, hidden ones included, and loading makes the first row current.
    ASSERT_EQ(loaded->recordCount(), 4);
    EXPECT_EQ(loaded->recNo(), 1);
    for (int row = 0; row < 4; ++row) {
        for (int f = 0; f < int(loaded->fields().size()); ++f) {
            // Calculated fields are skipped; the loaded table derives them rather than reading
            // them.
            if (!loaded->fields()[std::size_t(f)].calculated) {
                EXPECT_EQ(loaded->storedValue(row, f), cards->storedValue(row, f)) << row << " " << f;
            }
        }
    }
    // The empty text stays an empty text rather than null, and FuncVEK_str is derived from the
    // loaded code 4A.
    EXPECT_EQ(loaded->value(CardField::CardHolder), FieldValue{QString("")});
    EXPECT_EQ(loaded->asText(CardField::FuncVEK_str), "control function no. 75 with own serial number");
    loaded->next();
    // 60, not 61: the name was cut to the field size when it was assigned, so the 61st character
    // never reached the file.
    EXPECT_EQ(loaded->asText(CardField::CardHolder), QString(60, QChar(0xE9)));
    loaded->next();
    // Row 3 was never touched and reads back as null.
    EXPECT_TRUE(loaded->isNull(CardField::CardHolder));
}

TEST_F(dataTableFile, FailuresLeaveTheTableAsDocumented)
{
    auto cards = makeCardTable();
    // Three empty slots give a file of 466 + 3 × 100 = 766 bytes.
    appendEmptyCardSlots(*cards, 1, 3);
    cards->first();
    ASSERT_TRUE(saveTable(*cards, path("three.vtd")).ok);

    vtd::ReadResult missing = loadTable(*cards, path("missing.vtd"));
    EXPECT_FALSE(missing.ok);
    // A file that can't be opened leaves the table's rows as they were.
    EXPECT_EQ(cards->recordCount(), 3); // not opened: unchanged

    QByteArray image = readAll(path("three.vtd"));
    // 766 - 50 = 716 bytes: rows 1 and 2 end at byte 666, so the third row is 50 bytes short.
    image.chop(50); // the third row breaks off
    QFile cut(path("cut.vtd"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(image);
    cut.close();
    vtd::ReadResult partial = loadTable(*cards, path("cut.vtd"));
    EXPECT_FALSE(partial.ok);
    // A partial read reports failure but keeps the two rows that were read in full.
    EXPECT_EQ(cards->recordCount(), 2);

    setFieldValue(*cards, CardField::CardHolder, QString("\u4E2D"));
    // The row now holds a character the save refuses. The failed save leaves the earlier file at
    // its full 766 bytes rather than a cut one.
    EXPECT_FALSE(saveTable(*cards, path("three.vtd")).ok);
    EXPECT_EQ(readAll(path("three.vtd")).size(), 466 + 3 * 100); // old file intact
}

TEST_F(dataTableFile, LargeFileLoadsWithTheFirstRowCurrent)
{
    auto cards = makeCardTable();
    // Empty slots starting at ID 1; the load below expects 4000 rows from them.
    appendEmptyCardSlots(*cards, 1, kLargeReaderSlots);
    ASSERT_TRUE(saveTable(*cards, path("big.vtd")).ok);

    auto loaded = makeCardTable();
    int rowChanges = 0, resets = 0;
    loaded->setRowChangeReaction([&] { ++rowChanges; });
    QObject::connect(loaded.get(), &Table::rowsReset, [&] { ++resets; });
    ASSERT_TRUE(loadTable(*loaded, path("big.vtd")).ok);
    EXPECT_EQ(loaded->recordCount(), 4000);
    EXPECT_EQ(loaded->asInt(CardField::ID), 1);
    // Loading 4000 rows runs the row-change reaction once and emits rowsReset once, not once per
    // row.
    EXPECT_EQ(rowChanges, 1);
    EXPECT_EQ(resets, 1);
}

TEST_F(dataTableFile, ATableNeverSavesOverAChangeItHasNotSeen)
{
    // Two tables on one file, as the window and another program: the second
    // one's save would silently undo the first one's change.
    auto first = makeCardTable();
    fillNewCardTable(*first);
    ASSERT_TRUE(saveTable(*first, path("74565.vtd")).ok);
    auto second = makeCardTable();
    // second has now read the file exactly as first wrote it.
    ASSERT_TRUE(loadTable(*second, path("74565.vtd")).ok);

    first->locate(CardField::ID, 1);
    setFieldValue(*first, CardField::CardNoSaved, 555);
    // first writes its change, so the file now differs from what second last read.
    ASSERT_TRUE(saveTable(*first, path("74565.vtd")).ok);
    const QByteArray changed = readAll(path("74565.vtd"));

    second->locate(CardField::ID, 2);
    setFieldValue(*second, CardField::CardNoSaved, 777);
    // second never saw first's change, so its save is refused with the changed-by-another-program
    // error and the file keeps first's bytes.
    const vtd::WriteResult refused = saveTable(*second, path("74565.vtd"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, vtd::changedByAnotherProgram(path("74565.vtd")));
    EXPECT_EQ(readAll(path("74565.vtd")), changed);
    // Copies elsewhere are no such change; after loading again it saves.
    EXPECT_TRUE(saveTable(*second, path("copy.vtd")).ok);
    // Loading again brings second up to date with the file, so its next save goes through.
    ASSERT_TRUE(loadTable(*second, path("74565.vtd")).ok);
    second->locate(CardField::ID, 2);
    setFieldValue(*second, CardField::CardNoSaved, 777);
    EXPECT_TRUE(saveTable(*second, path("74565.vtd")).ok);
    // Now first is the one behind: its save over second's write is refused the same way.
    EXPECT_FALSE(saveTable(*first, path("74565.vtd")).ok);
}
