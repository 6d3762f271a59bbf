// "Delete card(s)" and "Set function(s)" over the in-process simulator: what
// the card table, the data file and the reader hold afterwards, offline and
// online, for one slot and for many.
#include "WriteRig.h"

#include "core/CardCommands.h"
#include "data/TableFile.h"
#include "link/WriteOperations.h"

namespace {

struct CardCommandsRig : WriteRig {
    // Base members are built before this one, so ws, link and questions exist when CardCommands
    // takes them.
    CardCommands commands{ws, *link, questions};

    explicit CardCommandsRig(BusKind bus, bool online) : WriteRig(bus)
    {
        // Yes is the default answer, so a delete goes ahead unless a test turns it off.
        questions.answerYes = true;
        // Offline, the reader row's status is set to kStatusOffline before any test step runs.
        if (!online) {
            ws.readers().edit();
            ws.readers().setValue(ReaderField::Status, FieldValue(kStatusOffline));
            ws.readers().post();
        }
    }
    // Slot `id` holds card `cardNo` in the table and in the reader, unmarked.
    void card(int id, qint32 cardNo, const QString& func = QStringLiteral("41"))
    {
        // Passing false to mark leaves the slot unmarked. The card row then gets the read number
        // and a holder name.
        mark(id, cardNo, func, false);
        Table& cards = ws.cards();
        cards.locate(CardField::ID, FieldValue(qint32(id)));
        cards.edit();
        cards.setValue(CardField::CardNoRead, FieldValue(cardNo));
        cards.setValue(CardField::CardHolder, FieldValue(QStringLiteral("Holder %1").arg(id)));
        cards.post();
        // The function code text is parsed as hex before it goes into the reader's slot.
        reader(Serial).setSlot(id, quint8(func.toUInt(nullptr, 16)), quint32(cardNo));
    }
    // An ASSERT inside a void helper ends only this helper on failure, not the calling test.
    void current(int id) { ASSERT_TRUE(ws.cards().locate(CardField::ID, FieldValue(qint32(id)))); }
    // The four fields a delete empties, as "saved|read|holder|func".
    QString slotRow(int id)
    {
        // An emptied slot reads "|||", and a kept one reads, for example, "777|777|Holder 7|41".
        return QStringList({cardField(id, CardField::CardNoSaved), cardField(id, CardField::CardNoRead),
                            cardField(id, CardField::CardHolder), cardField(id, CardField::FuncVEK)})
            .join('|');
    }
    // Slot `id`'s `field` in the reader's data file.
    FieldValue saved(int id, const char* field)
    {
        // Loads a new table from the data file on disk, so the check sees what was saved rather
        // than the live table.
        auto table = makeCardTable();
        EXPECT_TRUE(loadTable(*table, dir.filePath("74565.vtd")).ok);
        EXPECT_TRUE(table->locate(CardField::ID, FieldValue(qint32(id))));
        return table->value(field);
    }
    QString savedField(int id, const char* field) { return toText(saved(id, field)); }
    int writeFrames() const
    {
        // Counts the sent frames matching either write prefix, so zero means nothing was written
        // to the reader.
        return int(sentLike(QStringLiteral("82")).size() + sentLike(QStringLiteral("FFFFFF012345080000")).size());
    }
    // In these tests the link's DeleteRun stays set while deleted slots wait for an update run.
    bool deleteRun() { return link->operationContext().DeleteRun; }
};

} // namespace

TEST(CardCommands, OneSlotOfflineIsEmptiedAndMarkedAtOnce)
{
    CardCommandsRig rig(BusKind::Hlm, false);
    rig.card(7, 777);
    rig.card(8, 888);
    rig.current(7);
    // Offline, a single delete asks one warning, empties the four fields at once, marks the slot,
    // and saves an empty number with the changed flag set. Slot 8 and the reader are left
    // untouched.
    rig.commands.deleteCards({7});
    EXPECT_EQ(rig.questions.askedTexts(), QStringList({"Do you want to delete card number: 777?"}));
    EXPECT_EQ(rig.questions.asked().first().kind, "warning");
    EXPECT_EQ(rig.slotRow(7), "|||");
    EXPECT_TRUE(rig.isMarked(7));
    EXPECT_EQ(rig.savedField(7, CardField::CardNoSaved), "");
    EXPECT_TRUE(toBool(rig.saved(7, CardField::IsCardChanged)));
    EXPECT_EQ(rig.slotRow(8), "888|888|Holder 8|41");
    // Offline, no frame is sent and no link operation starts.
    EXPECT_EQ(rig.writeFrames(), 0);
    EXPECT_FALSE(rig.link->isOperationRunning());
    // The current row stays on 7 after the delete.
    EXPECT_EQ(rig.ws.cards().asInt(CardField::ID), 7);
}

