// "OK - Send" of "Set parameters": the block written into an online reader
// (five groups of three words on the HLM:BUS, one 64-digit frame on the
// M:BUS), or stored with `ChangeParam` for an offline one.
#include "WriteRig.h"

#include "data/TableFile.h"


TEST(LinkSendParams, HlmWritesFiveGroupsOfThreeWordsFrom8200ThenResets)
{
    WriteRig rig(BusKind::Hlm);
    // 0x1E is byte 30, the start of word 15 when words are 2 bytes; the send must leave it as
    // ABCD.
    rig.reader(Serial).write(0x1E, QByteArray::fromHex("ABCD")); // word 15 is not written
    // Fills the selected reader's parameter fields with the values that ExampleBlock holds.
    setExampleParams(rig.ws.readers());
    ASSERT_TRUE(rig.link->sendParams());
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    EXPECT_EQ(rig.finished, 1);
    EXPECT_EQ(rig.sentLike("81"), QStringList({"81012345"}));
    // Fifteen single-word writes at addresses stepping by 2 from 8200 to 821C, that is five groups
    // of three, matching progressMax of 15.
    EXPECT_EQ(rig.hlmWrites(), QStringList({"82000005", "82020602", "82040028", "82069800", "82080000",
                                            "820A12AB", "820C0000", "820E0000", "82100012", "8212ABCD",
                                            "82140000", "82160000", "82180000", "821A0012", "821C3456"}));
    // The reset line is the last thing sent, after every write.
    EXPECT_EQ(rig.sent.last(), "5100");
    // The first 30 bytes equal ExampleBlock, and bytes 30 and 31 keep ABCD.
    EXPECT_EQ(rig.memory(0, 32), ExampleBlock + "ABCD");
    EXPECT_TRUE(rig.log.has("> Preparing to write parameters..."));
    EXPECT_TRUE(rig.log.has("> Data to write(params): 0005|0602|0028"));
    EXPECT_TRUE(rig.log.has("> Data to write(prot): 9800|0000|12AB"));
    EXPECT_TRUE(rig.log.has("> Data to write(prot): 0000|0000|0012"));
    EXPECT_TRUE(rig.log.has("> Data to write(prot): ABCD|0000|0000"));
    EXPECT_TRUE(rig.log.has("> Data to write(master): 0000|0012|3456"));
    // The last location logged is 821C, the fifteenth write.
    EXPECT_TRUE(rig.log.has("> Location to write params: 821C"));
    EXPECT_EQ(rig.progressMax, 15);
    // A successful send clears the pending flag on the reader row.
    EXPECT_FALSE(rig.ws.readers().asBool(ReaderField::ChangeParam));

    auto saved = makeCardTable();
    // The reader's file on disk takes the sent values and has IsParamChanged cleared.
    ASSERT_TRUE(loadTable(*saved, rig.dir.filePath("74565.vtd")).ok);
    saved->first();
    EXPECT_EQ(saved->asText(CardField::MasterCard), "1193046");
    EXPECT_FALSE(saved->asBool(CardField::IsParamChanged));
}

TEST(LinkSendParams, MbusWritesTheWholeBlockInOneFrameAtZero)
{
    WriteRig rig(BusKind::Mbus);
    setExampleParams(rig.ws.readers());
    ASSERT_TRUE(rig.link->sendParams());
    ASSERT_TRUE(rig.runUntilEnded());
    SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

    EXPECT_EQ(rig.finished, 1);
    // One frame carries the whole block between "0000" before and "0000" after.
    EXPECT_EQ(rig.mbusWrites(), QStringList({"0000" + QString::fromLatin1(ExampleBlock) + "0000"}));
    // Here word 15 reads 0000, since nothing wrote it beforehand.
    EXPECT_EQ(rig.memory(0, 32), ExampleBlock + "0000");
    EXPECT_TRUE(rig.log.has("> Response to WriteParams OK!"));
    EXPECT_TRUE(rig.log.has("> Location to write params: 0"));
    EXPECT_FALSE(rig.ws.readers().asBool(ReaderField::ChangeParam));
}

TEST(LinkSendParams, AWriteThatFailsOrCannotStartKeepsTheValuesWaiting)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        // Both a refusal by the reader and a start refused on a closed port must leave the values
        // waiting.
        for (const bool portOpen : {true, false}) {
            SCOPED_TRACE(bus == BusKind::Hlm ? "HLM:BUS" : "M:BUS");
            SCOPED_TRACE(portOpen ? "refused by the reader" : "port closed");
            WriteRig rig(bus);
            int pending = 0;
            QList<LinkNotice> notices;
            QObject::connect(rig.link.get(), &LinkOperations::paramsPendingChanged,
                             [&](bool on) { pending += on ? 1 : 0; });
            QObject::connect(rig.link.get(), &LinkOperations::operationNotice,
                             [&notices](Operation operation, qint64 serial, const QString& result) {
                             notices << LinkNotice{operation, serial, result};
                         });
            setExampleParams(rig.ws.readers());
            FaultConfig faults;
            faults.refuseWrites = 1000;
            // The write faults are set in both branches; with the port closed, sendParams returns
            // false before anything is sent.
            rig.sim.setFaults(faults);
            if (portOpen) {
                ASSERT_TRUE(rig.link->sendParams());
                ASSERT_TRUE(rig.runUntilEnded());
                EXPECT_TRUE(rig.log.has("> ERROR: Parameters not written!"));
            } else {
                rig.workingPort->close();
                EXPECT_FALSE(rig.link->sendParams());
            }
            EXPECT_EQ(rig.finished, 0);
            EXPECT_EQ(pending, 1);
            // Exactly one notice, for SetParameters, naming the first reader's serial.
            ASSERT_EQ(notices.size(), 1);
            EXPECT_EQ(notices[0].operation, Operation::SetParameters);
            EXPECT_EQ(notices[0].serial, 74565);
            // The values stay waiting: ChangeParam is on, and the file keeps IsParamChanged and
            // the master card.
            EXPECT_TRUE(rig.ws.readers().asBool(ReaderField::ChangeParam));
            auto saved = makeCardTable();
            ASSERT_TRUE(loadTable(*saved, rig.dir.filePath("74565.vtd")).ok);
            saved->first();
            EXPECT_TRUE(saved->asBool(CardField::IsParamChanged));
            EXPECT_EQ(saved->asText(CardField::MasterCard), "1193046");
        }
    }
}

TEST(LinkSendParams, OfflineTheValuesAreStoredWithChangeParam)
{
    WriteRig rig(BusKind::Hlm);
    int pending = 0;
    QObject::connect(rig.link.get(), &LinkOperations::paramsPendingChanged,
                             [&](bool on) { pending += on ? 1 : 0; });
    setExampleParams(rig.ws.readers());
    // Storing sends nothing on the bus; only the row and the file change.
    rig.link->storeParams();
    EXPECT_TRUE(rig.sent.filter("580B").isEmpty());
    EXPECT_TRUE(rig.ws.readers().asBool(ReaderField::ChangeParam));
    EXPECT_EQ(pending, 1);
    EXPECT_TRUE(rig.link->areParamsPending());
    auto saved = makeCardTable();
    ASSERT_TRUE(loadTable(*saved, rig.dir.filePath("74565.vtd")).ok);
    saved->first();
    EXPECT_TRUE(saved->asBool(CardField::IsParamChanged));
    // The file holds the stored protocol value, so it can be sent later.
    EXPECT_EQ(saved->asText(CardField::FreeProt3), "0012ABCD");
}
