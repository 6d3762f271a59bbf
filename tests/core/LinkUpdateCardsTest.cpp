// "Update cards": every slot marked for change, in ID order, one slot per
// write on the HLM:BUS and up to four neighbouring slots per frame on the
// M:BUS; the marking commands; the abort.
#include "WriteRig.h"

#include <QRegularExpression>

#include "link/WriteOperations.h"

// Six marked slots, 5 to 9 and 12, must go out as three M:BUS frames. Slots 5 to 8 travel together
// because a frame holds at most four neighbours. Slot 9 goes alone because 10 and 11 are not
// marked, and slot 12 goes alone after it.
TEST(LinkUpdateCards, MbusFramesHoldNeighbouringMarkedSlotsOnly)
{
    WriteRig rig(BusKind::Mbus);
    // The card number is 100000 plus the slot, so each slot's hex number can be predicted: slot 9
    // gives 100009, 0x0186A9, and slot 12 gives 100012, 0x0186AC, as the frames checked below
    // hold.
    for (int id : {5, 6, 7, 8, 9, 12})
        rig.mark(id, 100000 + id);
    ASSERT_TRUE(rig.link->updateCards());
    // The running flag must already be set when updateCards returns, before the rig has processed
    // any event.
    EXPECT_TRUE(rig.running.value(Operation::UpdateCards));
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    EXPECT_EQ(rig.finished, 1);
    const QStringList writes = rig.mbusWrites();
    // The first frame must carry the four slots 5 to 8.
    ASSERT_EQ(writes.size(), 3);
    EXPECT_EQ(writes[0].left(4), "0120");
    // A four-digit prefix and four 8-byte slots of 16 hex digits each: 4 + 4 * 16 = 68 characters.
    EXPECT_EQ(writes[0].size(), 4 + 4 * 16);
    // The frame prefixes rise by 8 per slot from 0100 at slot 1: slot 5 gives 0120, slot 9 gives
    // 0140 and slot 12 gives 0158.
    EXPECT_EQ(writes[1], "0140" "41FFFF0186A9FFFF");
    EXPECT_EQ(writes[2], "0158" "41FFFF0186ACFFFF");
    // The reset goes out once, after the last frame, and not after each frame.
    EXPECT_EQ(rig.sentLike("FFFFFF012345020000010000").size(), 1); // one reset at the end
    for (int id : {5, 6, 7, 8, 9, 12}) {
        // A slot holds the function code, FFFF, the card number as six hex digits, then FFFF. The
        // width 6, base 16 and zero fill pad the number, and toUpper matches the reader's
        // upper-case dump.
        EXPECT_EQ(rig.slot(id), QStringLiteral("41FFFF%1FFFF").arg(100000 + id, 6, 16, QLatin1Char('0')).toUpper().toLatin1());
        // A confirmed write clears the slot's mark.
        EXPECT_FALSE(rig.isMarked(id)) << id;
    }
    // One OK line per confirmed slot, in ID order.
    EXPECT_EQ(rig.slotLines, QStringList({"5;OK", "6;OK", "7;OK", "8;OK", "9;OK", "12;OK"}));
    EXPECT_TRUE(rig.log.has(">> Cards updating finished!"));
    // The default of true means a missing entry would fail, so the flag must have been sent as
    // false.
    EXPECT_FALSE(rig.running.value(Operation::UpdateCards, true));
    EXPECT_TRUE(rig.available.value(Operation::UpdateCards));
}