TEST(CardCommands, CancelAndAnEmptyTableLeaveEverythingAsItWas)
{
    for (bool online : {false, true}) {
        CardCommandsRig rig(BusKind::Mbus, online);
        rig.card(7, 777);
        rig.current(7);
        rig.questions.answerYes = false;
        rig.commands.deleteCards({7});
        // Two ids ask the question for all selected cards instead of naming a card number.
        rig.commands.deleteCards({7, 8});
        EXPECT_EQ(rig.questions.askedTexts(),
                  QStringList({"Do you want to delete card number: 777?", "Do you want to delete ALL selected cards?"}));
        EXPECT_EQ(rig.slotRow(7), "777|777|Holder 7|41");
        EXPECT_FALSE(rig.deleteRun());
        // settle(2000) lets simulated time pass, to show that no frame goes out later either.
        rig.settle(2000);
        EXPECT_EQ(rig.writeFrames(), 0);

        // No card row at all: no question, nothing done.
        rig.questions.clearAsked();
        rig.ws.cards().clear();
        rig.commands.deleteCards({7});
        rig.commands.deleteCards({7, 8});
        // An empty table also gives the Nothing path, even with three rows selected.
        EXPECT_EQ(rig.commands.setFunctionsPath(3), CardCommands::SetFunctionsPath::Nothing);
        EXPECT_TRUE(rig.questions.asked().isEmpty());
    }
}

TEST(CardCommands, OneSlotOnlineKeepsItsCardUntilTheReaderConfirmed)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        CardCommandsRig rig(bus, true);
        rig.card(7, 777);
        rig.current(7);
        rig.commands.deleteCards({7});
        // Online, the delete starts a DeleteCard operation, and the row stays full even after the
        // first write frame.
        EXPECT_EQ(rig.link->operationContext().ActiveOperation, Operation::DeleteCard);
        EXPECT_EQ(rig.slotRow(7), "777|777|Holder 7|41");
        ASSERT_TRUE(rig.runUntil([&] { return rig.writeFrames() > 0; }));
        EXPECT_EQ(rig.slotRow(7), "777|777|Holder 7|41");
        // Only after the reader confirms are the fields emptied and the slot erased, with no mark
        // left behind.
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
        EXPECT_EQ(rig.finished, 1);
        EXPECT_EQ(rig.slot(7), "FFFFFFFFFFFFFFFF");
        EXPECT_EQ(rig.slotRow(7), "|||");
        EXPECT_FALSE(rig.isMarked(7));
        EXPECT_EQ(rig.savedField(7, CardField::CardNoSaved), "");
        // The buses write differently: MBUS logs one data write, and HLM sends three write frames,
        // checked in order.
        if (bus == BusKind::Mbus) {
            EXPECT_TRUE(rig.log.has("> Data to write: FFFFFFFFFFFFFFFF"));
        } else {
            EXPECT_EQ(rig.hlmWrites(), QStringList({"8230FFFF", "8232FFFF", "8234FFFF"}));
        }
    }
}

TEST(CardCommands, AFailedOnlineDeleteKeepsTheCard)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        CardCommandsRig rig(bus, true);
        rig.card(7, 777);
        rig.current(7);
        FaultConfig faults;
        // 1000 refusals are more than the delete tries, so every write is refused.
        faults.refuseWrites = 1000;
        rig.sim.setFaults(faults);
        rig.commands.deleteCards({7});
        ASSERT_TRUE(rig.runUntilEnded());
        // The operation ends without a finished count, and the row, its unmarked state and the
        // reader's slot are all unchanged.
        EXPECT_EQ(rig.finished, 0);
        EXPECT_TRUE(rig.log.has("> ERROR: Card not written!"));
        EXPECT_EQ(rig.slotRow(7), "777|777|Holder 7|41");
        EXPECT_FALSE(rig.isMarked(7));
        EXPECT_EQ(rig.slot(7), "41FFFF000309FFFF");
    }
}

