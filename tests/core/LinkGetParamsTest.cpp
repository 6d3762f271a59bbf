/*
 * Tests the link's get-parameters operation through `CoreLinkRig`, which runs a simulated bus with
 * readers built from `simConfigFor`. Each test writes `Block` into the reader's memory at offset
 * 0, connects the reader, calls `getParameters` and runs the simulation until the operation ends.
 * It then checks the frames sent, the log lines, the reader table row and the card file stored in
 * the rig's folder. The `GetParameters` entry of `available` is false while the operation runs and
 * true again once it has finished.
 */
#include "CoreLinkRig.h"

#include "link/OperationSequencer.h"

#include "data/TableFile.h"

namespace {
// AS address 5, relay time 6, REX 2, R contact on, free protocols 12AB, -,
// 0012ABCD, -, master card 1193046, reader mode "reader", "NOT check
// A-line", "MSB".
const QByteArray Block = QByteArray::fromHex(
    "0005060200289800000012AB000000000012ABCD00000000000000123456" "0000");
} // namespace

// The same block must decode to the same reader row on both buses; SCOPED_TRACE tags any failure
// with the bus it came from.
TEST(LinkGetParams, TheBlockIsDecodedIntoTheReaderRowAndStored)
{
    for (BusKind bus : {BusKind::Hlm, BusKind::Mbus}) {
        SCOPED_TRACE(bus == BusKind::Hlm ? "HLM:BUS" : "M:BUS");
        CoreLinkRig rig(simConfigFor(bus, {{Serial, 2000, 0x206}}));
        ASSERT_TRUE(rig.reader(Serial).write(0, Block));
        rig.connectReader(Serial);
        ASSERT_TRUE(rig.link->getParameters());
        // The default of true makes an absent entry fail, so the flag must really have been set to
        // false.
        EXPECT_FALSE(rig.available.value(Operation::GetParameters, true));
        ASSERT_TRUE(rig.runUntilEnded());
        // From here on, each failure prints the whole log of the run.
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());

        EXPECT_EQ(rig.finished, 1);
        EXPECT_TRUE(rig.available.value(Operation::GetParameters));
        const Table& r = rig.ws.readers();
        using namespace ReaderField;
        // The version in the row is the third value given for the reader in the simulator
        // configuration.
        EXPECT_EQ(r.asInt(Version), 0x206);
        EXPECT_EQ(r.asInt(ASAdr), 5);
        EXPECT_EQ(r.asInt(RelayT), 6);
        EXPECT_EQ(r.asInt(REX), 2);
        EXPECT_TRUE(r.asBool(FuncVEK_RcvOpenDoor));
        EXPECT_EQ(r.asInt(DevMode), 1);
        EXPECT_EQ(r.asInt(DevMode_MSB), 1);
        EXPECT_EQ(r.asInt(IsStandalone), 1);
        EXPECT_EQ(r.asText(FreeProt1), "12AB");
        EXPECT_EQ(r.asText(FreeProt2), "");
        EXPECT_EQ(r.asText(FreeProt3), "0012ABCD");
        EXPECT_EQ(r.asText(MasterCard), "1193046");
        EXPECT_TRUE(rig.log.has("> Master card: 1193046"));
        EXPECT_TRUE(rig.log.has("> Reader mode active: True(MSB)"));

        auto saved = makeCardTable();
        // The stored file is loaded back into a fresh card table, whose first row must carry the
        // same values as the reader row.
        ASSERT_TRUE(loadTable(*saved, rig.dir.filePath("74565.vtd")).ok);
        saved->first();
        EXPECT_EQ(saved->asInt(CardField::Version), 0x206);
        EXPECT_EQ(saved->asInt(CardField::REX), 2);
        EXPECT_EQ(saved->asText(CardField::FreeProt3), "0012ABCD");
        EXPECT_EQ(saved->asText(CardField::MasterCard), "1193046");
    }
}

TEST(LinkGetParams, HlmReadsEightDoubleWordsOfPageZero)
{
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{Serial, 2000, 0x205}}));
    ASSERT_TRUE(rig.reader(Serial).write(0, Block));
    rig.connectReader(Serial);
    ASSERT_TRUE(rig.link->getParameters());
    ASSERT_TRUE(rig.runUntilEnded());
    EXPECT_EQ(rig.sentLike("81"), QStringList({"81012345"}));
    // Eight read frames whose second byte grows by 4 per request, all sent after a single select
    // frame.
    EXPECT_EQ(rig.sentLike("84"), QStringList({"8400", "8404", "8408", "840C", "8410", "8414", "8418", "841C"}));
    EXPECT_TRUE(rig.log.has("> Received parameters(8): 34560000"));
    // Version 2.0.5 has no reader-mode byte.
    EXPECT_EQ(rig.ws.readers().asInt(ReaderField::DevMode), 0);
    EXPECT_FALSE(rig.log.has("> Reader mode active: True(MSB)"));
}

TEST(LinkGetParams, RunsAfterAnAbortedRead)
{
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{Serial, 2000, 0x205}}));
    for (int id = 1; id <= 40; ++id)
        rig.reader(Serial).setSlot(id, 0x40, quint32(id));
    rig.connectReader(Serial);
    ASSERT_TRUE(rig.link->readAllCards());
    // The read is interrupted once its second read frame is on the wire, which leaves that reply
    // still outstanding.
    ASSERT_TRUE(rig.runUntil([&] { return rig.sentLike("84").size() == 2; }));
    rig.link->readAllCards(); // abort
    // The abort is reported through `stalled`, which is cleared so the later check sees only what
    // the second operation adds.
    EXPECT_EQ(rig.stalled, QStringList({">> Card reading aborted!"}));
    rig.stalled.clear();
    // The reply to the read in flight is awaited before anything else is sent.
    EXPECT_FALSE(rig.link->getParameters());
    // Runs the simulation until the aborted read has fully wound down; only then is a new
    // operation accepted.
    ASSERT_TRUE(rig.runUntil([&] { return !rig.link->isOperationRunning(); }));

    ASSERT_TRUE(rig.link->getParameters());
    ASSERT_TRUE(rig.runUntilEnded());
    EXPECT_EQ(rig.finished, 1);
    // The second operation finishes once and adds no stalled report.
    EXPECT_TRUE(rig.stalled.isEmpty());
}
