/*
 * Tests card and function reads from simulated readers through `CoreLinkRig`. Slots are filled by
 * `seedCards` with card 100000 + slot number and function 0x41, so `card(id)` gives the text
 * expected in the read column for that slot. The tests cover paged HLM:BUS reads and grouped M:BUS
 * reads. They also cover old readers that ask the operator for the last card, a 4000-slot reader,
 * aborts, refused or unanswered steps, function reads and refusal while offline. Each test checks
 * the frames sent by prefix, the log, the card table and the `running`, `savable` and progress
 * state.
 */
#include "CoreLinkRig.h"

#include "data/TableFile.h"
#include "link/OperationSequencer.h"


namespace {


// Cards 100000 + ID in the given slots, function code 41.
void seedCards(SimReader& reader, const QList<int>& ids)
{
    // Every slot in the list gets function 0x41; a duplicate id just sets the same slot again.
    for (int id : ids)
        reader.setSlot(id, 0x41, quint32(100000 + id));
}

// Inclusive at both ends; empty when `first` is greater than `last`.
QList<int> range(int first, int last)
{
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids << id;
    return ids;
}

// Must match the card numbers written by `seedCards`.
QString card(int id)
{
    return QString::number(100000 + id);
}

} // namespace

TEST(LinkReadCards, HlmReaderWith40UsedSlotsReadsTwoPages)
{
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{Serial, 2000, 0x205}}));
    seedCards(rig.reader(Serial), range(1, 40));
    rig.connectReader(Serial);
    ASSERT_TRUE(rig.link->readAllCards());
    // `running` turns true as soon as the read starts, before any frame is answered.
    EXPECT_TRUE(rig.running.value(Operation::ReadCards));
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    EXPECT_EQ(rig.finished, 1);
    EXPECT_TRUE(rig.log.has("> VEK-01, software version: V.2.0.5;"));
    EXPECT_TRUE(rig.log.has("> VEK-01, last card ID: 40;"));
    // Two select frames for 40 used slots, then one read frame per slot.
    EXPECT_EQ(rig.sentLike("81"), QStringList({"81112345", "81212345"}));
    EXPECT_EQ(rig.sentLike("84").size(), 40);
    EXPECT_TRUE(rig.log.has("> Selecting VEK for mem access, Page 2..."));
    EXPECT_EQ(rig.log.lines.last(), "Card writed in read column!");
    for (int id : {1, 32, 33, 40})
        EXPECT_EQ(rig.cardNoRead(id), card(id));
    // Slot 41 was not seeded and must stay empty in the read column.
    EXPECT_EQ(rig.cardNoRead(41), "");
    EXPECT_EQ(rig.filledReadRows(), 40);
    EXPECT_FALSE(rig.running.value(Operation::ReadCards, true));
    EXPECT_TRUE(rig.savable.value(ReadResult::Cards));
    EXPECT_FALSE(rig.savable.contains(ReadResult::CardsAndFunctions));
    // The progress maximum is the number of slots read (40), and progress is back at 0 once the
    // read is over.
    EXPECT_EQ(rig.progressMax, 40);
    EXPECT_EQ(rig.progress, 0);
}

TEST(LinkReadCards, NoUsedSlotEndsWithoutAnySelect)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        CoreLinkRig rig(simConfigFor(bus, {{Serial, 2000, 0x205}}));
        rig.connectReader(Serial);
        ASSERT_TRUE(rig.link->readAllCards());
        ASSERT_TRUE(rig.runUntilEnded());
        EXPECT_EQ(rig.finished, 1);
        EXPECT_TRUE(rig.log.has("> Card reading finished!"));
        EXPECT_TRUE(rig.sentLike("81").isEmpty());
        // The M:BUS memory read prefix; with no used slot, neither bus sends a select or a memory
        // read.
        EXPECT_TRUE(rig.sentLike("FFFFFF01234506").isEmpty()); // no M:BUS memory read
        // Even an empty read makes the card result savable.
        EXPECT_TRUE(rig.savable.value(ReadResult::Cards));
        EXPECT_FALSE(rig.running.value(Operation::ReadCards, true));
    }
}

