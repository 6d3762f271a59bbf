/*
 * Drives the HLM:BUS simulator through SimHarness and checks its answers to the interface search,
 * initialisation, reader search, version, slot count, slot reads and writes, and refused or
 * out-of-range commands. Each test builds a fresh harness from hlmConfig, optionally with readers
 * given as serial, slot count and version. Most tests compare h.hlm results as lists of reply
 * bodies. A page select is state held by the simulator: reads and writes answer only after one,
 * and stop answering after a reset or initialisation.
 */
#include "SimHarness.h"

#include <gtest/gtest.h>

namespace {

// Model and serial read from an interface-search answer; the serial stays 0 when there is no
// signal.
struct InterfaceAnswer {
    QString model;
    quint32 serial = 0;
};

// The program's reading of the answer to ".3F" (first character kept).
InterfaceAnswer classify(const QString& a)
{
    // The second character decides. A '0' means IFX700 with four hex digits after it. Otherwise
    // "08" at the start means no signal, and anything else is IFX710 with five hex digits.
    // "A12345" has '1' second, so it is IFX710 with serial 0x12345 = 74565.
    if (a.mid(1, 1) == QLatin1String("0"))
        return {"IFX700", a.mid(2, 4).toUInt(nullptr, 16)};
    if (a.left(2) == QLatin1String("08"))
        return {"no signal", 0};
    return {"IFX710", a.mid(1, 5).toUInt(nullptr, 16)};
}

TEST(simHlmBus, InterfaceSearchEchoesThenAnswersWithModelAndSerial)
{
    struct Case {
        InterfaceConfig busInterface;
        const char* model;
        quint32 serial;
    } cases[] = {
        {{InterfaceModel::IFX710, 74565, true}, "IFX710", 74565},
        {{InterfaceModel::IFX710, 0xFFFFF, true}, "IFX710", 0xFFFFF},
        {{InterfaceModel::IFX700, 291, true}, "IFX700", 291},
        {{InterfaceModel::IFX700, 0xFFFF, true}, "IFX700", 0xFFFF},
        {{InterfaceModel::IFX710, 74565, false}, "no signal", 0},
        {{InterfaceModel::IFX700, 291, false}, "no signal", 0},
    };
    // Each case gets a fresh harness, so the interface setting is the only difference; the reply
    // is the echoed command line and then one answer line.
    for (const Case& c : cases) {
        SimConfig config = hlmConfig();
        config.busInterface = c.busInterface;
        SimHarness h(config);
        const QStringList lines = trimmedLines(h.raw("\x01.3F\x04"));
        ASSERT_EQ(lines.size(), 2) << c.model;
        EXPECT_EQ(lines[0], ".3F");
        const InterfaceAnswer answer = classify(lines[1]);
        EXPECT_EQ(answer.model, c.model) << qPrintable(lines[1]);
        EXPECT_EQ(answer.serial, c.serial) << qPrintable(lines[1]);
    }
}

TEST(simHlmBus, RepliesAreFramedBySohAndEot)
{
    SimHarness h(hlmConfig());
    // The command is echoed in its own SOH/EOT frame before the answer frame, so one exchange
    // returns two frames back to back.
    EXPECT_EQ(h.raw("\x01.3F\x04"), QByteArray("\x01.3F\x04\x01" "A12345\x04"));
    const QByteArray ack = h.raw(frame("580B"));
    EXPECT_TRUE(ack.startsWith('\x01'));
    EXPECT_TRUE(ack.endsWith('\x04'));
    EXPECT_EQ(hlmBodies(ack), QStringList{"1"});
}

TEST(simHlmBus, AnswersOnlyHlmFrames)
{
    SimHarness h(hlmConfig());
    // Each content differs from an answered frame in one way: the M:BUS interface search, no
    // leading space, two spaces, lower-case hex, a space before ".3F", or an M:BUS body. None of
    // them gets any byte back.
    for (const QByteArray& content : {QByteArray("-"), QByteArray("580B"), QByteArray("  580B"),
                                      QByteArray(" 580b"), QByteArray(" .3F"),
                                      QByteArray(" FFFFFF012345040000010D00")})
        EXPECT_TRUE(h.raw('\x01' + content + '\x04').isEmpty()) << content.constData();
}

TEST(simHlmBus, SearchIsAcknowledgedThenEveryReaderAnswers)
{
    SimHarness h(hlmConfig({{74565, 2000, 0x205}, {1000, 4000, 0x205}}));
    EXPECT_EQ(h.hlm("580B"), QStringList{"1"});
    // The search is acknowledged "1" first; then each reader answers one line of '5', its serial
    // in five hex digits and '1', in configuration order (1000 is 003E8).
    const QStringList lines = h.hlm("5200");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "1");
    QList<quint32> found;
    for (const QString& body : lines.mid(1)) {
        EXPECT_EQ(body.mid(0, 1), "5");
        EXPECT_EQ(body.mid(6, 1), "1");
        found.append(body.mid(1, 5).toUInt(nullptr, 16));
    }
    EXPECT_EQ(found, (QList<quint32>{74565, 1000}));
}

