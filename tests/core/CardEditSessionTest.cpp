// "OK - Send" of the Change card dialog without its widgets, over the
// in-process simulator: what an offline OK stores (the row, its change mark,
// the data file), fast entry from row to row up to the last one, and what an
// online OK sends to the reader and stores once the reader has confirmed it.
#include "WriteRig.h"

#include "core/CardEditSession.h"
#include "data/TableFile.h"

namespace {

using Outcome = CardEditSession::Outcome;

// The link and tables of WriteRig (slots 1 to 3 hold cards 1001 to 1003 with
// function code 41), with the session of one opening of the dialog.
struct CardEditRig : WriteRig {
    // Every rig starts with slots 1 to 3 filled and unmarked, the chosen reader status, and the
    // card table written as 74565.vtd, so saved() reads a real data file from the start.
    explicit CardEditRig(BusKind bus = BusKind::Hlm, const QString& status = kStatusOffline)
        : WriteRig(bus)
    {
        for (int id = 1; id <= 3; ++id)
            mark(id, 1000 + id, QStringLiteral("41"), false);
        // The status text decides whether an OK stays offline or goes to the reader; the online
        // tests pass kStatusOnline here.
        setFieldValue(ws.readers(), ReaderField::Status, status);
        EXPECT_TRUE(saveTable(ws.cards(), dir.filePath("74565.vtd")).ok);
    }

    // The dialog shown on slot `id`.
    CardEditSession::Values open(int id)
    {
        // start() comes before load() so each opening is a new session; a missing slot fails the
        // test instead of opening another row.
        EXPECT_TRUE(ws.cards().locate(CardField::ID, FieldValue(qint32(id))));
        session.start();
        return session.load();
    }
    Outcome ok(const QString& cardNo, const QString& holder = QString(), bool autoAddNext = false,
               int funcNo = 1)
    {
        // The R box is always ticked here, so function n is stored as the code 4n, as 41, 42 and
        // 43 in the tests below show.
        return session.ok(CardEditSession::Values{cardNo, holder, true, funcNo}, autoAddNext);
    }
    // A field of slot `id` as the reader's data file holds it.
    QString saved(int id, const char* field)
    {
        // A fresh table loaded from disk, not the workspace's table, so the check sees only what
        // the session wrote out.
        auto table = makeCardTable();
        EXPECT_TRUE(loadTable(*table, dir.filePath("74565.vtd")).ok);
        EXPECT_TRUE(table->locate(CardField::ID, FieldValue(qint32(id))));
        return table->asText(field);
    }
    int currentId() { return ws.cards().asInt(CardField::ID); }

    // Built from the base's workspace, link and questions, which exist by then because a base is
    // constructed before the members.
    CardEditSession session{ws, *link, questions};
};

} // namespace

TEST(CardEditSession, OfflineOkStoresTheRowAndMarksItOnlyForAnEditTheReaderKeeps)
{
    struct Case {
        const char* name;
        const char* cardNo;
        bool edited;       // the card box, the R box or the function was changed
        bool markedBefore; // an earlier offline change waits
        bool markedAfter;
    };
    // The mark stays off only when nothing the reader keeps was edited and no earlier change
    // waits; an edit that comes back to the same number still sets it.
    for (const Case& c : {Case{"person only", "1002", false, false, false},
                          Case{"new number", "2002", true, false, true},
                          Case{"same number, edited back", "1002", true, false, true},
                          Case{"person only, change waiting", "1002", false, true, true}}) {
        SCOPED_TRACE(c.name);
        CardEditRig rig;
        rig.mark(2, 1002, "41", c.markedBefore);
        const CardEditSession::Values shown = rig.open(2);
        EXPECT_EQ(shown.cardNo, "1002");
        EXPECT_EQ(shown.funcNo, 1);
        // The caption names the slot ID, not the card number.
        EXPECT_EQ(rig.session.caption(), "Change card ID: 2");
        if (c.edited)
            rig.session.markEdited();
        EXPECT_EQ(rig.ok(c.cardNo, "Anna"), Outcome::Closed);
        EXPECT_EQ(rig.cardField(2, CardField::CardNoSaved), c.cardNo);
        EXPECT_EQ(rig.cardField(2, CardField::CardHolder), "Anna");
        EXPECT_EQ(rig.isMarked(2), c.markedAfter);
        EXPECT_EQ(rig.saved(2, CardField::CardNoSaved), c.cardNo);
        EXPECT_EQ(rig.saved(2, CardField::CardHolder), "Anna");
        EXPECT_EQ(rig.saved(2, CardField::IsCardChanged), c.markedAfter ? "True" : "False");
        EXPECT_TRUE(rig.questions.asked().isEmpty());
        EXPECT_TRUE(rig.sent.filter("82").isEmpty()); // nothing written offline
    }
}