TEST(LinkReadCards, OldReaderReadsOneMoreSlotForEveryEmptyOne)
{
    // Software 0.0.11 does not report its count; the operator says 10. Slots 3
    // and 10 are empty, so slots 11 and 12 are read too; the empty tenth slot
    // is the last one asked for when it turns out to be empty.
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{Serial, 2000, 0x00B}}));
    // Slots 1 to 12 without 3 and 10, which leaves ten used slots.
    QList<int> used = range(1, 12);
    used.removeAll(3);
    used.removeAll(10);
    seedCards(rig.reader(Serial), used);
    rig.connectReader(Serial);
    // The scripted answer to the last-card question.
    rig.questions.script = {QStringLiteral("10")};
    ASSERT_TRUE(rig.link->readAllCards());
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    ASSERT_EQ(rig.questions.asked().size(), 1);
    EXPECT_EQ(rig.questions.asked()[0].text, "Please, input last card number (Values 1-2000)");
    EXPECT_TRUE(rig.log.has("> VEK-01, software version: V.0.0.11;"));
    // For this software version no count request is sent.
    EXPECT_TRUE(rig.sentLike("612345C8").isEmpty()); // the count is not asked
    EXPECT_EQ(rig.sentLike("84").size(), 12);
    EXPECT_EQ(rig.finished, 1);
    EXPECT_EQ(rig.cardNoRead(3), "");
    EXPECT_EQ(rig.cardNoRead(10), "");
    EXPECT_EQ(rig.cardNoRead(12), card(12));
    // The ten slots the operator gave plus the two extra slots read for the empty ones.
    EXPECT_EQ(rig.progressMax, 12);
}

TEST(LinkReadCards, CancelledLastCardQuestionStopsTheRead)
{
    // With no scripted answer the question goes unanswered and the read stops.
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{Serial, 2000, 0x00B}}));
    seedCards(rig.reader(Serial), range(1, 5));
    rig.connectReader(Serial);
    ASSERT_TRUE(rig.link->readAllCards());
    ASSERT_TRUE(rig.runUntilEnded());
    // The version line is the only stalled report, and no select follows it.
    EXPECT_EQ(rig.stalled, QStringList({"> VEK-01, software version: V.0.0.11;"}));
    EXPECT_TRUE(rig.sentLike("81").isEmpty());
    EXPECT_FALSE(rig.running.value(Operation::ReadCards, true));
}

TEST(LinkReadCards, FourThousandSlotReaderCrossesEveryBank)
{
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{Serial, 4000, 0x206}}));
    // The seeded slots sit on either side of 480/481 and include the last slot, 4000.
    seedCards(rig.reader(Serial), {1, 480, 481, 2017, 4000});
    rig.connectReader(Serial);
    ASSERT_TRUE(rig.link->readAllCards());
    // The budget on the rig's clock is raised to 3,600,000 because all 4000 slots are read one
    // frame at a time.
    ASSERT_TRUE(rig.runUntilEnded(3'600'000));
    SCOPED_TRACE(rig.log.lines.mid(0, 40).join('\n').toStdString());

    EXPECT_EQ(rig.finished, 1);
    EXPECT_TRUE(rig.log.has("> Applied 4000 possible cards."));
    // The card table grows to 4000 rows to fit the reader's slot count.
    EXPECT_EQ(rig.ws.cards().storedRowCount(), 4000);
    // Slot 481 follows the select of page 0 and the first sub-page select.
    const qsizetype page0 = rig.log.lines.indexOf("> Selecting VEK for mem access, Page 0...");
    ASSERT_GE(page0, 0);
    const QStringList subPages = rig.log.lines.filter("> Selecting SubPage ");
    ASSERT_FALSE(subPages.isEmpty());
    EXPECT_EQ(subPages.first(), "> Selecting SubPage 0...");
    // The first sub-page select comes after the page 0 select.
    EXPECT_GT(rig.log.lines.indexOf("> Selecting SubPage 0..."), page0);
    EXPECT_EQ(rig.sentLike("8110"), QStringList({"8110"}));
    EXPECT_EQ(rig.sentLike("817D"), QStringList({"817D"}));
    EXPECT_EQ(rig.sentLike("84").size(), 4000);
    for (int id : {1, 480, 481, 2017, 4000})
        EXPECT_EQ(rig.cardNoRead(id), card(id)) << id;
    // Only the five seeded slots are filled, out of 4000 rows.
    EXPECT_EQ(rig.filledReadRows(), 5);
}

