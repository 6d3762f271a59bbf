// "Auto-fill person" on a 2000-slot card table: the names given, the
// questions asked, and what is left alone.
#include "common/ScriptedQuestions.h"
#include "data/AutoFillPerson.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/FieldOperations.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Expected text of the "too many records" question: %1 is the number of records asked for and %2
// the number of slots left. For example, 10 asked from slot 15 with the last card in slot 20 gives
// "[10]/[6]".
const QString kTooMany = QStringLiteral("Number of records to fill person is higher than total number of "
                                        "remained cards! [%1]/[%2]\r\nDo you want to correct this?");

// Holds one card table and the scripted answers to its questions. Each test case builds a fresh
// rig, so no fill leaks into the next case.
struct AutoFillRig {
    std::unique_ptr<Table> cards = makeCardTable();
    ScriptedQuestions questions;

    // Cards in the slots `withCard`; every row has the holder "old".
    explicit AutoFillRig(const QList<int>& withCard)
    {
        // Fills the table with empty slots; slot IDs start at 1 and follow row order, which
        // holders() relies on.
        fillNewCardTable(*cards);
        // Gives every row the holder "old", so any row that autoFillPerson changes or empties
        // stands out against the rest.
        EXPECT_TRUE(cards->setFieldInAllRows(cards->fieldIndex(CardField::CardHolder), FieldValue(QStringLiteral("old"))));
        for (int id : withCard) {
            EXPECT_TRUE(cards->locate(CardField::ID, FieldValue(qint32(id))));
            // Any stored card number marks the slot as holding a card; slot 20, for example, gets
            // 5020.
            EXPECT_TRUE(setFieldValue(*cards, CardField::CardNoSaved, FieldValue(qint32(5000 + id))));
        }
    }
    AutoFillResult fill(int fromId, const QString& records, const QString& start, int repeat = 0,
                        const QString& prefix = QStringLiteral("Key_"))
    {
        // Filling starts at the current row, so the starting slot has to be located first.
        EXPECT_TRUE(cards->locate(CardField::ID, FieldValue(qint32(fromId))));
        // The options are passed in the order records text, start text, prefix, repeat; both
        // counts stay text, so the code under test parses them itself.
        return autoFillPerson(*cards, questions, {records, start, prefix, repeat});
    }
    // The holders of slots `first` to `last`, null as "<null>".
    QStringList holders(int first, int last)
    {
        QStringList texts;
        const int holder = cards->fieldIndex(CardField::CardHolder);
        for (int id = first; id <= last; ++id) {
            // Reads the stored value by row index, where slot N is row N - 1, so the current row
            // is never moved.
            const FieldValue value = cards->storedValue(id - 1, holder);
            texts << (isNull(value) ? QStringLiteral("<null>") : toText(value));
        }
        return texts;
    }
};

} // namespace

// Each number is used repeat + 1 times before it counts up. For example, repeat 1 from 3 gives 3,
// 3, 4, 4, 5, 5. Numbers also grow past four digits without a limit, as in 9999 to 10000.
TEST(dataAutoFillPerson, NumbersAreRepeatedThenCounted)
{
    struct Case {
        int repeat;
        QString start;
        QStringList names;
    };
    const QList<Case> cases = {
        {1, "3", {"Key_3", "Key_3", "Key_4", "Key_4", "Key_5", "Key_5"}},
        {0, "3", {"Key_3", "Key_4", "Key_5", "Key_6", "Key_7", "Key_8"}},
        {9, "0", QStringList(6, "Key_0")},
        {2, "9999", {"Key_9999", "Key_9999", "Key_9999", "Key_10000", "Key_10000", "Key_10000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("repeat %1 from %2").arg(c.repeat).arg(c.start).toStdString());
        AutoFillRig rig({20});
        // Clears the change mark on slot 12, which lies inside the filled range, so the check at
        // the end shows that the fill does not set it again.
        rig.cards->locate(CardField::ID, FieldValue(qint32(12)));
        setFieldValue(*rig.cards, CardField::IsCardChanged, FieldValue(false));
        // Six records from slot 10 fill slots 10 to 15; slots 9 and 16 must keep "old".
        const AutoFillResult result = rig.fill(10, "6", c.start, c.repeat);
        EXPECT_TRUE(result.filled);
        EXPECT_EQ(result.records, 6);
        EXPECT_EQ(rig.holders(9, 16), QStringList() << "old" << c.names << "old");
        EXPECT_TRUE(rig.questions.asked().isEmpty());
        // Names are not written into the reader: no row is marked for it.
        EXPECT_TRUE(rig.cards->locate(CardField::ID, FieldValue(qint32(12))));
        EXPECT_FALSE(rig.cards->asBool(CardField::IsCardChanged));
    }
}

// An empty start number asks a warning first. OK nulls the holders of the counted slots (10 to 12
// here), and Cancel leaves them untouched.
TEST(dataAutoFillPerson, AnEmptyStartNumberEmptiesTheNamesAfterTheWarning)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        AutoFillRig rig({20});
        rig.questions.script = {ok};
        const AutoFillResult result = rig.fill(10, "3", "");
        EXPECT_EQ(rig.questions.askedTexts(), QStringList({"Start number is missing. This will delete person names?!"}));
        EXPECT_EQ(rig.questions.asked().first().kind, "warning");
        EXPECT_EQ(result.filled, ok);
        const QStringList emptied = ok ? QStringList(3, "<null>") : QStringList(3, "old");
        EXPECT_EQ(rig.holders(9, 13), QStringList() << "old" << emptied << "old");
    }
}