TEST(CardEditSession, NumbersOutsideTheCardRangeAndDuplicatesAreRefused)
{
    struct Case {
        const char* cardNo;
        const char* message; // nullptr: stored
    };
    // 16777214 is stored and 16777215 is refused, and the row's own number 1002 does not count as
    // a duplicate of itself.
    for (const Case& c : {Case{"16777214", nullptr}, Case{"1002", nullptr}, // the row's own number
                          Case{"16777215", "You must enter valid card number!"},
                          Case{"-5", "You must enter valid card number!"},
                          Case{"", "You must enter valid card number!"},
                          Case{"1003", "Card number already exists!"},
                          Case{"01003", "Card number already exists!"}}) {
        SCOPED_TRACE(c.cardNo);
        CardEditRig rig;
        rig.open(2);
        rig.session.markEdited();
        const Outcome outcome = rig.ok(c.cardNo, "Anna");
        if (!c.message) {
            EXPECT_EQ(outcome, Outcome::Closed);
            EXPECT_EQ(rig.cardField(2, CardField::CardNoSaved), c.cardNo);
            continue;
        }
        EXPECT_EQ(outcome, Outcome::Refused);
        EXPECT_EQ(rig.questions.askedTexts(), QStringList({c.message}));
        // A refused OK leaves the number and the holder, which the rig never set, as they were, in
        // memory and in the file.
        EXPECT_EQ(rig.cardField(2, CardField::CardNoSaved), "1002");
        EXPECT_EQ(rig.cardField(2, CardField::CardHolder), "");
        EXPECT_EQ(rig.saved(2, CardField::CardHolder), "");
    }
}

TEST(CardEditSession, ANumberHeldByARowTheFilterHidesIsADuplicateToo)
{
    CardEditRig rig;
    Table& cards = rig.ws.cards();
    // The filter hides slot 3, the row holding 1003.
    cards.setFilter([](const Table& t, int row) {
        return toInt(t.storedValue(row, t.fieldIndex(CardField::ID))) != 3;
    });
    cards.setFiltered(true);
    rig.open(5);
    rig.session.markEdited();
    // The check looks past the filter at every stored row, so the hidden 1003 still counts.
    EXPECT_EQ(rig.ok("1003"), Outcome::Refused);
    EXPECT_EQ(rig.questions.askedTexts(), QStringList({"Card number already exists!"}));
    EXPECT_EQ(rig.cardField(5, CardField::CardNoSaved), "");
}

TEST(CardEditSession, ARowTheFilterHidesOnceStoredTakesAllItsValuesAndFastEntryGoesOn)
{
    // The filter shows the empty slots: storing a number hides the row.
    CardEditRig rig;
    Table& cards = rig.ws.cards();
    cards.setFilter([](const Table& t, int row) {
        return isNull(t.storedValue(row, t.fieldIndex(CardField::CardNoSaved)));
    });
    cards.setFiltered(true);
    rig.open(5);
    rig.session.markEdited();
    // Auto add with function 3: storing the number makes the filter hide slot 5, yet all values
    // land there and NextRow is returned.
    EXPECT_EQ(rig.ok("4242", "Anna", true, 3), Outcome::NextRow);
    EXPECT_EQ(rig.cardField(5, CardField::CardNoSaved), "4242");
    EXPECT_EQ(rig.cardField(5, CardField::CardHolder), "Anna");
    // R on with function 3 is stored as 43.
    EXPECT_EQ(rig.cardField(5, CardField::FuncVEK), "43");
    EXPECT_TRUE(rig.isMarked(5));
    // The shown neighbours of the hidden row took none of the values.
    for (int id : {4, 6}) {
        EXPECT_EQ(rig.cardField(id, CardField::CardHolder), "");
        EXPECT_EQ(rig.cardField(id, CardField::FuncVEK), "");
    }
    // The cursor moved on to slot 6, the next row the filter shows.
    EXPECT_EQ(rig.currentId(), 6);
}

TEST(CardEditSession, APersonTheCodePageCannotHoldIsRefused)
{
    CardEditRig rig;
    rig.open(2);
    // The CJK character does not fit the code page, so one error is asked and nothing is stored.
    EXPECT_EQ(rig.ok("1002", QStringLiteral("Anna \u4eba")), Outcome::Refused);
    ASSERT_EQ(rig.questions.asked().size(), 1);
    EXPECT_EQ(rig.questions.asked().first().kind, "error");
    EXPECT_EQ(rig.cardField(2, CardField::CardHolder), "");
}

