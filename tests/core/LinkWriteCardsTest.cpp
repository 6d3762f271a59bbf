// Writing single cards and "Update cards" on both buses against the
// in-process simulator: what lands in the reader's memory, the frames on the
// bus, and what the card table and the data file keep.
#include "WriteRig.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "data/TableFile.h"
#include "link/WriteOperations.h"

namespace {

// The card table as saved in the reader's file.
std::unique_ptr<Table> savedCards(WriteRig& rig)
{
    // Loads the reader's file, named after serial 74565, from the rig's folder into a new card
    // table. A failed load fails the test but still returns the table.
    auto saved = makeCardTable();
    EXPECT_TRUE(loadTable(*saved, rig.dir.filePath("74565.vtd")).ok);
    return saved;
}

QString savedField(Table& saved, int id, const char* field)
{
    // locate makes the slot's row current and asText reads from that row. If locate fails, the
    // field is read from whichever row was current.
    EXPECT_TRUE(saved.locate(CardField::ID, FieldValue(qint32(id))));
    return saved.asText(field);
}

} // namespace

TEST(LinkWriteCard, HlmWritesThreeWordsOfPage811ThenResetsAndReadsTheSlotBack)
{
    WriteRig rig(BusKind::Hlm);
    ASSERT_TRUE(rig.ws.cards().locate(CardField::ID, FieldValue(qint32(1))));
    ASSERT_TRUE(rig.link->writeCard(1, "1193046", "41", "Holder"));
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    EXPECT_EQ(rig.finished, 1);
    // 1193046 is 0x123456.
    EXPECT_EQ(rig.slot(1), "41FFFF123456FFFF");
    EXPECT_EQ(rig.sentLike("811"), QStringList({"81112345", "81112345"})); // the write, then the read-back
    // The first six bytes of the slot go as three words, 41FF, FF12 and 3456, to 8200, 8202 and
    // 8204. The last two bytes stay FF, as in an empty slot.
    EXPECT_EQ(rig.hlmWrites(), QStringList({"820041FF", "8202FF12", "82043456"}));
    const int reset = int(rig.sent.indexOf("5100"));
    ASSERT_GE(reset, 0);
    // The last word goes out before the reset.
    EXPECT_LT(rig.sent.indexOf("82043456"), reset);
    // After the reset, the read-back of the number word, 8402, is the last command.
    EXPECT_EQ(rig.sent.last(), "8402"); // the read-back of the slot's card number
    EXPECT_TRUE(rig.log.has("> Data to write(params): 41FF|FF12|3456"));
    EXPECT_TRUE(rig.log.has("> Location to write card ID: 8204"));
    EXPECT_TRUE(rig.log.has("> Response to WriteData OK!, Part: 2"));
    EXPECT_TRUE(rig.log.has("> Reset device"));
    EXPECT_TRUE(rig.log.has("> Verifying write card..."));
    EXPECT_TRUE(rig.log.has("> Received CardID(1): 1193046"));
    // The verify line ends the log once the read-back matches.
    EXPECT_EQ(rig.log.lines.last(), "> Write verify OK");
    // One progress step per word.
    EXPECT_EQ(rig.progressMax, 3);

    auto saved = savedCards(rig);
    EXPECT_EQ(savedField(*saved, 1, CardField::CardNoSaved), "1193046");
    EXPECT_EQ(savedField(*saved, 1, CardField::FuncVEK), "41");
    // The saved file keeps all three values given to writeCard, the holder included.
    EXPECT_EQ(savedField(*saved, 1, CardField::CardHolder), "Holder");
}