TEST(LinkReadCards, MbusReadsFourSlotsPerRequest)
{
    CoreLinkRig rig(simConfigFor(BusKind::Mbus, {{Serial, 2000, 0x205}}));
    seedCards(rig.reader(Serial), range(1, 10));
    rig.connectReader(Serial);
    ASSERT_TRUE(rig.link->readAllCards());
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    EXPECT_EQ(rig.finished, 1);
    EXPECT_TRUE(rig.log.has("> VEK-M, software version: V.2.0.5;"));
    EXPECT_TRUE(rig.log.has("> Applied 4000 possible cards."));
    // Three requests for ten slots, with locations 0x20 apart.
    EXPECT_EQ(rig.log.lines.filter("> EEPROM Location: "),
              QStringList({"> EEPROM Location: 0100", "> EEPROM Location: 0120", "> EEPROM Location: 0140"}));
    EXPECT_TRUE(rig.log.has("> Received CardID(12): "));
    EXPECT_TRUE(rig.log.has("> Received function for Card(10): 41"));
    // Three requests of four slots give 12 received entries, two more than the used slots.
    EXPECT_EQ(rig.link->operationContext().ReceivedList.size(), 12);
    // Index 9 is slot 10, the last used slot.
    EXPECT_EQ(rig.link->operationContext().ReceivedFuncList.value(9), "41");
    EXPECT_EQ(rig.cardNoRead(10), card(10));
    EXPECT_EQ(rig.filledReadRows(), 10);
    EXPECT_TRUE(rig.savable.value(ReadResult::Cards));
    // M:BUS reads bring functions along, so cards and functions are both savable.
    EXPECT_TRUE(rig.savable.value(ReadResult::CardsAndFunctions));
}

