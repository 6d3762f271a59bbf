/*
 * Unit tests of Table on card tables. They cover null versus empty values and the defaults a null
 * reads as, text cut to the field size, and refused assignments. They also cover bookmarks after
 * deletes, navigation and locate options, filters that hide stored rows, signals under suspended
 * display, and calculated fields. Most tests start from cardsWithIds: rows with IDs 1 to count,
 * the first one current.
 */
#include "data/CardTable.h"
#include "data/FieldOperations.h"

#include <gtest/gtest.h>

namespace {
std::unique_ptr<Table> cardsWithIds(int count)
{
    auto cards = makeCardTable();
    for (qint32 id = 1; id <= count; ++id)
        cards->appendRecord({{CardField::ID, id}});
    cards->first();
    return cards;
}
} // namespace

TEST(dataTable, NullAndEmptyTextAreDistinctAndNullReadsAsZeroEmptyFalse)
{
    auto cards = cardsWithIds(2);
    ASSERT_TRUE(setFieldValue(*cards, CardField::CardHolder, QString("")));
    EXPECT_FALSE(cards->isNull(CardField::CardHolder));
    EXPECT_TRUE(cards->isNull(CardField::CardNoSaved));
    // A null field reads as 0, a null QString and false through asInt, asText and asBool, yet
    // isNull still tells it apart from those values.
    EXPECT_EQ(cards->asInt(CardField::CardNoSaved), 0);
    EXPECT_EQ(cards->asText(CardField::Note), QString());
    EXPECT_FALSE(cards->asBool(CardField::IsCardChanged));

    // An empty FieldValue sets the field back to null.
    ASSERT_TRUE(setFieldValue(*cards, CardField::CardHolder, FieldValue{}));
    EXPECT_TRUE(cards->isNull(CardField::CardHolder));
}

TEST(dataTable, TextIsCutToTheFieldSizeOnAssignment)
{
    auto cards = cardsWithIds(1);
    ASSERT_TRUE(setFieldValue(*cards, CardField::Note, QString(300, QChar('n'))));
    // Note holds at most 255 characters and CardHolder 60; the excess is dropped on assignment
    // without the set failing.
    EXPECT_EQ(cards->asText(CardField::Note), QString(255, QChar('n')));
    ASSERT_TRUE(setFieldValue(*cards, CardField::CardHolder, QString(61, QChar('h'))));
    EXPECT_EQ(cards->asText(CardField::CardHolder).size(), 60);
}

TEST(dataTable, RefusesValuesThatDoNotFitAndCalculatedFields)
{
    auto cards = cardsWithIds(1);
    // "12x" doesn't convert to the integer field and FuncVEK_str is calculated, so both sets fail.
    // Neither leaves the table in edit state or changes the stored value.
    EXPECT_FALSE(setFieldValue(*cards, CardField::CardNoSaved, QString("12x")));
    EXPECT_FALSE(setFieldValue(*cards, CardField::FuncVEK_str, QString("x")));
    EXPECT_EQ(cards->state(), Table::State::Browse);
    EXPECT_TRUE(cards->isNull(CardField::CardNoSaved));
    EXPECT_TRUE(setFieldValue(*cards, CardField::CardNoSaved, QString("1234")));
    EXPECT_EQ(cards->asInt(CardField::CardNoSaved), 1234);
}

TEST(dataTable, BookmarkOfADeletedRowFailsAndTheCurrentRowStays)
{
    auto cards = cardsWithIds(5);
    cards->locate(CardField::ID, 3);
    const Bookmark third = cards->bookmark();
    cards->deleteCurrent();
    // Deleting ID 3 of IDs 1 to 5 makes ID 4 current.
    EXPECT_EQ(cards->asInt(CardField::ID), 4); // the row after the deleted one
    cards->first();
    // The bookmark of a deleted row fails, and the current row stays on ID 1.
    EXPECT_FALSE(cards->gotoBookmark(third));
    EXPECT_EQ(cards->asInt(CardField::ID), 1);

    cards->last();
    const Bookmark last = cards->bookmark();
    cards->deleteCurrent();
    // IDs 1, 2, 4 and 5 remain; deleting the last one, 5, makes the row before it current.
    EXPECT_EQ(cards->asInt(CardField::ID), 4); // the last row was deleted: the one before
    EXPECT_FALSE(cards->gotoBookmark(last));
}