TEST(LinkWriteCard, MbusWritesOneFrameAtTheSlotAddressAndResets)
{
    WriteRig rig(BusKind::Mbus);
    ASSERT_TRUE(rig.link->writeCard(1, "1193046", "41", QString()));
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    EXPECT_EQ(rig.finished, 1);
    EXPECT_EQ(rig.slot(1), "41FFFF123456FFFF");
    // A single frame carries slot 1's eight bytes, 41FFFF123456FFFF, and the serial's hex, 012345,
    // follows the leading FFFFFF.
    EXPECT_EQ(rig.sentLike("FFFFFF012345080000"),
              QStringList({"FFFFFF0123450800000D00000001" "0041FFFF123456FFFF00"}));
    // The reset command goes out last.
    EXPECT_EQ(rig.sent.last(), "FFFFFF012345020000010000");
    EXPECT_TRUE(rig.log.has("> Response to WriteCards OK!"));
    EXPECT_TRUE(rig.log.has("> Write verify OK"));
    // On this bus the verify comes before the reset, and the log ends on the reset's completion.
    EXPECT_EQ(rig.log.lines.last(), "> Reset device complete");
    EXPECT_EQ(rig.cardField(1, CardField::CardNoSaved), "1193046");
}

TEST(LinkWriteCard, SlotsInEveryBankLandAtTheirAddresses)
{
    struct Case {
        BusKind bus;
        int slotCount;
        int id;
    };
    // Slots on both sides of 480/481, the middle of a 2000-slot reader and the last slot of a
    // 4000-slot reader.
    for (const Case& c : {Case{BusKind::Hlm, 2000, 480}, Case{BusKind::Hlm, 2000, 481},
                          Case{BusKind::Hlm, 2000, 1000}, Case{BusKind::Hlm, 4000, 4000},
                          Case{BusKind::Mbus, 2000, 481}, Case{BusKind::Mbus, 4000, 4000}}) {
        SCOPED_TRACE(QStringLiteral("%1 slot %2").arg(busName(c.bus)).arg(c.id).toStdString());
        WriteRig rig(c.bus, c.slotCount);
        // A 4000-slot reader's file has 4000 rows.
        if (c.slotCount == 4000)
            rig.ws.store().checkAndAppendTable();
        ASSERT_TRUE(rig.link->writeCard(c.id, "654321", "0A", QString()));
        ASSERT_TRUE(rig.runUntilEnded());
        EXPECT_EQ(rig.finished, 1) << rig.log.lines.join('\n').toStdString();
        // 654321 is 0x09FBF1, after function code 0A.
        EXPECT_EQ(rig.slot(c.id), "0AFFFF09FBF1FFFF");
        // Neighbours untouched.
        EXPECT_EQ(rig.slot(c.id - 1), "FFFFFFFFFFFFFFFF");
        // The last slot has no upper neighbour to check.
        if (c.id < c.slotCount) {
            EXPECT_EQ(rig.slot(c.id + 1), "FFFFFFFFFFFFFFFF");
        }
    }
}

TEST(LinkWriteCard, DeleteErasesTheSlotAndEmptiesTheRow)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        WriteRig rig(bus);
        // The reader holds card 777 in slot 7, and the row holds the same values without a mark.
        rig.reader(Serial).setSlot(7, 0x41, 777);
        rig.mark(7, 777, "41", false);
        ASSERT_TRUE(rig.link->deleteCard(7));
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
        EXPECT_EQ(rig.finished, 1);
        EXPECT_EQ(rig.slot(7), "FFFFFFFFFFFFFFFF");
        // The delete empties the row's number and code, in the table and in the saved file.
        EXPECT_EQ(rig.cardField(7, CardField::CardNoSaved), "");
        EXPECT_EQ(rig.cardField(7, CardField::FuncVEK), "");
        auto saved = savedCards(rig);
        EXPECT_EQ(savedField(*saved, 7, CardField::CardNoSaved), "");
    }
}