TEST(LinkReadCards, AbortStopsTheRequestsAndLateRepliesAddNothing)
{
    struct Case {
        const char* what;
        BusKind bus;
        QString waitFor; // the abort comes once this many frames like it are sent
        int count;
    };
    const Case cases[] = {
        {"HLM:BUS, abort while a read is answered", BusKind::Hlm, "84", 3},
        {"M:BUS, abort while a read is answered", BusKind::Mbus, "FFFFFF01234506", 3},
        {"HLM:BUS, abort while the next page select is acknowledged", BusKind::Hlm, "812", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoreLinkRig rig(simConfigFor(c.bus, {{Serial, 2000, 0x205}}));
        seedCards(rig.reader(Serial), range(1, 100));
        // A 100 ms reply delay keeps a reply under way at the moment of the abort.
        rig.sim.setReplyDelay(100); // a reply is under way when the operator aborts
        rig.connectReader(Serial);
        ASSERT_TRUE(rig.link->readAllCards());
        ASSERT_TRUE(rig.runUntil([&] { return rig.sentLike(c.waitFor).size() == c.count; }));
        const QString readPrefix = c.bus == BusKind::Hlm ? "84" : "FFFFFF01234506";
        // Counts taken at the abort; none of them may grow afterwards.
        const qsizetype reads = rig.sentLike(readPrefix).size();
        const qsizetype frames = rig.sent.size();
        const qsizetype received = rig.link->operationContext().ReceivedList.size();

        EXPECT_FALSE(rig.link->readAllCards()); // the button shows "Abort"
        EXPECT_FALSE(rig.running.value(Operation::ReadCards, true));
        ASSERT_TRUE(rig.runUntilEnded());
        // Runs on long enough for a late reply to arrive and be ignored.
        rig.settle(10'000);
        EXPECT_EQ(rig.sentLike(readPrefix).size(), reads);
        EXPECT_EQ(rig.sent.size(), frames); // no further select or read
        EXPECT_EQ(rig.link->operationContext().ReceivedList.size(), received);
        EXPECT_EQ(rig.filledReadRows(), 0);
        EXPECT_EQ(rig.finished, 0);
        // The abort ends with one stalled report and no finished signal.
        EXPECT_EQ(rig.stalled.size(), 1);
    }
}

TEST(LinkReadCards, RefusedOrUnansweredStepsEndTheRead)
{
    struct Case {
        const char* what;
        FaultConfig faults;
        QString reason;
        int selects;
        QString closing;
    };
    const Case cases[] = {
        {"selects refused", {.refuseSelects = 4}, "> Response to SelMemAccess Failed!", 4,
         "> ERROR: Card reading stopped, 0 of 5 slots read!"},
        {"silent after the version", {.silentAfter = 2}, ">> Request timed out!", 0,
         "> ERROR: Card reading stopped, 0 slots read!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{Serial, 2000, 0x205}}));
        seedCards(rig.reader(Serial), range(1, 5));
        rig.sim.setFaults(c.faults);
        rig.connectReader(Serial);
        ASSERT_TRUE(rig.link->readAllCards());
        const qint64 start = rig.clock.nowMs();
        ASSERT_TRUE(rig.runUntilEnded(60'000));
        EXPECT_EQ(rig.stalled, QStringList({c.reason}));
        // The refused case sends exactly the four refused selects, and the silent case sends none.
        EXPECT_EQ(rig.sentLike("81").size(), c.selects);
        // Both failures must end the read within 8000 on the rig's clock.
        EXPECT_LT(rig.clock.nowMs() - start, 8'000);
        // The read is over: the button is free again and nothing was stored.
        EXPECT_FALSE(rig.running.value(Operation::ReadCards, true));
        EXPECT_EQ(rig.log.lines.last(), c.closing);
        EXPECT_EQ(rig.filledReadRows(), 0);
        EXPECT_FALSE(rig.savable.value(ReadResult::Cards, true));
    }
}

TEST(LinkReadFunctions, HlmFunctionCodesGoIntoTheTableAndTheFile)
{
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{Serial, 2000, 0x205}}));
    rig.reader(Serial).setSlot(1, 0x41, 111);
    rig.reader(Serial).setSlot(2, 0x05, 222);
    rig.reader(Serial).setSlot(4, 0xFF, 444);
    rig.connectReader(Serial);
    ASSERT_TRUE(rig.link->readAllFunctions());
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    EXPECT_EQ(rig.finished, 1);
    // One read frame for each of the four slots, each 8 above the previous one.
    EXPECT_EQ(rig.sentLike("84"), QStringList({"8400", "8408", "8410", "8418"}));
    EXPECT_TRUE(rig.log.has("All card function received!"));
    EXPECT_EQ(rig.cardField(1, CardField::FuncVEK), "41");
    EXPECT_EQ(rig.cardField(2, CardField::FuncVEK), "05");
    // Slot 4 was seeded with function 0xFF, which leaves the field empty.
    EXPECT_EQ(rig.cardField(4, CardField::FuncVEK), "");
    EXPECT_FALSE(rig.running.value(Operation::ReadFunctions, true));

    auto saved = makeCardTable();
    ASSERT_TRUE(loadTable(*saved, rig.dir.filePath("74565.vtd")).ok);
    // The stored file holds the function of slot 2 as well.
    saved->moveToRecNo(2);
    EXPECT_EQ(saved->asText(CardField::FuncVEK), "05");
}

TEST(LinkReadCards, NoReadStartsOfflineAndNothingShowsOne)
{
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{Serial, 2000, 0x205}}));
    seedCards(rig.reader(Serial), range(1, 10));
    rig.connectReader(Serial);
    const int updatesBefore = rig.buttonUpdates;
    rig.link->portItemChosen("offline");
    EXPECT_FALSE(rig.workingPort->isOpen());
    EXPECT_EQ(rig.ws.readers().asText(ReaderField::Status), "OFFLINE");
    EXPECT_GT(rig.buttonUpdates, updatesBefore); // the reader buttons follow the status

    // Snapshots taken so the refused clicks can be shown to send nothing and change no state.
    const QStringList sentBefore = rig.sent;
    const auto running = rig.running;
    rig.log.lines.clear();
    struct Click {
        const char* what;
        std::function<bool()> click;
    };
    const Click clicks[] = {
        {"Read All Cards", [&] { return rig.link->readAllCards(); }},
        {"Read All functions", [&] { return rig.link->readAllFunctions(); }},
        {"Get parameters", [&] { return rig.link->getParameters(); }},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.click());
        // Each refusal logs the same line naming the closed port.
        EXPECT_EQ(rig.log.lines.last(), "> [ERROR] Port ttyUSB0 is not open, the operation is not started!");
        EXPECT_EQ(rig.running, running); // no "Abort"
        EXPECT_EQ(rig.elapsedStarts, 0);   // the clock stands
        EXPECT_EQ(rig.progressMax, 0);
        EXPECT_EQ(rig.progress, 0);
        // A refused click leaves GetParameters available; the default of true also accepts an
        // absent entry.
        EXPECT_TRUE(rig.available.value(Operation::GetParameters, true));
    }
    // Time passes on the rig's clock without any frame being sent or any operation ending.
    rig.settle(10'000);
    EXPECT_EQ(rig.sent, sentBefore);
    EXPECT_EQ(rig.finished, 0);
    EXPECT_TRUE(rig.stalled.isEmpty());

    // Back online the read runs as ever.
    rig.link->portItemChosen("ttyUSB0");
    // Choosing the port alone does not reopen it; `openWorkingPort` has to be called before a read
    // is accepted again.
    ASSERT_TRUE(rig.link->openWorkingPort());
    ASSERT_TRUE(rig.link->readAllCards());
    EXPECT_TRUE(rig.running.value(Operation::ReadCards));
    ASSERT_TRUE(rig.runUntilEnded());
    EXPECT_EQ(rig.filledReadRows(), 10);
}