// The slots are marked out of order (33, 2, 500) and must still be written in ID order. Each one
// gets its own initialisation, 580B, and its own reset, 5100.
TEST(LinkUpdateCards, HlmWritesEveryMarkedSlotWithItsOwnInitialisationAndReset)
{
    WriteRig rig(BusKind::Hlm);
    // A function code of 05 shows that the row's own code reaches the slot.
    for (int id : {33, 2, 500})
        rig.mark(id, 200000 + id, "05");
    ASSERT_TRUE(rig.link->updateCards());
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    EXPECT_EQ(rig.finished, 1);
    EXPECT_EQ(rig.slotLines, QStringList({"2;OK", "33;OK", "500;OK"}));
    // Three slots, so three initialisations.
    EXPECT_EQ(rig.sentLike("580B").size(), 3);
    // Three slots, so three resets.
    EXPECT_EQ(rig.sentLike("5100").size(), 3);
    EXPECT_EQ(rig.sentLike("84"), QStringList()); // no read-back in an update run
    // The rig's serial 74565 is 0x12345, so these page selections end in 12345. The regular
    // expression keeps only them, and they are listed in the order the slots were written: 2, 33,
    // 500.
    EXPECT_EQ(rig.sentLike("81").filter(QRegularExpression("^81.12345$")), QStringList({"81112345", "81212345", "81012345"}));
    // Only slot 500 selects 8110.
    EXPECT_EQ(rig.sentLike("8110"), QStringList({"8110"})); // slot 500: bank 1, sub-page 0
    for (int id : {2, 33, 500}) {
        // 200000 + 500 = 200500 is 0x030F34, padded and upper-cased like the others.
        EXPECT_EQ(rig.slot(id), QStringLiteral("05FFFF%1FFFF").arg(200000 + id, 6, 16, QLatin1Char('0')).toUpper().toLatin1());
        // Each written slot loses its mark.
        EXPECT_FALSE(rig.isMarked(id));
    }
}

// In a delete run, marked slots with no card number are erased to all FF on either bus, whatever
// function code the row holds.
TEST(LinkUpdateCards, ADeleteRunWritesSlotsWithoutCardAsErased)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        WriteRig rig(bus);
        // The reader holds cards in slots 3 and 4 beforehand, so the erase shows in its memory.
        rig.reader(Serial).setSlot(3, 0x41, 3);
        rig.reader(Serial).setSlot(4, 0x42, 4);
        // QVariant() leaves the card number empty. Slot 4 keeps function code 42 to show that the
        // code does not stop the erase.
        rig.mark(3, QVariant(), QString());
        rig.mark(4, QVariant(), "42");
        rig.link->setDeleteRun();
        ASSERT_TRUE(rig.link->updateCards());
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
        EXPECT_EQ(rig.finished, 1);
        EXPECT_EQ(rig.slot(3), "FFFFFFFFFFFFFFFF");
        EXPECT_EQ(rig.slot(4), "FFFFFFFFFFFFFFFF");
        if (bus == BusKind::Mbus) {
            // Slots 3 and 4 are neighbours, so one frame at 0110 carries both erased slots.
            EXPECT_EQ(rig.mbusWrites(), QStringList({"0110" "FFFFFFFFFFFFFFFF" "FFFFFFFFFFFFFFFF"}));
        }
        // The delete-run flag lasts one run: it is false again once the run has ended.
        EXPECT_FALSE(rig.link->operationContext().DeleteRun);
    }
}

// Slots 6, 7, 9 and 10 fail their checks, so nothing is sent for them and they keep their marks
// and their empty reader slots. The run still writes slots 5 and 8, but it ends unfinished.
TEST(LinkUpdateCards, UnfitSlotsAreSkippedStayMarkedAndTheRunGoesOn)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        WriteRig rig(bus);
        rig.mark(5, 111);
        rig.mark(6, 16777215);      // no card can have it
        rig.mark(7, 777, "4G");     // not a function code
        rig.mark(8, 888);
        // 0x7FFFFFFF is also above 16777214. Only its FAILED line and its mark are checked, not a
        // log line of its own.
        rig.mark(9, 0x7FFFFFFF);
        // A negative card number fails the same range check as one that is too large.
        rig.mark(10, -3, "40");
        ASSERT_TRUE(rig.link->updateCards());
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

        // The run does not count as finished while marked slots remain unwritten.
        EXPECT_EQ(rig.finished, 0);
        EXPECT_EQ(rig.slotLines, QStringList({"5;OK", "6;FAILED", "7;FAILED", "8;OK", "9;FAILED", "10;FAILED"}));
        EXPECT_TRUE(rig.log.has("> ERROR: Slot 6 not written, card number 16777215 is outside 1-16777214!"));
        EXPECT_TRUE(rig.log.has("> ERROR: Slot 7 not written, function code \"4G\" is not valid!"));
        EXPECT_TRUE(rig.log.has("> ERROR: Slot 10 not written, card number -3 is outside 1-16777214!"));
        // The 4 counts slots 6, 7, 9 and 10.
        EXPECT_TRUE(rig.log.has("> ERROR: Cards updating incomplete, 4 marked slots not written!"));
        for (int id : {6, 7, 9, 10}) {
            EXPECT_TRUE(rig.isMarked(id)) << id;
            EXPECT_EQ(rig.slot(id), "FFFFFFFFFFFFFFFF") << id;
        }
        // 111 is 0x6F and 888 is 0x378, each padded to six hex digits.
        EXPECT_EQ(rig.slot(5), "41FFFF00006FFFFF");
        EXPECT_EQ(rig.slot(8), "41FFFF000378FFFF");
        EXPECT_FALSE(rig.isMarked(5));
        EXPECT_FALSE(rig.isMarked(8));
        if (bus == BusKind::Mbus) {
            // With 6 and 7 skipped, slots 5 and 8 are not neighbours in the run. Each goes out as
            // a frame of its own, at 0120 and 0138.
            EXPECT_EQ(rig.mbusWrites(), QStringList({"0120" "41FFFF00006FFFFF", "0138" "41FFFF000378FFFF"}));
        }
    }
}