// A count that is empty or not a number stops with an error before any row is written.
TEST(dataAutoFillPerson, AMissingNumberOfRecordsChangesNothing)
{
    for (const QString& records : {QString(), QStringLiteral("x1")}) {
        AutoFillRig rig({20});
        const AutoFillResult result = rig.fill(10, records, "3");
        EXPECT_FALSE(result.filled);
        EXPECT_EQ(rig.questions.askedTexts(), QStringList({"Please, add total number of records to change!"}));
        EXPECT_EQ(rig.questions.asked().first().kind, "error");
        EXPECT_EQ(rig.holders(10, 11), QStringList({"old", "old"}));
    }
}

TEST(dataAutoFillPerson, MoreRecordsThanSlotsLeftAsksToCorrectTheCount)
{
    // The last slot holding a card is 20; from 15 on, 6 slots are left.
    struct Case {
        bool correct;
        int records;
        int lastNamed;
    };
    // With OK the count drops to the 6 remaining slots, so Key_1 to Key_6 land in slots 15 to 20.
    // With Cancel all 10 are written, and Key_10 lands in slot 24, past the last card.
    for (const Case& c : {Case{true, 6, 20}, Case{false, 10, 24}}) {
        SCOPED_TRACE(c.correct ? "OK" : "Cancel");
        AutoFillRig rig({3, 20});
        rig.questions.script = {c.correct};
        const AutoFillResult result = rig.fill(15, "10", "1");
        EXPECT_EQ(rig.questions.askedTexts(), QStringList({kTooMany.arg(10).arg(6)}));
        EXPECT_EQ(result.records, c.records);
        // With start 1 and repeat 0, the last slot written carries Key_<records>, and the slot
        // after it keeps "old".
        EXPECT_EQ(rig.holders(c.lastNamed, c.lastNamed + 1),
                  QStringList({QStringLiteral("Key_%1").arg(c.records), "old"}));
    }
}

TEST(dataAutoFillPerson, WithNoCardInTheTableEveryCountAsksAndOkFillsNothing)
{
    // Remaining is 1 - current ID: 0 on the first row, below 0 further down.
    for (const int fromId : {1, 5}) {
        // An empty list means no slot holds a card, so the last filled slot is 0.
        AutoFillRig rig({});
        rig.questions.answerYes = true;
        const AutoFillResult result = rig.fill(fromId, "1", "1");
        // From slot 5 the remaining count is 1 - 5 = -4, and from slot 1 it is 0; either count
        // makes 1 record "too many".
        EXPECT_EQ(rig.questions.askedTexts(), QStringList({kTooMany.arg(1).arg(1 - fromId)}));
        EXPECT_TRUE(result.filled);
        // After OK the count is corrected to nothing, so the fill reports success but writes no
        // holder.
        EXPECT_EQ(result.records, 0);
        EXPECT_EQ(rig.holders(fromId, fromId), QStringList({"old"}));
    }
}

TEST(dataAutoFillPerson, TheWalkStopsAfterTheLastRow)
{
    // Only slot 2000 holds a card, so only slots 1998 to 2000 are left for the 5 records asked
    // for.
    AutoFillRig rig({2000});
    const AutoFillResult result = rig.fill(1998, "5", "7");
    EXPECT_TRUE(result.filled);
    // Only the three rows up to the end get names, numbered from 7.
    EXPECT_EQ(rig.holders(1997, 2000), QStringList({"old", "Key_7", "Key_8", "Key_9"}));
    // Reaching the end must not append rows to the table.
    EXPECT_EQ(rig.cards->storedRowCount(), 2000);
}

TEST(dataAutoFillPerson, APrefixTheCodePageCannotHoldChangesNothing)
{
    AutoFillRig rig({20});
    // The Ω in the prefix is the character the test treats as unrepresentable; a single error is
    // shown, and no holder changes.
    const AutoFillResult result = rig.fill(10, "2", "1", 0, QStringLiteral("K\u03A9_"));
    EXPECT_FALSE(result.filled);
    ASSERT_EQ(rig.questions.asked().size(), 1);
    EXPECT_EQ(rig.questions.asked().first().kind, "error");
    EXPECT_EQ(rig.holders(10, 11), QStringList({"old", "old"}));
}

TEST(dataAutoFillPerson, LastFilledSlotIdIsTheLastRowWithAnyCardNumber)
{
    AutoFillRig rig({});
    // A table with no card number in any slot gives 0.
    EXPECT_EQ(lastFilledSlotId(*rig.cards), 0);
    rig.cards->locate(CardField::ID, FieldValue(qint32(700)));
    setFieldValue(*rig.cards, CardField::CardNoSaved, FieldValue(qint32(1)));
    rig.cards->locate(CardField::ID, FieldValue(qint32(900)));
    // Unlike "Last card ID", a number 0 is a number here.
    setFieldValue(*rig.cards, CardField::CardNoSaved, FieldValue(qint32(0)));
    // Slot 900 counts even though its card number is 0, so it beats slot 700.
    EXPECT_EQ(lastFilledSlotId(*rig.cards), 900);
}
