/*
 * Drives the M:BUS simulator with hex bodies that start with FFFFFF and the reader serial in six
 * hex digits. Each answer is an acknowledgement line containing '(' and then data lines; dataLines
 * checks and drops that first line. Fields are picked by 1-based inclusive character ranges with
 * chars. The tests cover the interface and reader searches, version, slot count, reads of four
 * slots, the parameter block, echoed and refused writes, filler lines, an absent reader and
 * malformed frames.
 */
#include "SimHarness.h"

#include <gtest/gtest.h>

namespace {

// 1-based character positions, as the reply layouts give them.
QString chars(const QString& body, int from, int to)
{
    // Both ends are included, so chars(v, 26, 27) equals the zero-based mid(25, 2).
    return body.mid(from - 1, to - from + 1);
}

QByteArray readFrame(const QByteArray& serial, const QByteArray& location)
{
    // A read at 0100 ends with 8000; any other location ends with 2000.
    return "FFFFFF" + serial + "06000006000000" + location + (location == "0100" ? "8000" : "2000");
}

QByteArray writeFrame(const QByteArray& serial, const QByteArray& location, const QByteArray& data)
{
    // Data byte count plus 5, as two upper-case hex digits: 16 hex characters (8 bytes) give 0D,
    // and 32 give 15.
    const QByteArray length = QByteArray::number(data.size() / 2 + 5, 16).toUpper().rightJustified(2, '0');
    return "FFFFFF" + serial + "080000" + length + "00" + "0000" + location + data + "00";
}

// The acknowledgement comes first, then the data lines.
QStringList dataLines(const QStringList& lines)
{
    // EXPECT rather than ASSERT lets a missing reply be reported and an empty list returned, so
    // the caller's size check fails instead of lines[0] being read.
    EXPECT_FALSE(lines.isEmpty());
    if (lines.isEmpty())
        return {};
    EXPECT_TRUE(lines[0].contains('(')) << qPrintable(lines[0]);
    return lines.mid(1);
}

TEST(simMbusBus, InterfaceSearchGetsAFourCharacterDashAnswer)
{
    SimHarness h(mbusConfig());
    // '-' is answered with one four-character line starting with '-'. The HLM interface search and
    // an HLM frame get nothing on this bus.
    const QStringList lines = trimmedLines(h.raw("\x01-\x04"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith('-'));
    EXPECT_EQ(lines[0].size(), 4);
    EXPECT_TRUE(h.raw("\x01.3F\x04").isEmpty());
    EXPECT_TRUE(h.raw(frame("580B")).isEmpty());
}

TEST(simMbusBus, SearchAnswersEveryReaderOrSerialZero)
{
    // The search names serial 000000. Each reader answers its serial at characters 2 to 7, in
    // configuration order (0xABCDEF = 11259375). With no readers, one line with serial 0 comes
    // back.
    const QByteArray search = "FFFFFF0000000400000B020103080000FE0000000000";
    SimHarness two(mbusConfig({{74565, 2000, 0x205}, {0xABCDEF, 4000, 0x205}}));
    QStringList serials;
    for (const QString& line : dataLines(two.mbus(search)))
        serials.append(QString::number(chars(line, 2, 7).toUInt(nullptr, 16)));
    EXPECT_EQ(serials, (QStringList{"74565", "11259375"}));

    SimHarness none(mbusConfig({}));
    const QStringList lines = dataLines(none.mbus(search));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(chars(lines[0], 2, 7).toUInt(nullptr, 16), 0u);
}

TEST(simMbusBus, VersionAndUsedSlotCountSitAtTheirPositions)
{
    SimHarness h(mbusConfig({{74565, 2000, 0x20A}}));
    const QStringList version = dataLines(h.mbus("FFFFFF012345040000010D00"));
    ASSERT_EQ(version.size(), 1);
    const QString v = version[0];
    // Characters 26 to 31 are three hex pairs joined by dots: 0x20A gives 02, 00, 0A, shown as
    // 2.0.10. The low digit of each pair rebuilds 0x20A.
    const QStringList shown = {QString::number(chars(v, 26, 27).toInt(nullptr, 16)),
                               QString::number(chars(v, 28, 29).toInt(nullptr, 16)),
                               QString::number(chars(v, 30, 31).toInt(nullptr, 16))};
    EXPECT_EQ(shown.join('.'), "2.0.10");
    EXPECT_EQ((chars(v, 27, 27) + chars(v, 29, 29) + chars(v, 31, 31)).toInt(nullptr, 16), 0x20A);

    h.sim.reader(74565)->setSlot(10, 0x40, 5);
    // With only slot 10 set, characters 22 to 25 answer 10.
    const QStringList count = dataLines(h.mbus("FFFFFF0123450C000001C800"));
    ASSERT_EQ(count.size(), 1);
    EXPECT_EQ(chars(count[0], 22, 25).toInt(nullptr, 16), 10);
}

TEST(simMbusBus, ReadsFourSeededSlotsPerRequest)
{
    SimHarness h(mbusConfig());
    SimReader* reader = h.sim.reader(74565);
    // Slot n gets function 0x40+n and card 0x123450+n, reading back as function, FFFF, card and
    // FFFF.
    for (int id = 1; id <= 6; ++id)
        reader->setSlot(id, quint8(0x40 + id), 1193040 + quint32(id));

    // Location 0100 holds slots 1 to 4, 16 characters each, in characters 30 to 93; 0120 holds
    // slots 5 to 8, and unset slots read as all F.
    const QStringList first = dataLines(h.mbus(readFrame("012345", "0100")));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(chars(first[0], 30, 93),
              "41FFFF123451FFFF" "42FFFF123452FFFF" "43FFFF123453FFFF" "44FFFF123454FFFF");

    const QStringList second = dataLines(h.mbus(readFrame("012345", "0120")));
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(chars(second[0], 30, 93),
              "45FFFF123455FFFF" "46FFFF123456FFFF" "FFFFFFFFFFFFFFFF" "FFFFFFFFFFFFFFFF");
}

TEST(simMbusBus, ParameterBlockEndsTwoCharactersBeforeTheLineEnd)
{
    SimHarness h(mbusConfig());
    const QByteArray block = "0005060200289800000012AB000000000012ABCD000000000000001234560000";
    h.sim.reader(74565)->write(0, QByteArray::fromHex(block));
    const QStringList lines = dataLines(h.mbus(readFrame("012345", "0000")));
    ASSERT_EQ(lines.size(), 1);
    const int length = int(lines[0].size());
    // The 64 block characters end two characters before the line end.
    EXPECT_EQ(chars(lines[0], length - 65, length - 2), block);
}

TEST(simMbusBus, WriteIsEchoedAndReadsBack)
{
    SimHarness h(mbusConfig());
    const QByteArray data = "41FFFF123456FFFF" "40FFFF000001FFFF";
    // The echo puts the data at zero-based position 29, where reads put it; card 000001 in the
    // second slot reads back as 1.
    const QStringList echo = dataLines(h.mbus(writeFrame("012345", "0100", data)));
    ASSERT_EQ(echo.size(), 1);
    EXPECT_EQ(echo[0].mid(29, data.size()), data);

    EXPECT_EQ(h.sim.reader(74565)->cardNumber(1), 1193046u);
    EXPECT_EQ(h.sim.reader(74565)->cardNumber(2), 1u);
    const QStringList read = dataLines(h.mbus(readFrame("012345", "0100")));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(chars(read[0], 30, 61), data);
}

TEST(simMbusBus, RefusedWriteEchoesTheUnchangedMemory)
{
    SimConfig config = mbusConfig();
    config.faults.refuseWrites = 1;
    SimHarness h(config);
    const QByteArray data = "41FFFF123456FFFF";
    const QStringList refused = dataLines(h.mbus(writeFrame("012345", "0100", data)));
    ASSERT_EQ(refused.size(), 1);
    // The refused write still gets an echo, but it carries the unchanged memory, and slot 1 keeps
    // no card.
    EXPECT_EQ(refused[0].mid(29, data.size()), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(h.sim.reader(74565)->cardNumber(1), SimReader::kNoCard);

    const QStringList accepted = dataLines(h.mbus(writeFrame("012345", "0100", data)));
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(accepted[0].mid(29, data.size()), data);
}

TEST(simMbusBus, FillersPrecedeTheAcknowledgementOfEveryCommand)
{
    SimConfig config = mbusConfig();
    // Two '.' lines come before each acknowledgement, then one data line: four lines for each of
    // the three commands.
    config.mbusFillers = 2;
    SimHarness h(config);
    for (const QByteArray& body : {QByteArray("FFFFFF012345040000010D00"), QByteArray("FFFFFF012345020000010000"),
                                   readFrame("012345", "0100")}) {
        const QStringList lines = h.mbus(body);
        ASSERT_EQ(lines.size(), 4) << body.constData();
        EXPECT_EQ(lines[0], ".");
        EXPECT_EQ(lines[1], ".");
        EXPECT_TRUE(lines[2].contains('('));
        EXPECT_FALSE(lines[3].contains('('));
    }
}

TEST(simMbusBus, AbsentReaderGetsTheAcknowledgementOnly)
{
    SimHarness h(mbusConfig());
    // Reader 054321 is absent: the acknowledgement still comes, but no data line follows.
    const QStringList lines = h.mbus("FFFFFF054321040000010D00");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains('('));
}

TEST(simMbusBus, MalformedFramesAreIgnored)
{
    SimHarness h(mbusConfig());
    // Eight data bytes need length 0D, so 0E makes this frame malformed.
    const QByteArray badLength = "FFFFFF012345" "080000" "0E" "00" "0000" "0100" "41FFFF123456FFFF" "00";
    for (const QByteArray& body : {QByteArray("FFFFFF012345"), QByteArray("FFFFFF0123459999"),
                                   QByteArray("EEEEEE012345040000010D00"), badLength})
        EXPECT_TRUE(h.mbus(body).isEmpty()) << body.constData();
    // The bad-length write left slot 1 without a card.
    EXPECT_EQ(h.sim.reader(74565)->cardNumber(1), SimReader::kNoCard);
}

} // namespace