TEST(LinkUpdateCards, SlotsAboveTheReadersCardSlotsAreNeverSentAndStayMarked)
{
    // A 4000-slot file (an M:BUS reader's, imported) for readers of either
    // size; where its bus can, the reader says its size in a read first or,
    // failing that, when the run asks it.
    struct Case {
        BusKind bus;
        int readerSlots;
        bool readFirst;
        QStringList slotLines;
        QString refusal; // the run's outcome line; empty: every slot written
    };
    // The slots refused are named as ranges: 2001 and 2002 join as 2001-2002, and 3999 stands
    // alone.
    const QString twoThousand = "> ERROR: Slots 2001-2002, 3999 not written: reader 74565 has 2000 card slots. "
                                "They stay marked!";
    const Case cases[] = {
        {BusKind::Hlm, 2000, true, {"3;OK", "2000;OK"}, twoThousand},
        {BusKind::Hlm, 4000, true, {"3;OK", "2000;OK", "2001;OK", "2002;OK", "3999;OK"}, {}},
        // The M:BUS reader never says: the file's 4000 slots are written.
        {BusKind::Mbus, 4000, true, {"3;OK", "2000;OK", "2001;OK", "2002;OK", "3999;OK"}, {}},
        // An HLM:BUS reader not read before is asked first.
        {BusKind::Hlm, 2000, false, {"3;OK", "2000;OK"}, twoThousand},
        {BusKind::Hlm, 4000, false, {"3;OK", "2000;OK", "2001;OK", "2002;OK", "3999;OK"}, {}},
    };
    const QList<int> marked{3, 2000, 2001, 2002, 3999};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 slots%3").arg(busName(c.bus)).arg(c.readerSlots).arg(c.readFirst ? ", read" : "").toStdString());
        // The second argument sets the reader's own number of card slots in the simulator.
        WriteRig rig(c.bus, c.readerSlots);
        // The file's table is extended to 4000 rows whatever the reader's size, as an imported
        // 4000-slot file would be.
        rig.ws.store().checkAndAppendTable();
        ASSERT_EQ(rig.ws.cards().storedRowCount(), 4000);
        // The read run learns the reader's size. Its finished count and sent commands are then
        // cleared, so only the update is checked below.
        if (c.readFirst) {
            ASSERT_TRUE(rig.link->readAllCards());
            ASSERT_TRUE(rig.runUntilEnded());
            rig.finished = 0;
            rig.sent.clear();
        }
        for (int id : marked)
            rig.mark(id, 500000 + id);
        ASSERT_TRUE(rig.link->updateCards());
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

        EXPECT_EQ(rig.slotLines, c.slotLines);
        // With a refusal, the run is not counted as finished. It reports the refusal as its only
        // stall line and ends the log with it; otherwise the finish line comes last.
        EXPECT_EQ(rig.finished, c.refusal.isEmpty() ? 1 : 0);
        EXPECT_EQ(rig.stalled, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(rig.log.lines.last(), c.refusal.isEmpty() ? ">> Cards updating finished!" : c.refusal);
        const auto saved = rig.savedFile();
        for (int id : marked) {
            // A slot counts as written only if it has an OK line.
            const bool written = c.slotLines.contains(QStringLiteral("%1;OK").arg(id));
            // Every marked slot keeps its number and code in the saved file, and only the slots
            // written lose their mark.
            EXPECT_EQ(slotOf(*saved, id), (SlotState{QString::number(500000 + id), "41", !written})) << id;
        }
        // Nothing at all went out for the slots left out: one initialisation per
        // slot written, the first one shared with the version request.
        if (c.bus == BusKind::Hlm) {
            // One 580B per slot written, and none for the slots refused.
            EXPECT_EQ(rig.sentLike("580B").size(), c.slotLines.size());
            // 512345C0 goes out only when the reader was not read before the update.
            EXPECT_EQ(rig.sentLike("512345C0").size(), c.readFirst ? 0 : 1);
        }
        if (c.refusal.isEmpty())
            continue;
        // Nor does a single write or delete of such a slot start.
        const qsizetype sentBefore = rig.sent.size();
        EXPECT_FALSE(rig.link->writeCard(2001, "777", "41", "Seven"));
        EXPECT_EQ(rig.log.lines.last(), "> ERROR: Slot 2001 not written: reader 74565 has 2000 card slots!");
        EXPECT_FALSE(rig.link->deleteCard(3999));
        EXPECT_EQ(rig.log.lines.last(), "> ERROR: Slot 3999 not written: reader 74565 has 2000 card slots!");
        EXPECT_EQ(rig.sent.size(), sentBefore);
        // Row 2001 keeps the values and the mark it was given.
        EXPECT_EQ(slotOf(rig.ws.cards(), 2001), (SlotState{"502001", "41", true}));
    }
}