TEST(simHlmBus, VersionTellsTheReaderKind)
{
    SimHarness h(hlmConfig({{74565, 2000, 0x205}, {1000, 4000, 0x20A}}));
    // The body is '5', the serial in five hex digits and C0, so 5003E8C0 asks reader 1000. The
    // first four characters differ with the slot count (0180 for 2000 slots, 0800 for 4000), and
    // zero-based characters 5 to 7 hold the version.
    const QStringList small = h.hlm("512345C0");
    ASSERT_EQ(small.size(), 1);
    EXPECT_EQ(small[0].left(4), "0180");
    EXPECT_EQ(small[0].mid(5, 3).toUInt(nullptr, 16), 0x205u);

    const QStringList large = h.hlm("5003E8C0");
    ASSERT_EQ(large.size(), 1);
    EXPECT_EQ(large[0].left(4), "0800");
    EXPECT_EQ(large[0].mid(5, 3).toUInt(nullptr, 16), 0x20Au);
}

TEST(simHlmBus, UsedSlotCountIsTheLastUsedSlot)
{
    SimHarness h(hlmConfig());
    // Empty, the count is 0000; after slots 1 to 3 and 40 are set, it is 0x28 = 40, the highest
    // used slot, not the four slots in use.
    EXPECT_EQ(h.hlm("612345C8"), QStringList{"0000"});
    SimReader* reader = h.sim.reader(74565);
    for (int id = 1; id <= 3; ++id)
        reader->setSlot(id, 0x40, 1000 + id);
    reader->setSlot(40, 0x40, 2000);
    const QStringList lines = h.hlm("612345C8");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].toUInt(nullptr, 16), 40u);
}

// One row of kLocations: slot id, page-select prefix, optional sub-page select and the four-digit
// card-number read location.
struct SlotLocation {
    int id;
    const char* page;
    const char* subPage;   // empty: none
    const char* readLoc;
};

// Page code, sub-page code and card-number read location of a slot.
const SlotLocation kLocations[] = {
    {1, "811", "", "8402"},     {32, "811", "", "84FA"},     {33, "812", "", "8402"},
    {480, "81F", "", "84FA"},   {481, "810", "8110", "8402"}, {513, "811", "8111", "8402"},
    {993, "810", "8120", "8402"}, {2000, "81F", "813F", "847A"}, {2017, "810", "8140", "8402"},
    {4000, "81D", "817D", "84FA"},
};

// A failed ASSERT inside this void helper returns only from select, so the calling loop still runs
// its reads.
void select(SimHarness& h, const SlotLocation& loc)
{
    ASSERT_EQ(h.hlm(QByteArray(loc.page) + "12345"), QStringList{"1"});
    // An empty sub-page string starts with its terminating zero, so only rows from slot 481 up
    // send a second select.
    if (*loc.subPage) {
        ASSERT_EQ(h.hlm(loc.subPage), QStringList{"1"});
    }
}

TEST(simHlmBus, ReadsSeededSlotsThroughPagesAndSubPages)
{
    for (const SlotLocation& loc : kLocations) {
        // 4000 slots, so slot 4000 exists; a fresh harness per row keeps one row's selection from
        // reaching the next.
        SimHarness h(hlmConfig({{74565, 4000, 0x205}}));
        // 1193046 is 0x123456, so the read location answers FF123456, and the location two below
        // answers function 4A, FFFF, then 12.
        h.sim.reader(74565)->setSlot(loc.id, 0x4A, 1193046);
        select(h, loc);
        EXPECT_EQ(h.hlm(loc.readLoc), QStringList{"FF123456"}) << loc.id;
        // The function code is read two bytes earlier, first in the line.
        const QByteArray functionLoc = QByteArray::number(QByteArray(loc.readLoc).toInt(nullptr, 16) - 2, 16).toUpper();
        EXPECT_EQ(h.hlm(functionLoc), QStringList{"4AFFFF12"}) << loc.id;
    }
}

