/*
 * Exercises the field helpers that write one value into every row, collect one column's non-null
 * values, or set a field on the current row. Every check runs on four reader rows built by
 * readers(): B and D are online, and C has no serial. The helpers must leave the current row and
 * the row-change reaction alone.
 */
#include "data/ReaderTable.h"
#include "data/FieldOperations.h"

#include <gtest/gtest.h>

namespace {
// Reader rows A..D; B and D online.
std::unique_ptr<Table> readers()
{
    auto t = makeReaderTable();
    const char* names[] = {"A.vtd", "B.vtd", "C.vtd", "D.vtd"};
    // An odd i marks the row online (B and D); i == 2 leaves C's serial null, so the serials are
    // 100, 101 and 103.
    for (int i = 0; i < 4; ++i) {
        t->appendRecord({{ReaderField::VtdFileN, QString(names[i])},
                         {ReaderField::VEKSerial, i == 2 ? FieldValue{} : FieldValue{qint32(100 + i)}},
                         {ReaderField::Status, i % 2 ? kStatusOnline : kStatusOffline}});
    }
    return t;
}
} // namespace

TEST(dataFieldOperations, SetFieldInAllRowsUnderTheFilterKeepsTheCurrentRow)
{
    auto t = readers();
    // The filtered view shows only online rows, so D is current among B and D.
    t->setFiltered(true);
    t->locate(ReaderField::VtdFileN, QString("D.vtd"));
    int rowChanges = 0;
    t->setRowChangeReaction([&] { ++rowChanges; });

    // Writing every row must neither move the cursor nor fire the row-change reaction.
    ASSERT_TRUE(setFieldInAllRows(*t, ReaderField::Note, QString("n")));
    EXPECT_EQ(t->asText(ReaderField::VtdFileN), "D.vtd");
    EXPECT_EQ(rowChanges, 0);

    // Every row, hidden ones included, gets the value; all leave the online view.
    ASSERT_TRUE(setFieldInAllRows(*t, ReaderField::Status, kStatusOffline));
    // Setting Status offline on hidden and visible rows alike empties the online-only view.
    EXPECT_EQ(t->recordCount(), 0);
    t->setFiltered(false);
    // Emptying the view and then lifting the filter add up to exactly one row change.
    EXPECT_EQ(rowChanges, 1);
    for (int row = 0; row < t->recordCount(); ++row) {
        EXPECT_EQ(toText(t->valueAt(row, t->fieldIndex(ReaderField::Status))), kStatusOffline);
        EXPECT_EQ(toText(t->valueAt(row, t->fieldIndex(ReaderField::Note))), "n");
    }
}

TEST(dataFieldOperations, CollectFieldValuesSkipsNullsAndKeepsTheRow)
{
    auto t = readers();
    t->locate(ReaderField::VtdFileN, QString("B.vtd"));
    QStringList serials{"earlier"};
    // The call returns 4, while only three serials follow the entry already in the list; C's null
    // serial is skipped.
    EXPECT_EQ(collectFieldValues(*t, ReaderField::VEKSerial, serials), 4);
    EXPECT_EQ(serials, QStringList({"earlier", "100", "101", "103"}));
    EXPECT_EQ(t->asText(ReaderField::VtdFileN), "B.vtd");
}

TEST(dataFieldOperations, SetFieldValueWithoutCurrentRowFails)
{
    auto t = makeReaderTable();
    // A table with no rows has no current row to write.
    EXPECT_FALSE(setFieldValue(*t, ReaderField::Note, QString("x")));
}