// A row given a card but no mark leaves nothing to update. updateCards returns false with the
// question "No cards to update!", and the table stays unfiltered with all its 2000 rows.
TEST(LinkUpdateCards, NoMarkedRowShowsNoCardsToUpdateAndLeavesTheTableUnfiltered)
{
    WriteRig rig(BusKind::Hlm);
    rig.mark(3, 333, "41", false);
    EXPECT_FALSE(rig.link->updateCards());
    EXPECT_EQ(rig.questions.askedTexts(), QStringList({"No cards to update!"}));
    EXPECT_FALSE(rig.ws.cards().isFiltered());
    EXPECT_EQ(rig.ws.cards().recordCount(), 2000);
    // Not even the initialisation went out.
    EXPECT_TRUE(rig.sent.filter(QRegularExpression("^580B$")).isEmpty());
}

// Calling updateCards again during a run aborts it, but only once the write on the bus has ended.
TEST(LinkUpdateCards, AbortEndsTheRunAfterTheWriteInProgress)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        WriteRig rig(bus);
        for (int id : {1, 2, 3, 4, 5, 10, 20})
            rig.mark(id, 1000 + id);
        ASSERT_TRUE(rig.link->updateCards());
        // Abort while the first write is on the bus.
        ASSERT_TRUE(rig.runUntil([&] { return !rig.sentLike(bus == BusKind::Hlm ? "8200" : "FFFFFF012345080000").isEmpty(); }));
        // During a run this call returns false and asks the run to stop. From then on the
        // operation is neither running nor available until the write in progress ends.
        EXPECT_FALSE(rig.link->updateCards());
        EXPECT_FALSE(rig.running.value(Operation::UpdateCards, true));
        EXPECT_FALSE(rig.available.value(Operation::UpdateCards, true));
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

        // HLM:BUS: slot 1 alone; M:BUS: the frame of slots 1 to 4.
        const QStringList done = bus == BusKind::Hlm ? QStringList{"1;OK"} : QStringList{"1;OK", "2;OK", "3;OK", "4;OK"};
        EXPECT_EQ(rig.slotLines, done);
        EXPECT_TRUE(rig.log.has(">> Cards updating aborted!"));
        // Slot 10 was never written, so it stays empty and marked.
        EXPECT_EQ(rig.slot(10), "FFFFFFFFFFFFFFFF");
        EXPECT_TRUE(rig.isMarked(10));
        // It becomes available again once the aborted run has ended.
        EXPECT_TRUE(rig.available.value(Operation::UpdateCards));
        EXPECT_EQ(rig.finished, 0); // not every marked slot was written
        EXPECT_FALSE(rig.link->isOperationRunning());
    }
}