TEST(CardCommands, ManySlotsOfflineWaitMarkedForTheNextUpdateRun)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        CardCommandsRig rig(bus, false);
        for (int id : {3, 4, 5, 9})
            rig.card(id, 100 + id);
        // Slot 9 holds a card but is not selected. It is the current row and stays so after the
        // delete.
        rig.current(9);
        rig.commands.deleteCards({3, 4, 5});
        EXPECT_EQ(rig.questions.askedTexts(), QStringList({"Do you want to delete ALL selected cards?"}));
        for (int id : {3, 4, 5}) {
            EXPECT_EQ(rig.slotRow(id), "|||") << id;
            EXPECT_TRUE(rig.isMarked(id)) << id;
            EXPECT_EQ(rig.savedField(id, CardField::CardNoSaved), "") << id;
            EXPECT_TRUE(toBool(rig.saved(id, CardField::IsCardChanged))) << id;
        }
        EXPECT_EQ(rig.slotRow(9), "109|109|Holder 9|41");
        EXPECT_EQ(rig.ws.cards().asInt(CardField::ID), 9);
        // With many slots offline, the rows are emptied and marked and the delete run is flagged,
        // yet nothing is sent even after 2000 ms.
        EXPECT_TRUE(rig.deleteRun());
        rig.settle(2000);
        EXPECT_EQ(rig.writeFrames(), 0);
        EXPECT_TRUE(rig.deleteRun());

        // The reader comes online: the update run erases the slots and clears the flag.
        rig.ws.readers().edit();
        rig.ws.readers().setValue(ReaderField::Status, FieldValue(kStatusOnline));
        rig.ws.readers().post();
        // The update run writes only the marked slots, so unmarked slot 9 keeps its card.
        ASSERT_TRUE(rig.link->updateCards());
        ASSERT_TRUE(rig.runUntilEnded());
        EXPECT_EQ(rig.finished, 1) << rig.log.lines.join('\n').toStdString();
        for (int id : {3, 4, 5}) {
            EXPECT_EQ(rig.slot(id), "FFFFFFFFFFFFFFFF") << id;
            EXPECT_FALSE(rig.isMarked(id)) << id;
        }
        EXPECT_EQ(rig.slot(9), "41FFFF00006DFFFF");
        EXPECT_FALSE(rig.deleteRun());
    }
}

TEST(CardCommands, ManySlotsOnlineStartTheUpdateRun)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(busName(bus));
        CardCommandsRig rig(bus, true);
        for (int id : {3, 4, 6})
            rig.card(id, 100 + id);
        // Online, several slots start UpdateCards instead of a single DeleteCard, and each slot
        // reports OK.
        rig.commands.deleteCards({3, 4, 6});
        EXPECT_EQ(rig.link->runningOperation(), Operation::UpdateCards);
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
        EXPECT_EQ(rig.finished, 1);
        EXPECT_EQ(rig.slotLines, QStringList({"3;OK", "4;OK", "6;OK"}));
        for (int id : {3, 4, 6}) {
            EXPECT_EQ(rig.slot(id), "FFFFFFFFFFFFFFFF") << id;
            EXPECT_EQ(rig.slotRow(id), "|||") << id;
            EXPECT_FALSE(rig.isMarked(id)) << id;
        }
        EXPECT_FALSE(rig.deleteRun());
    }
}

TEST(CardCommands, SetFunctionsGivesTheCodeOnlyToRowsHoldingACard)
{
    // Five rows selected: 2 has no card, 4 the number 0, which is none either.
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        CardCommandsRig rig(BusKind::Mbus, online);
        for (int id : {1, 3, 5})
            rig.card(id, 100 + id);
        // Row 4 is marked with card number 0 and code 42. Row 2 gets no card at all.
        rig.mark(4, 0, "42", false);
        EXPECT_EQ(rig.commands.setFunctionsPath(5), CardCommands::SetFunctionsPath::SetFunctionsDialog);
        // Setting the functions asks no question.
        rig.commands.setFunctions({1, 2, 3, 4, 5}, "05");
        EXPECT_TRUE(rig.questions.asked().isEmpty());
        // Online, the code is written to the reader for rows 1, 3 and 5 only. Offline, no frame is
        // sent and those rows stay marked for a later run.
        if (online) {
            ASSERT_TRUE(rig.runUntilEnded());
            EXPECT_EQ(rig.slotLines, QStringList({"1;OK", "3;OK", "5;OK"}));
            EXPECT_EQ(rig.slot(3), "05FFFF000067FFFF");
        } else {
            EXPECT_EQ(rig.writeFrames(), 0);
        }
        for (int id : {1, 3, 5}) {
            EXPECT_EQ(rig.cardField(id, CardField::FuncVEK), "05") << id;
            EXPECT_EQ(rig.savedField(id, CardField::FuncVEK), "05") << id;
            EXPECT_EQ(rig.isMarked(id), !online) << id;
        }
        EXPECT_EQ(rig.cardField(2, CardField::FuncVEK), "");
        // Row 4 keeps its own code 42, because the number 0 counts as no card.
        EXPECT_EQ(rig.cardField(4, CardField::FuncVEK), "42");
        EXPECT_FALSE(rig.isMarked(2));
        EXPECT_FALSE(rig.isMarked(4));
    }
}

TEST(CardCommands, SetFunctionsOnFewerThanTwoRowsTurnsToTheChangeCardDialog)
{
    for (int selected : {0, 1}) {
        CardCommandsRig rig(BusKind::Hlm, false);
        // With 0 or 1 rows selected, the path is ChangeCardDialog, after an information message.
        EXPECT_EQ(rig.commands.setFunctionsPath(selected), CardCommands::SetFunctionsPath::ChangeCardDialog);
        EXPECT_EQ(rig.questions.askedTexts(), QStringList({"You must select more than one record!\r\n"
                                                           "Standard dialog for one card will now open."}));
        EXPECT_EQ(rig.questions.asked().first().kind, "information");
    }
}
