/*
 * Checks the three ways a reader row is made: from a carrier card table, for a new file, and for a
 * reader found by serial. A row made from a carrier takes values only from that table's current
 * row and replaces each null stored field with a value. The other two rows get fixed defaults, and
 * only the found reader starts online.
 */
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/FieldOperations.h"

#include <gtest/gtest.h>

TEST(dataReaderTable, RowFromCarrierTurnsNullsIntoValues)
{
    auto cards = makeCardTable();
    appendEmptyCardSlots(*cards, 1, 3);
    // The first row is the carrier; the serial set on row 2 below must not reach the reader row.
    cards->first();
    setFieldValue(*cards, CardField::VEKSerial, 4321);
    setFieldValue(*cards, CardField::IsParamChanged, true);
    setFieldValue(*cards, CardField::MasterCard, QString("123"));
    cards->next();
    setFieldValue(*cards, CardField::VEKSerial, 999); // only the carrier row counts

    auto readers = makeReaderTable();
    ASSERT_TRUE(readers->appendRecord(readerRowFromCarrier(*cards, "Door.vtd")));
    // No stored field may stay null; calculated fields are skipped.
    for (const FieldDef& f : readers->fields()) {
        if (!f.calculated) {
            EXPECT_FALSE(readers->isNull(f.name)) << f.name.toStdString();
        }
    }
    EXPECT_EQ(readers->asText(ReaderField::VtdFileN), "Door.vtd");
    EXPECT_EQ(readers->asText(ReaderField::Status), kStatusOffline);
    EXPECT_EQ(readers->asInt(ReaderField::VEKSerial), 4321);
    EXPECT_EQ(readers->asInt(ReaderField::RelayT), 0);
    EXPECT_EQ(readers->asText(ReaderField::Note), "");
    // The carrier's IsParamChanged becomes the reader's ChangeParam.
    EXPECT_TRUE(readers->asBool(ReaderField::ChangeParam));
    EXPECT_EQ(readers->asText(ReaderField::MasterCard), "123");
}

TEST(dataReaderTable, RowsMadeWithoutAFile)
{
    auto readers = makeReaderTable();
    readers->appendRecord(readerRowForNewFile("New.vtd"));
    readers->appendRecord(readerRowForFoundReader(70123));
    readers->first();
    EXPECT_EQ(readers->asInt(ReaderField::VEKSerial), 0);
    EXPECT_EQ(readers->asText(ReaderField::Status), kStatusOffline);
    // A new file's row starts offline with serial 0, RelayT 6 and a null Note.
    EXPECT_EQ(readers->asInt(ReaderField::RelayT), 6);
    EXPECT_TRUE(readers->isNull(ReaderField::Note));
    readers->next();
    // A found reader's file name is its serial plus ".vtd", and the row starts online.
    EXPECT_EQ(readers->asText(ReaderField::VtdFileN), "70123.vtd");
    EXPECT_EQ(readers->asInt(ReaderField::VEKSerial), 70123);
    EXPECT_EQ(readers->asText(ReaderField::Status), kStatusOnline);
    EXPECT_EQ(readers->asInt(ReaderField::ASAdr), 0);

    // The filter keeps only online rows, so just the found reader stays visible.
    readers->setFiltered(true);
    EXPECT_EQ(readers->recordCount(), 1);
    EXPECT_EQ(readers->asText(ReaderField::VtdFileN), "70123.vtd");
}