// Four refused writes use up every try of the first frame, slots 1 and 2, and stop the run. Slot 9
// is never sent and keeps its mark.
TEST(LinkUpdateCards, AFrameWhoseRepeatsAreUsedUpStopsTheRun)
{
    WriteRig rig(BusKind::Mbus);
    for (int id : {1, 2, 9})
        rig.mark(id, 1000 + id);
    FaultConfig faults;
    faults.refuseWrites = 4;
    rig.sim.setFaults(faults);
    ASSERT_TRUE(rig.link->updateCards());
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
    // Four differing echoes in a row: four writes of the same frame, then the reset.
    EXPECT_EQ(rig.mbusWrites(), QStringList(4, "0100" "41FFFF0003E9FFFF" "41FFFF0003EAFFFF"));
    EXPECT_EQ(rig.log.count("> ERROR: Write verify FAILED"), 4);
    EXPECT_EQ(rig.sentLike("FFFFFF012345020000010000").size(), 1);
    // Slot 9 has no line at all, because its frame never started.
    EXPECT_EQ(rig.slotLines, QStringList({"1;FAILED", "2;FAILED"}));
    EXPECT_TRUE(rig.isMarked(1));
    EXPECT_TRUE(rig.isMarked(9));
    EXPECT_EQ(rig.finished, 0);
    EXPECT_FALSE(rig.running.value(Operation::UpdateCards, true));
}

// Only the frame whose acknowledgement is refused fails; the frame confirmed before it keeps its
// result.
TEST(LinkUpdateCards, AnMbusFrameRefusedFourTimesReportsItsOwnSlotsNotWritten)
{
    WriteRig rig(BusKind::Mbus);
    for (int id = 1; id <= 6; ++id)
        rig.mark(id, 100000 + id);
    ASSERT_TRUE(rig.link->updateCards());
    // The first frame is confirmed; the acknowledgement of every repeat of the second is refused.
    ASSERT_TRUE(rig.runUntil([&] { return rig.log.has("> Write verify OK"); }));
    FaultConfig faults;
    faults.refuseWriteAcks = 4;
    rig.sim.setFaults(faults);
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    EXPECT_EQ(rig.finished, 0);
    // Four refusals, one for each try of the same frame.
    EXPECT_EQ(rig.log.count("> Response to WriteCards Failed!"), 4);
    EXPECT_EQ(rig.slotLines, QStringList({"1;OK", "2;OK", "3;OK", "4;OK", "5;FAILED", "6;FAILED"}));
    // The error names only that frame's slots.
    EXPECT_TRUE(rig.log.has("> ERROR: Write of slot 5, 6 not confirmed!"));
    for (int id = 1; id <= 6; ++id)
        EXPECT_EQ(rig.isMarked(id), id >= 5) << id;
}

TEST(LinkUpdateCards, MarkingCommands)
{
    WriteRig rig(BusKind::Hlm);
    // A false fourth argument gives the row a card without a mark.
    rig.mark(1, 11, "41", false);
    rig.mark(2, 22, "41", false);
    // Slot 3 has no card.
    rig.link->setChangeCards({1, 3}, true);
    EXPECT_TRUE(rig.isMarked(1));
    EXPECT_FALSE(rig.isMarked(2));
    EXPECT_FALSE(rig.isMarked(3));

    struct Case {
        bool value;
        int choice;
        int expectMarked;
    };
    // The cases run in order and marks carry over between them. True with choice 1 or 2 leaves the
    // two slots with cards marked, and true with choice 0 marks all 2000. False with choice 1 then
    // unmarks only the two slots with cards, leaving 1998, and false with choice 0 clears every
    // mark.
    for (const Case& c : {Case{true, 1, 2}, Case{true, 2, 2}, Case{true, 0, 2000}, Case{false, 1, 1998},
                          Case{false, 0, 0}}) {
        // The scripted answer picks the choice for the question that setAllChangeCards asks.
        rig.questions.script = {c.choice};
        rig.link->setAllChangeCards(c.value);
        int marked = 0;
        for (int id = 1; id <= 2000; ++id)
            marked += rig.isMarked(id) ? 1 : 0;
        EXPECT_EQ(marked, c.expectMarked) << c.value << " " << c.choice;
    }
    // Clearing all the marks asks its own question.
    EXPECT_EQ(rig.questions.asked().last().text, "Deselect ALL cards to update?");
}