TEST(LinkWriteCard, AnOfflineDeleteWrittenByTheNextUpdateErasesTheSlotAsAnOnlineDeleteDoes)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        WriteRig rig(bus);
        rig.reader(Serial).setSlot(7, 0x41, 777);
        rig.mark(7, 777, "41", false);
        // While the reader is offline, storeDeletedCard only marks the slot. The update run after
        // it comes back online erases the slot and clears the mark.
        setFieldValue(rig.ws.readers(), ReaderField::Status, kStatusOffline);
        rig.link->storeDeletedCard(7);
        EXPECT_TRUE(rig.isMarked(7));
        setFieldValue(rig.ws.readers(), ReaderField::Status, kStatusOnline);
        ASSERT_TRUE(rig.link->updateCards());
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
        EXPECT_EQ(rig.slot(7), "FFFFFFFFFFFFFFFF");
        EXPECT_FALSE(rig.isMarked(7));
    }
}

TEST(LinkWriteCard, ARefusedWriteIsRepeatedAndConfirmed)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        WriteRig rig(bus);
        FaultConfig faults;
        faults.refuseWrites = 1;
        rig.sim.setFaults(faults);
        ASSERT_TRUE(rig.link->writeCard(2, "1193046", "41", QString()));
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
        EXPECT_EQ(rig.finished, 1);
        EXPECT_EQ(rig.slot(2), "41FFFF123456FFFF");
        if (bus == BusKind::Hlm) {
            EXPECT_EQ(rig.log.count("> Response to WriteData Failed!"), 1);
            // Slot 2's words go to 8208, 820A and 820C. The first word, refused once, is sent
            // again before the next word.
            EXPECT_EQ(rig.hlmWrites(), QStringList({"820841FF", "820841FF", "820AFF12", "820C3456"}));
        } else {
            EXPECT_EQ(rig.log.count("> ERROR: Write verify FAILED"), 1);
            // One frame refused and one confirmed.
            EXPECT_EQ(rig.mbusWrites().size(), 2);
        }
        EXPECT_EQ(rig.cardField(2, CardField::CardNoSaved), "1193046");
    }
}

TEST(LinkWriteCard, AReaderThatRefusesEveryWriteLeavesTheTableAndFileAsTheyWere)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        WriteRig rig(bus);
        rig.mark(3, 333, "42", false);
        // The table is saved first, so the file's bytes can be compared after the run.
        saveTableKeepRow(rig.ws.cards(), rig.ws.state().currentFilePath(), rig.ws.state().codePage);
        QFile file(rig.dir.filePath("74565.vtd"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        FaultConfig faults;
        faults.refuseWrites = 1000;
        rig.sim.setFaults(faults);
        ASSERT_TRUE(rig.link->writeCard(3, "1193046", "41", "Somebody"));
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

        EXPECT_EQ(rig.finished, 0);
        ASSERT_EQ(rig.stalled.size(), 1);
        // Three repeats in all: four writes of the same word, or of the same frame.
        if (bus == BusKind::Hlm) {
            // All four tries repeat the first word and never get past it.
            EXPECT_EQ(rig.hlmWrites(), QStringList(4, "821041FF"));
            EXPECT_EQ(rig.log.count("> Response to WriteData Failed!"), 4);
        } else {
            EXPECT_EQ(rig.mbusWrites().size(), 4);
            EXPECT_EQ(rig.log.count("> ERROR: Write verify FAILED"), 4);
        }
        EXPECT_TRUE(rig.log.has("> Reset device"));
        EXPECT_TRUE(rig.log.has("> ERROR: Write of slot 3 not confirmed!"));
        // The reader slot stays empty and the table keeps 333.
        EXPECT_EQ(rig.slot(3), "FFFFFFFFFFFFFFFF");
        EXPECT_EQ(rig.cardField(3, CardField::CardNoSaved), "333");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file is byte for byte what it was before the write.
        EXPECT_EQ(file.readAll(), before);
    }
}