TEST(simHlmBus, WrittenWordsReadBackAndLandInTheSlot)
{
    for (const SlotLocation& loc : kLocations) {
        SimHarness h(hlmConfig({{74565, 4000, 0x205}}));
        select(h, loc);
        // Writes sit 0x202 below the read location. For 8402 the words go to 8200, 8202 and 8204
        // and form the bytes 41 FF FF 12 34 56, which read back as function 0x41 and card 1193046.
        const int writeLoc = QByteArray(loc.readLoc).toInt(nullptr, 16) - 0x202;
        const QByteArray words[] = {"41FF", "FF12", "3456"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(h.hlm(QByteArray::number(writeLoc + 2 * i, 16).toUpper() + words[i]), QStringList{"1"});
        EXPECT_EQ(h.hlm(loc.readLoc), QStringList{"FF123456"}) << loc.id;
        EXPECT_EQ(h.sim.reader(74565)->cardNumber(loc.id), 1193046u) << loc.id;
        EXPECT_EQ(h.sim.reader(74565)->function(loc.id), 0x41) << loc.id;
    }
}

TEST(simHlmBus, ParameterBlockReadsAsEightDoubleWords)
{
    SimHarness h(hlmConfig());
    // The 32 bytes written at reader address 0 come back as eight 8-digit lines from 8400 to 841C,
    // which joined equal the block in upper-case hex.
    const QByteArray block = QByteArray::fromHex("0005060200289800000012AB000000000012ABCD000000000000001234560000");
    h.sim.reader(74565)->write(0, block);
    ASSERT_EQ(h.hlm("81012345"), QStringList{"1"});
    QByteArray read;
    for (int loc = 0x8400; loc <= 0x841C; loc += 4) {
        const QStringList lines = h.hlm(QByteArray::number(loc, 16).toUpper());
        ASSERT_EQ(lines.size(), 1);
        read += lines[0].toLatin1();
    }
    EXPECT_EQ(read, block.toHex().toUpper());
}

TEST(simHlmBus, AbsentReaderAndMissingSelectionGetNoAnswer)
{
    SimHarness h(hlmConfig());
    // Reader 54321 is not configured, so its version, slot count and page select get nothing. With
    // no select made, a read, a sub-page select and a write get nothing either.
    EXPECT_TRUE(h.hlm("554321C0").isEmpty());
    EXPECT_TRUE(h.hlm("654321C8").isEmpty());
    EXPECT_TRUE(h.hlm("81154321").isEmpty());
    EXPECT_TRUE(h.hlm("8402").isEmpty());
    EXPECT_TRUE(h.hlm("8110").isEmpty());
    EXPECT_TRUE(h.hlm("82000012").isEmpty());
}

TEST(simHlmBus, ResetAndInitialisationEndTheSelection)
{
    SimHarness h(hlmConfig());
    // 5100 is a reset with no answer, and 580B an initialisation answered "1"; after either one,
    // the earlier read location is silent.
    for (const char* ending : {"5100", "580B"}) {
        ASSERT_EQ(h.hlm("81112345"), QStringList{"1"});
        ASSERT_EQ(h.hlm("8402").size(), 1);
        const QStringList reply = h.hlm(ending);
        EXPECT_EQ(reply, QString(ending) == "5100" ? QStringList{} : QStringList{"1"});
        EXPECT_TRUE(h.hlm("8402").isEmpty()) << ending;
    }
}

TEST(simHlmBus, RefusedSelectsAndWritesAreAnsweredZero)
{
    SimConfig config = hlmConfig();
    // The first two selects and the first write are answered "0". After selecting 810 and 8110,
    // location 8200 maps to reader address 0x1000. That address keeps FFFF after the refused write
    // and holds 0012 once the repeat is accepted.
    config.faults.refuseSelects = 2;
    config.faults.refuseWrites = 1;
    SimHarness h(config);

    EXPECT_EQ(h.hlm("81012345"), QStringList{"0"});
    EXPECT_EQ(h.hlm("81012345"), QStringList{"0"});
    EXPECT_EQ(h.hlm("81012345"), QStringList{"1"});
    EXPECT_EQ(h.hlm("8110"), QStringList{"1"});

    EXPECT_EQ(h.hlm("82000012"), QStringList{"0"});
    EXPECT_EQ(h.sim.reader(74565)->read(0x1000, 2), QByteArray("\xFF\xFF"));
    EXPECT_EQ(h.hlm("82000012"), QStringList{"1"});
    EXPECT_EQ(h.sim.reader(74565)->read(0x1000, 2), QByteArray("\x00\x12", 2));
}

TEST(simHlmBus, WritesBeyondTheMemoryAreRefused)
{
    SimHarness h(hlmConfig({{74565, 2000, 0x205}}));
    ASSERT_EQ(h.hlm("81012345"), QStringList{"1"});
    ASSERT_EQ(h.hlm("8140"), QStringList{"1"});   // bank 4, beyond slot 2000
    // With 2000 slots, bank 4 lies beyond the memory: the write is refused with "0" and location
    // 8400 reads FFFFFFFF.
    EXPECT_EQ(h.hlm("82000012"), QStringList{"0"});
    EXPECT_EQ(h.hlm("8400"), QStringList{"FFFFFFFF"});
}

} // namespace