TEST(LinkUpdateCards, LateAndLostRepliesNeverClearAMarkTheReaderDidNotConfirm)
{
    struct Case {
        BusKind bus;
        FaultConfig faults;
        bool replyPaced;
        bool completes; // every marked card confirmed; otherwise the run stops with an error
    };
    // Builds a fault set that drops every n-th reply, or delays every n-th reply by the given
    // milliseconds; 0 turns that fault off.
    const auto faults = [](int dropEvery, int delayEvery, int delayMs) {
        FaultConfig f;
        f.dropEvery = dropEvery;
        f.delayEvery = delayEvery;
        f.delayEveryMs = delayMs;
        return f;
    };
    // completes is what each combination must end in. The delays end complete on both buses, while
    // the drops stop the run with an error except in the paced M:BUS case.
    const Case cases[] = {
        {BusKind::Hlm, faults(0, 3, 250), false, true},  {BusKind::Hlm, faults(0, 4, 400), true, true},
        {BusKind::Hlm, faults(7, 0, 0), false, false},   {BusKind::Hlm, faults(23, 0, 0), true, false},
        {BusKind::Mbus, faults(0, 3, 250), false, true}, {BusKind::Mbus, faults(0, 2, 400), true, true},
        {BusKind::Mbus, faults(5, 0, 0), false, false},  {BusKind::Mbus, faults(9, 0, 0), true, true},
    };
    // Neighbour groups 1 to 5, 40 to 41 and 480 to 482, with slot 7 alone, give M:BUS frames of
    // different sizes.
    const QList<int> marked{1, 2, 3, 4, 5, 7, 40, 41, 480, 481, 482};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 drop %2 delay %3:%4 %5")
                         .arg(busName(c.bus))
                         .arg(c.faults.dropEvery)
                         .arg(c.faults.delayEvery)
                         .arg(c.faults.delayEveryMs)
                         .arg(c.replyPaced ? "paced" : "")
                         .toStdString());
        WriteRig rig(c.bus);
        const bool paced = c.replyPaced;
        // Short 200 ms timeouts, so the faults matter. The fourth value chooses reply pacing.
        rig.env->timeOutsValue = LinkTimeOuts{200, 200, 200, paced};
        for (int id : marked)
            rig.mark(id, 300000 + id);
        rig.sim.setFaults(c.faults);
        ASSERT_TRUE(rig.link->updateCards());
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

        const bool complete = rig.finished == 1;
        EXPECT_EQ(complete, c.completes);
        // A run counts as complete exactly when no stall line was reported.
        EXPECT_EQ(complete, rig.stalled.isEmpty());
        int confirmed = 0;
        const auto saved = rig.savedFile();
        for (int id : marked) {
            const QByteArray card = QStringLiteral("41FFFF%1FFFF").arg(300000 + id, 6, 16, QLatin1Char('0')).toUpper().toLatin1();
            // Confirmed or not, the table and the file hold the slot's values;
            // a slot left in doubt keeps them with its mark.
            const SlotState inTable = slotOf(rig.ws.cards(), id);
            // Whatever the outcome, the row holds the values it was marked with.
            EXPECT_EQ(inTable, (SlotState{QString::number(300000 + id), "41", inTable.marked})) << id;
            // The saved file agrees with the table, mark included.
            EXPECT_EQ(slotOf(*saved, id), inTable) << id;
            if (!rig.isMarked(id)) {
                ++confirmed;
                EXPECT_EQ(rig.slot(id), card) << id; // a cleared mark is a card the reader holds
                EXPECT_TRUE(rig.slotLines.contains(QStringLiteral("%1;OK").arg(id))) << id;
            }
        }
        // Exactly one OK line per cleared mark.
        EXPECT_EQ(rig.slotLines.filter(";OK").size(), confirmed);
        if (complete)
            EXPECT_EQ(confirmed, marked.size());
        else
            EXPECT_TRUE(rig.log.lines.filter("> ERROR").size() >= 1);
        // The operation must have ended, whatever the fault.
        EXPECT_FALSE(rig.link->isOperationRunning());
    }
}