TEST(LinkWriteCard, AWriteWhoseOutcomeIsUnknownKeepsTheNewValuesMarkedForChange)
{
    struct Case {
        const char* name;
        BusKind bus;
        const char* faultAfter; // the log line after which the fault comes
        std::function<void(WriteRig&)> fault;
        const char* line;       // what the log says of the slot
    };
    // A silentAfter of 0 silences the reader from the moment the fault is set.
    const auto silence = [](WriteRig& rig) {
        FaultConfig faults;
        faults.silentAfter = 0;
        rig.sim.setFaults(faults);
    };
    const Case cases[] = {
        // Every word acknowledged, the read-back lost.
        {"HLM:BUS, read-back lost", BusKind::Hlm, "> Reset device", silence,
         "> Slot 4 may hold the new values: it stays marked for change!"},
        // The slot changes under the program before its read-back.
        {"HLM:BUS, read-back differs", BusKind::Hlm, "> Reset device",
         [](WriteRig& rig) { rig.reader(Serial).setSlot(4, 0x41, 999); },
         "> Slot 4 may hold the new values: it stays marked for change!"},
        // The words cut after the first.
        {"HLM:BUS, words cut", BusKind::Hlm, "> Response to WriteData OK!, Part: 0", silence,
         "> Slot 4 may hold the new values: it stays marked for change!"},
        // The frame echoed, the reply to the reset lost.
        {"M:BUS, reset lost", BusKind::Mbus, "> Write verify OK", silence,
         "> Data written, reset of the reader not confirmed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRig rig(c.bus);
        QList<LinkNotice> notices;
        QObject::connect(rig.link.get(), &LinkOperations::operationNotice,
                         [&notices](Operation operation, qint64 serial, const QString& result) {
                             notices << LinkNotice{operation, serial, result};
                         });
        rig.mark(4, 444, "41", false);
        ASSERT_TRUE(rig.link->writeCard(4, "1193046", "42", "Anna"));
        // The fault is set only after the named log line, so it hits a chosen point in the run.
        ASSERT_TRUE(rig.runUntil([&] { return rig.log.has(c.faultAfter); }));
        c.fault(rig);
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

        EXPECT_EQ(rig.finished, 0);
        EXPECT_TRUE(rig.log.has(c.line));
        if (c.bus == BusKind::Mbus) {
            EXPECT_FALSE(rig.log.has("> ERROR: Card not written!"));
        }
        // Exactly one notice for the write, carrying the reader's serial.
        EXPECT_EQ(notices.size(), 1);
        EXPECT_EQ(notices.value(0).operation, Operation::WriteCard);
        EXPECT_EQ(notices.value(0).serial, 74565);
        // The table and the file hold the new values, marked: the next "Update cards" brings them.
        const auto saved = savedCards(rig);
        // The same four values are checked in the live table and in the saved file.
        for (Table* cards : {&rig.ws.cards(), saved.get()}) {
            EXPECT_EQ(savedField(*cards, 4, CardField::CardNoSaved), "1193046");
            EXPECT_EQ(savedField(*cards, 4, CardField::FuncVEK), "42");
            EXPECT_EQ(savedField(*cards, 4, CardField::CardHolder), "Anna");
            EXPECT_EQ(savedField(*cards, 4, CardField::IsCardChanged), "True");
        }
    }
}

TEST(LinkWriteCard, AVerifiedReadBackClearsTheMarkOfAChangeThatWaited)
{
    WriteRig rig(BusKind::Hlm);
    // The row is marked before the write, so the verified write is what clears its mark.
    rig.mark(5, 555, "41", true);
    ASSERT_TRUE(rig.link->writeCard(5, "1193046", "41", QString()));
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
    EXPECT_EQ(rig.finished, 1);
    EXPECT_TRUE(rig.log.has("> Write verify OK"));
    EXPECT_FALSE(rig.isMarked(5));
    auto saved = savedCards(rig);
    EXPECT_EQ(savedField(*saved, 5, CardField::CardNoSaved), "1193046");
    // The cleared mark is saved as False.
    EXPECT_EQ(savedField(*saved, 5, CardField::IsCardChanged), "False");
}

TEST(LinkWriteCard, ASecondOkWhileAWriteRunsIsRefusedBeforeAnythingIsStored)
{
    WriteRig rig(BusKind::Hlm);
    QList<LinkNotice> notices;
    QObject::connect(rig.link.get(), &LinkOperations::operationNotice,
                     [&notices](Operation operation, qint64 serial, const QString& result) {
                             notices << LinkNotice{operation, serial, result};
                         });
    ASSERT_TRUE(rig.link->writeCard(1, "1111", "41", "First"));
    // The second call comes after the first write's first word has been acknowledged.
    ASSERT_TRUE(rig.runUntil([&] { return rig.log.has("> Response to WriteData OK!, Part: 0"); }));
    EXPECT_FALSE(rig.link->writeCard(1, "2222", "42", "Second"));
    EXPECT_EQ(rig.log.lines.last(), QString::fromLatin1(OperationStillRunningLine));
    // The refusal also emits a notice carrying the same line.
    EXPECT_EQ(notices, QList<LinkNotice>({{Operation::WriteCard, 74565, QString::fromLatin1(OperationStillRunningLine)}}));
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    EXPECT_EQ(rig.finished, 1);
    // 1111 is 0x457. The slot, the row and the file keep the first write's values only.
    EXPECT_EQ(rig.slot(1), "41FFFF000457FFFF");
    EXPECT_EQ(rig.cardField(1, CardField::CardNoSaved), "1111");
    EXPECT_EQ(rig.cardField(1, CardField::CardHolder), "First");
    EXPECT_EQ(savedField(*savedCards(rig), 1, CardField::CardHolder), "First");
}

TEST(LinkWriteCard, ASilentReaderEndsTheWriteOnTheReplyClock)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        WriteRig rig(bus);
        FaultConfig faults;
        faults.silentAfter = 0;
        rig.sim.setFaults(faults);
        ASSERT_TRUE(rig.link->writeCard(1, "1193046", "41", QString()));
        ASSERT_TRUE(rig.runUntilEnded());
        EXPECT_EQ(rig.finished, 0);
        // The reply clock's timeout is the only stall line.
        EXPECT_EQ(rig.stalled, QStringList({">> Request timed out!"}));
        EXPECT_TRUE(rig.log.has("> ERROR: Card not written!"));
        // The M:BUS frame went out unanswered: the reader may hold it. On
        // the HLM:BUS nothing followed the unanswered initialisation.
        const bool sent = bus == BusKind::Mbus;
        // On the M:BUS the row takes the new number and a mark. On the HLM:BUS it stays empty and
        // unmarked.
        EXPECT_EQ(rig.cardField(1, CardField::CardNoSaved), sent ? "1193046" : "");
        EXPECT_EQ(rig.isMarked(1), sent);
        EXPECT_FALSE(rig.link->isOperationRunning());
    }
}