TEST(dataTable, NavigationRecordNumberAndLocate)
{
    auto cards = cardsWithIds(4);
    EXPECT_EQ(cards->recNo(), 1);
    EXPECT_FALSE(cards->prior());
    cards->last();
    EXPECT_FALSE(cards->next());
    EXPECT_EQ(cards->recNo(), 4);

    ASSERT_TRUE(setFieldValue(*cards, CardField::CardHolder, QString("Anna")));
    cards->first();
    // Locate compares text with letter case by default, so "anna" misses "Anna".
    EXPECT_FALSE(cards->locate(CardField::CardHolder, QString("anna")));
    EXPECT_EQ(cards->recNo(), 1); // failure leaves the current row
    EXPECT_TRUE(cards->locate(CardField::CardHolder, QString("anna"), {.caseInsensitive = true}));
    EXPECT_EQ(cards->recNo(), 4);
    // fromNext starts after the current row, which is the only match, and does not come back round
    // to it.
    EXPECT_FALSE(cards->locate(CardField::CardHolder, QString("Anna"), {.fromNext = true}));
    EXPECT_TRUE(cards->locate(CardField::ID, QString("2"))); // key converted to the field's type
    EXPECT_EQ(cards->recNo(), 2);
}

TEST(dataTable, FilterHidesRowsButKeepsThemStored)
{
    auto cards = cardsWithIds(6);
    const int id = cards->fieldIndex(CardField::ID);
    cards->setFilter([id](const Table& t, int row) { return toInt(t.storedValue(row, id)) % 2 == 0; });
    cards->setFiltered(true);
    // Only IDs 2, 4 and 6 pass. recordCount counts visible rows, storedRowCount counts all six,
    // and the first visible row becomes current.
    EXPECT_EQ(cards->recordCount(), 3);
    EXPECT_EQ(cards->storedRowCount(), 6);
    EXPECT_EQ(cards->asInt(CardField::ID), 2);
    EXPECT_FALSE(cards->locate(CardField::ID, 3));

    // A posted change that fails the condition hides the row; the next visible one is current.
    ASSERT_TRUE(setFieldValue(*cards, CardField::ID, 7));
    // Changing ID 2 to 7 hides that row, leaving IDs 4 and 6 visible.
    EXPECT_EQ(cards->recordCount(), 2);
    EXPECT_EQ(cards->asInt(CardField::ID), 4);
}

TEST(dataTable, SuspendedDisplayReportsOnceWhenResumed)
{
    auto cards = cardsWithIds(3);
    int resets = 0, moves = 0;
    QObject::connect(cards.get(), &Table::rowsReset, [&] { ++resets; });
    QObject::connect(cards.get(), &Table::currentRowMoved, [&] { ++moves; });
    // Suspensions nest, so the two calls need two resumes before any signal goes out. The append,
    // the move and the delete then report as one reset and one move.
    cards->suspendDisplay();
    cards->suspendDisplay();
    cards->appendRecord({{CardField::ID, 4}});
    cards->last();
    cards->deleteCurrent();
    cards->resumeDisplay();
    EXPECT_EQ(resets + moves, 0);
    cards->resumeDisplay();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(moves, 1);
}

TEST(dataTable, CalculatedFieldsFollowTheStoredFieldsAndAreNeverStored)
{
    auto cards = cardsWithIds(1);
    EXPECT_TRUE(cards->isNull(CardField::FuncR_str));
    ASSERT_TRUE(setFieldValue(*cards, CardField::FuncVEK, QString("0A")));
    // Once FuncVEK is set, FuncR_str is no longer null; code 0A gives false.
    EXPECT_EQ(cards->value(CardField::FuncR_str), FieldValue{false});
    EXPECT_EQ(cards->asText(CardField::FuncVEK_str), "control function no. 75 with own serial number");
    // The stored row's slot for the calculated FuncVEK_str stays null even while value() derives
    // it from FuncVEK.
    EXPECT_TRUE(isNull(cards->storedRow(0)[std::size_t(cards->fieldIndex(CardField::FuncVEK_str))]));
}