TEST(CardEditSession, AnOkStoresIntoTheRowItLoadedEvenWhenTheTableMovedMeanwhile)
{
    CardEditRig rig;
    rig.open(2);
    rig.session.markEdited();
    // Moves the table cursor to slot 7 between the load and the OK.
    ASSERT_TRUE(rig.ws.cards().locate(CardField::ID, FieldValue(qint32(7))));
    EXPECT_EQ(rig.ok("4242"), Outcome::Closed);
    EXPECT_EQ(rig.cardField(2, CardField::CardNoSaved), "4242");
    EXPECT_EQ(rig.cardField(7, CardField::CardNoSaved), "");
}

TEST(CardEditSession, FixedFunctionsStayForTheNextRowAndCountAsAnEditWhereTheyDiffer)
{
    CardEditRig rig;
    // Slot 5 gets no card number but the function code 05, which loads as R off, function 5.
    rig.mark(5, QVariant(), "05", false);
    ASSERT_TRUE(rig.ws.cards().locate(CardField::ID, FieldValue(qint32(4))));
    rig.session.start();
    // Slot 4 has no function code: R on, function 0.
    const CardEditSession::Values plain = rig.session.load();
    EXPECT_TRUE(plain.funcR);
    EXPECT_EQ(plain.funcNo, 0);
    EXPECT_FALSE(rig.session.dialogEdited());

    // A fixed function passed to load replaces the row's own; slot 4 has none, so the dialog
    // counts as edited.
    const CardEditSession::Values kept = rig.session.load(FuncCode{false, 5});
    EXPECT_FALSE(kept.funcR);
    EXPECT_EQ(kept.funcNo, 5);
    EXPECT_TRUE(rig.session.dialogEdited());

    ASSERT_TRUE(rig.ws.cards().locate(CardField::ID, FieldValue(qint32(5))));
    // The same fixed function on slot 5, which already holds 05, is no edit.
    rig.session.load(FuncCode{false, 5});
    EXPECT_FALSE(rig.session.dialogEdited()); // slot 5 holds 05 already
}

TEST(CardEditSession, AutoAddStepsToTheNextRowAndNeverReplacesTheLastSlotsNumber)
{
    CardEditRig rig;
    // Slot 2000 is the table's last one.
    rig.open(1998);
    rig.session.markEdited();
    EXPECT_EQ(rig.ok("501998", QString(), true), Outcome::NextRow);
    EXPECT_EQ(rig.currentId(), 1999);
    // After each store the next slot loads with an empty number.
    EXPECT_EQ(rig.session.load().cardNo, "");
    rig.session.markEdited();
    EXPECT_EQ(rig.ok("501999", QString(), true), Outcome::NextRow);
    EXPECT_EQ(rig.currentId(), 2000);
    rig.session.load();
    rig.session.markEdited();
    // On the last slot the number is still stored, the cursor stays and one notice is asked.
    EXPECT_EQ(rig.ok("502000", QString(), true), Outcome::LastRow);
    EXPECT_EQ(rig.currentId(), 2000);
    EXPECT_EQ(rig.questions.askedTexts(), QStringList({"The card table is full: this was the last slot."}));

    // The next entries find no slot: the last one keeps its number.
    rig.session.load();
    rig.session.markEdited();
    // After LastRow every further OK is refused, with auto add on or off, each asking once more:
    // three questions in all.
    EXPECT_EQ(rig.ok("502001", QString(), true), Outcome::Refused);
    EXPECT_EQ(rig.ok("502001", QString(), false), Outcome::Refused);
    EXPECT_EQ(rig.questions.askedTexts().size(), 3);
    EXPECT_EQ(rig.cardField(2000, CardField::CardNoSaved), "502000");
    for (int id : {1998, 1999, 2000}) {
        // Each stored number is 500000 plus the slot ID, saved to the file and marked.
        EXPECT_EQ(rig.saved(id, CardField::CardNoSaved), QString::number(500000 + id));
        EXPECT_TRUE(rig.isMarked(id));
    }
    // A new showing starts afresh.
    rig.open(2000);
    EXPECT_EQ(rig.ok("502000", "Last"), Outcome::Closed);
    EXPECT_EQ(rig.cardField(2000, CardField::CardHolder), "Last");
}