TEST(LinkWriteCard, TheNextOperationStartsRightAfterTheWrite)
{
    // The HLM:BUS reset expects no reply: its reply clock must not hold the
    // next operation for five seconds.
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        WriteRig rig(bus);
        // A real port reports its bytes sent after the send returns.
        rig.workingPort->autoDataSent = false;
        ASSERT_TRUE(rig.link->deleteCard(1));
        ASSERT_TRUE(rig.runUntilEnded());
        ASSERT_EQ(rig.finished, 1);
        // Reports the reset's bytes as sent. The link must not be running after it, without
        // waiting for a reply clock.
        rig.workingPort->finishSending(); // the last command: the reset
        EXPECT_FALSE(rig.link->isOperationRunning());
        EXPECT_TRUE(rig.link->readAllCards());
        // readAllCards starts without the still-running refusal.
        EXPECT_FALSE(rig.log.has(OperationStillRunningLine));
    }
}

TEST(LinkWriteCard, WritesKeepOneRequestInFlightAtTheWriteInterval)
{
    for (bool paced : {false, true}) {
        SCOPED_TRACE(paced ? "reply paced" : "step pacing");
        WriteRig rig(BusKind::Hlm);
        // The third value, 250, is the interval checked between words. The fourth turns reply
        // pacing on or off.
        rig.env->timeOutsValue = LinkTimeOuts{300, 300, 250, paced};
        ASSERT_TRUE(rig.link->writeCard(1, "1193046", "41", QString()));
        ASSERT_TRUE(rig.runUntilEnded());
        ASSERT_EQ(rig.finished, 1);
        // sentAtMs runs parallel to sent. Only the word writes, which start with 82, are timed.
        QList<qint64> at;
        for (int i = 0; i < rig.sent.size(); ++i)
            if (rig.sent[i].startsWith("82"))
                at << rig.sentAtMs[i];
        ASSERT_EQ(at.size(), 3);
        for (int i = 1; i < at.size(); ++i) {
            // With reply pacing, each next word goes as its acknowledgement arrives, sooner than
            // the 250 ms interval. With step pacing, the gap is exactly 250 ms.
            if (paced)
                EXPECT_LT(at[i] - at[i - 1], 250);
            else
                EXPECT_EQ(at[i] - at[i - 1], 250);
        }
    }
}