TEST(CardEditSession, OnlineAChangeOfOnlyThePersonIsStoredAndNothingIsSent)
{
    CardEditRig rig(BusKind::Hlm, kStatusOnline);
    rig.open(2);
    EXPECT_TRUE(rig.session.online());
    // Frames sent while opening are dropped, so only what the OK sends is counted.
    rig.sent.clear();
    EXPECT_EQ(rig.ok("1002", "Anna"), Outcome::Closed);
    // Five virtual seconds let any frame the OK queued go out before the check.
    rig.settle(5'000);
    EXPECT_TRUE(rig.sent.isEmpty());
    EXPECT_EQ(rig.cardField(2, CardField::CardHolder), "Anna");
    // A change of only the holder is not marked, since the reader keeps nothing of it.
    EXPECT_FALSE(rig.isMarked(2));
    EXPECT_EQ(rig.saved(2, CardField::CardHolder), "Anna");
}

TEST(CardEditSession, OnlineAConfirmedWriteLeavesTheRowWithTheNewValues)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(bus == BusKind::Hlm ? "HLM:BUS" : "M:BUS");
        CardEditRig rig(bus, kStatusOnline);
        rig.open(2);
        rig.session.markEdited();
        // Card 1193046 (12 34 56), R on, function 2.
        EXPECT_EQ(rig.ok("1193046", "Anna", false, 2), Outcome::Closed);
        // Nothing is stored before the reader has confirmed the write.
        EXPECT_EQ(rig.cardField(2, CardField::CardNoSaved), "1002");
        // Virtual time runs until the operation finishes or stalls; the test fails if neither
        // happens within the limit.
        ASSERT_TRUE(rig.runUntilEnded());
        // Adds the whole log to any failure message below.
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
        EXPECT_EQ(rig.finished, 1);
        if (bus == BusKind::Mbus) {
            EXPECT_TRUE(rig.log.has("> Data to write: 42FFFF123456FFFF"));
        }
        // The simulated reader's slot 2 holds the data that was sent.
        EXPECT_EQ(rig.slot(2), "42FFFF123456FFFF");
        EXPECT_EQ(rig.cardField(2, CardField::CardNoSaved), "1193046");
        EXPECT_EQ(rig.cardField(2, CardField::FuncVEK), "42");
        EXPECT_EQ(rig.cardField(2, CardField::CardHolder), "Anna");
        EXPECT_FALSE(rig.isMarked(2));
        EXPECT_EQ(rig.saved(2, CardField::CardNoSaved), "1193046");
    }
}

TEST(CardEditSession, OnlineAFailedWriteLeavesTheRowUnchanged)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(bus == BusKind::Hlm ? "HLM:BUS" : "M:BUS");
        CardEditRig rig(bus, kStatusOnline);
        FaultConfig faults;
        // The simulator refuses writes for the whole run.
        faults.refuseWrites = 1000;
        rig.sim.setFaults(faults);
        rig.open(2);
        rig.session.markEdited();
        // The OK still closes the dialog; the write's outcome shows only afterwards.
        EXPECT_EQ(rig.ok("1193046", "Anna", false, 2), Outcome::Closed);
        ASSERT_TRUE(rig.runUntilEnded());
        // No finished signal: the run ended by stalling.
        EXPECT_EQ(rig.finished, 0);
        EXPECT_EQ(rig.cardField(2, CardField::CardNoSaved), "1002");
        EXPECT_EQ(rig.cardField(2, CardField::CardHolder), "");
        EXPECT_EQ(rig.saved(2, CardField::CardNoSaved), "1002");
    }
}

TEST(CardEditSession, OnlineADuplicateIsRefusedAlsoForASlotWithAChangeWaiting)
{
    for (bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "change waiting" : "no change waiting");
        CardEditRig rig(BusKind::Hlm, kStatusOnline);
        rig.mark(2, 1002, "41", waiting);
        rig.open(2);
        rig.session.markEdited();
        rig.sent.clear();
        // Refused before anything goes out; the settle below confirms no frame follows.
        EXPECT_EQ(rig.ok("1003"), Outcome::Refused);
        EXPECT_EQ(rig.questions.askedTexts(), QStringList({"Card number already exists!"}));
        rig.settle(5'000);
        EXPECT_TRUE(rig.sent.isEmpty());
    }
}

TEST(CardEditSession, OnlineAnOkWhileAnotherOperationRunsIsNotSentAndSaysWhy)
{
    CardEditRig rig(BusKind::Hlm, kStatusOnline);
    rig.open(2);
    rig.session.markEdited();
    // The first OK starts a write and returns Closed while it runs.
    ASSERT_EQ(rig.ok("1193046", "Anna", false, 2), Outcome::Closed);
    // A second opening while that write runs: the values typed stay with the
    // dialog and nothing is stored.
    rig.open(3);
    rig.session.markEdited();
    EXPECT_EQ(rig.ok("777", "Bert", false, 2), Outcome::NotSent);
    // The reason is the text of OperationStillRunningLine without its first character and its
    // surrounding blanks.
    EXPECT_EQ(rig.session.notSentReason(), QString::fromLatin1(OperationStillRunningLine).mid(1).trimmed());
    ASSERT_TRUE(rig.runUntilEnded());
    // Once the first write has ended, slot 3 still holds 1003.
    EXPECT_EQ(rig.cardField(3, CardField::CardNoSaved), "1003");
    EXPECT_EQ(rig.saved(3, CardField::CardNoSaved), "1003");
}