TEST(LinkWriteCard, UnfitValuesAreNeverWritten)
{
    // Card numbers outside 1-16777214 and function codes that are not two hex
    // digits beginning with 0 or 4 (an import may bring them).
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        WriteRig rig(bus);
        EXPECT_FALSE(rig.link->writeCard(5, "16777215", "41", QString()));
        // 8A fails the function-code check because it begins with 8.
        EXPECT_FALSE(rig.link->writeCard(5, "1234", "8A", QString()));
        EXPECT_TRUE(rig.log.has("> ERROR: Slot 5 not written, card number 16777215 is outside 1-16777214!"));
        EXPECT_TRUE(rig.log.has("> ERROR: Slot 5 not written, function code \"8A\" is not valid!"));
        // Neither an HLM:BUS word write nor the M:BUS write command went out.
        EXPECT_TRUE(rig.sent.filter(QRegularExpression("^82|^FFFFFF012345080000")).isEmpty());
        EXPECT_FALSE(rig.link->isOperationRunning());
    }
}

TEST(LinkWriteCard, AReplyLineLostOrLateAnywhereLeavesEachSlotAsTheReaderHoldsItOrMarkedWithTheNewValues)
{
    // A slot written: what the reader and its file hold before, and what the write brings.
    struct Written {
        int id;
        SlotState before;
        SlotState after;
    };
    struct Case {
        const char* name;
        BusKind bus;
        bool update; // "Update cards" of four marked slots, else "Change card" of one
    };
    const Case cases[] = {
        {"Change card, HLM:BUS", BusKind::Hlm, false},
        {"Change card, M:BUS", BusKind::Mbus, false},
        {"Update cards, HLM:BUS", BusKind::Hlm, true},
        {"Update cards, M:BUS", BusKind::Mbus, true},
    };
    for (const Case& c : cases) {
        // Every k-th reply line, for k from 2 to 13, is dropped or delayed, so the fault lands at
        // each point of the run.
        for (int k = 2; k <= 13; ++k) {
            // A line later than the reply clock counts as lost, and comes after the end.
            for (bool late : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, every %2th line %3").arg(c.name).arg(k).arg(late ? "late" : "lost").toStdString());
                WriteRig rig(c.bus);
                QList<Written> written;
                if (c.update) {
                    // Slots 3 to 5 make one M:BUS frame, slot 9 another.
                    for (int id : {3, 4, 5, 9})
                        written << Written{id, {QString::number(100 + id), "41"}, {QString::number(300000 + id), "42", true}};
                } else {
                    // The reader holds 444 with code 41, and the write brings 1193046 with code
                    // 42.
                    written << Written{4, {"444", "41"}, {"1193046", "42", true}};
                }
                for (const Written& w : written) {
                    ASSERT_TRUE(rig.reader(Serial).setSlot(w.id, 0x41, w.before.card.toUInt()));
                    // For an update, the row holds the new values, marked. For a change card, it
                    // holds the reader's old values, unmarked, and writeCard brings the new ones.
                    const SlotState& inFile = c.update ? w.after : w.before;
                    rig.mark(w.id, inFile.card.toInt(), inFile.func, inFile.marked);
                }
                ASSERT_TRUE(saveTableKeepRow(rig.ws.cards(), rig.ws.state().currentFilePath(), rig.ws.state().codePage).ok);
                FaultConfig faults;
                if (late) {
                    faults.delayEvery = k;
                    // 6000 ms is past the reply clock, so the line counts as lost and arrives
                    // after the run has ended.
                    faults.delayEveryMs = 6000;
                } else {
                    faults.dropEvery = k;
                }
                rig.sim.setFaults(faults);

                ASSERT_TRUE(c.update ? rig.link->updateCards() : rig.link->writeCard(4, "1193046", "42", "Anna"));
                ASSERT_TRUE(rig.runUntilEnded());
                // Lets the late lines arrive after the end. They must change nothing.
                rig.settle(7000);
                SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

                const auto saved = rig.savedFile();
                for (const Written& w : written) {
                    const SlotState file = slotOf(*saved, w.id);
                    // The table and the file agree for every slot written.
                    EXPECT_EQ(slotOf(rig.ws.cards(), w.id), file) << "slot " << w.id;
                    if (file.marked) {
                        // A marked slot holds exactly the new values.
                        EXPECT_EQ(file, w.after) << "slot " << w.id;
                    } else {
                        // An unmarked slot matches what the reader actually holds.
                        EXPECT_EQ(file, rig.readerSlot(w.id)) << "slot " << w.id;
                    }
                    // The reader took the new values unconfirmed: the log says why the mark stays.
                    if (file.marked && rig.readerSlot(w.id) == SlotState{w.after.card, w.after.func}) {
                        EXPECT_TRUE(rig.log.has(
                            QStringLiteral("> Slot %1 may hold the new values: it stays marked for change!").arg(w.id)))
                            << "slot " << w.id;
                    }
                }
                // Slots 1 to 12 that were not written stay erased, so no write strays to another
                // slot.
                for (int id = 1; id <= 12; ++id) {
                    if (std::none_of(written.begin(), written.end(), [id](const Written& w) { return w.id == id; })) {
                        EXPECT_EQ(rig.slot(id), "FFFFFFFFFFFFFFFF") << "slot " << id;
                    }
                }
                EXPECT_FALSE(rig.link->isOperationRunning());
            }
        }
    }
}

TEST(LinkWriteCard, AWriteTheReaderTookWhoseFileCannotBeSavedEndsAsFailedNamingSlotsFileAndCause)
{
    enum class Write { ChangeCard, DeleteCard, UpdateCards, SetParameters };
    enum class Cause { CodePage, FolderInPlace, ReadOnly };
    struct Case {
        const char* name;
        Write write;
        Cause cause;
    };
    const Case cases[] = {
        {"Change card, a name the code page cannot hold", Write::ChangeCard, Cause::CodePage},
        {"Change card, a folder in place of the file", Write::ChangeCard, Cause::FolderInPlace},
        {"Change card, a read-only file", Write::ChangeCard, Cause::ReadOnly},
        {"delete, a folder in place of the file", Write::DeleteCard, Cause::FolderInPlace},
        {"Update cards, a name the code page cannot hold", Write::UpdateCards, Cause::CodePage},
        {"Update cards, a folder in place of the file", Write::UpdateCards, Cause::FolderInPlace},
        {"Set parameters, a name the code page cannot hold", Write::SetParameters, Cause::CodePage},
        {"Set parameters, a folder in place of the file", Write::SetParameters, Cause::FolderInPlace},
    };
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(busName(bus), c.name).toStdString());
            WriteRig rig(bus);
            QList<LinkNotice> notices;
            QObject::connect(rig.link.get(), &LinkOperations::operationNotice,
                             [&notices](Operation operation, qint64 serial, const QString& result) {
                                 notices << LinkNotice{operation, serial, result};
                             });
            QStringList notSaved;
            QObject::connect(rig.link.get(), &LinkOperations::writeNotSaved,
                             [&notSaved](Operation, qint64, const QString& line) { notSaved << line; });
            // Only the update needs slot 4 marked. The other writes use an unmarked row.
            rig.mark(4, 444, "41", c.write == Write::UpdateCards);
            const QString path = rig.ws.state().currentFilePath();
            // The file is saved first, so it exists before its cause of failure is set up.
            ASSERT_TRUE(saveTableKeepRow(rig.ws.cards(), path, rig.ws.state().codePage).ok);
            QString cause;
            switch (c.cause) {
            case Cause::CodePage:
                // A name typed in before the code page was changed, say.
                ASSERT_TRUE(rig.ws.cards().locate(CardField::ID, FieldValue(qint32(7))));
                rig.ws.cards().edit();
                rig.ws.cards().setValue(CardField::CardHolder, QStringLiteral("Łukasz"));
                rig.ws.cards().post();
                cause = "cannot be stored in code page windows-1252";
                break;
            case Cause::FolderInPlace:
                // A folder takes the file's path.
                ASSERT_TRUE(QFile::remove(path));
                ASSERT_TRUE(QDir().mkdir(path));
                cause = "it is a folder, not a regular file";
                break;
            case Cause::ReadOnly:
                ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
                // If the file stays writable despite its permissions, the case is skipped. The
                // continue goes to the next case of the loop.
                if (QFileInfo(path).isWritable())
                    continue; // a user who may write any file
                // The cause is the save's own text of the refusal.
                break;
            }
            Operation operation = Operation::WriteCard;
            switch (c.write) {
            case Write::ChangeCard:
                ASSERT_TRUE(rig.link->writeCard(4, "1193046", "42", "Anna"));
                break;
            case Write::DeleteCard:
                operation = Operation::DeleteCard;
                ASSERT_TRUE(rig.link->deleteCard(4));
                break;
            case Write::UpdateCards:
                operation = Operation::UpdateCards;
                ASSERT_TRUE(rig.link->updateCards());
                break;
            case Write::SetParameters:
                operation = Operation::SetParameters;
                setExampleParams(rig.ws.readers());
                ASSERT_TRUE(rig.link->sendParams());
                break;
            }
            ASSERT_TRUE(rig.runUntilEnded());
            SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

            // The reader took it ...
            if (c.write == Write::SetParameters)
                EXPECT_EQ(rig.memory(0, 30), ExampleBlock);
            else if (c.write == Write::DeleteCard)
                EXPECT_EQ(rig.slot(4), "FFFFFFFFFFFFFFFF");
            else
                EXPECT_EQ(rig.readerSlot(4), (SlotState{c.write == Write::UpdateCards ? "444" : "1193046",
                                                        c.write == Write::UpdateCards ? "41" : "42"}));
            // ... its file did not: the operation ends failed, saying what, where and why.
            EXPECT_EQ(rig.finished, 0);
            ASSERT_EQ(rig.stalled.size(), 1);
            const QString line = rig.stalled.first();
            const QString what = c.write == Write::SetParameters
                                     ? "> ERROR: The parameters written into the reader are not in its file: "
                                     : "> ERROR: Slot 4 written into the reader is not in its file: ";
            // The line names what was written, then the path with native separators, then the
            // cause.
            EXPECT_TRUE(line.startsWith(what + "Cannot save " + QDir::toNativeSeparators(path) + ": "))
                << line.toStdString();
            EXPECT_TRUE(line.contains(cause)) << line.toStdString();
            EXPECT_TRUE(rig.log.has(line));
            // writeNotSaved is emitted once, with the same line the log and the last notice carry.
            EXPECT_EQ(notSaved, QStringList{line});
            ASSERT_FALSE(notices.isEmpty());
            EXPECT_EQ(notices.last(), (LinkNotice{operation, Serial, line}));
            if (c.write == Write::SetParameters) { // the block waits to be written again
                EXPECT_TRUE(rig.ws.readers().asBool(ReaderField::ChangeParam));
            }
            // Gives the owner write permission back after the read-only case.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
}
