/*
 * Checks the text frames the builders make for both buses, how the body of a reply line is cut for
 * each bus, the log lines written when sending and when reading memory, and the field readers for
 * HLM:BUS and M:BUS reply bodies. Expected frames are given either as raw hex bytes or, through
 * framed, as a body between SOH plus a space and EOT. Builders return QString frames, so each is
 * turned into bytes before it is compared.
 */
#include "support/QtPrinters.h"
#include "support/WireLine.h"

#include "link/BusCodes.h"
#include "link/FrameBuilders.h"
#include "link/ReplyFields.h"
#include "link/ReplyLine.h"
#include "link/SendLogLines.h"

#include <gtest/gtest.h>

namespace {

// Latin-1 gives one byte per character, so the comparison with the expected bytes is byte for
// byte.
QByteArray bytes(const QString& frame)
{
    return frame.toLatin1();
}

// SOH, space, body, EOT.
QByteArray framed(const char* body)
{
    return QByteArray("\x01 ") + body + "\x04";
}

} // namespace

// Each case pairs a builder call with its exact bytes, and what names the case in a failure.
// Reader serial 74565 is 0x12345, which is why the digits 12345 appear in the bodies.
TEST(FrameBuilders, BuildTheDocumentedFrames)
{
    struct Case {
        const char* what;
        QString frame;
        QByteArray expected;
    };
    // The select frames write the page and then the serial in hex. The serial 0x123456 gets all
    // six of its digits, so five digits for 74565 is a minimum width, not a fixed one.
    const Case cases[] = {
        {"HLM:BUS bus initialisation", shortFrame(HlmInitCode),
         QByteArray::fromHex("01203538304204")},
        {"page 3 select of reader 74565", selectFrame(0x813, 74565), framed("81312345")},
        {"select digits are a minimum", selectFrame(0x811, 0x123456), framed("811123456")},
        {"HLM:BUS version request", prefixedFrame(74565, "5", "C0"), framed("512345C0")},
        {"HLM:BUS card count request", prefixedFrame(74565, "6", "C8"), framed("612345C8")},
        {"write of word 0012 at 8200", prefixedFrame(0x8200, "", "0012"), framed("82000012")},
        {"no affixes: as few digits as needed", prefixedFrame(0x12, "", ""), framed("12")},
        {"M:BUS version request", mbusFrame(74565, MbusVersionPayload),
         framed("FFFFFF012345040000010D00")},
        {"M:BUS reader search", mbusFrame(0, MbusSearchPayload),
         framed("FFFFFF0000000400000B020103080000FE0000000000")},
        {"M:BUS parameter block read", mbusReadFrame(74565, 0),
         framed("FFFFFF012345060000060000000000" "2000")},
        {"M:BUS read of slot 1", mbusReadFrame(74565, 0x100),
         framed("FFFFFF01234506000006000000" "01008000")},
        {"M:BUS read of slot 5", mbusReadFrame(74565, 0x120),
         framed("FFFFFF01234506000006000000" "01202000")},
        {"M:BUS write of one slot", mbusWriteFrame(74565, 0x100, "41FFFF123456FFFF"),
         framed("FFFFFF012345" "080000" "0D" "00" "0000" "0100" "41FFFF123456FFFF" "00")},
        {"M:BUS write of the parameter block", mbusWriteFrame(1, 0, QString(64, 'A')),
         framed(QByteArray("FFFFFF000001" "080000" "25" "00" "0000" "0000" + QByteArray(64, 'A') +
                           "00")
                    .constData())},
        {"interface search, HLM:BUS side", SearchInterfaceHlm, QByteArray::fromHex("012E334604")},
        {"interface search, M:BUS side", SearchInterfaceMbus, QByteArray::fromHex("012D04")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytes(c.frame), c.expected) << c.what;
}

// Surrounding spaces and CR/LF are trimmed on both buses. HLM:BUS then also drops the first
// character, so X1 gives 1 and a lone character gives an empty body, while M:BUS keeps every
// remaining character.
TEST(ReplyLine, CutsTheBodyPerBus)
{
    struct Case {
        QByteArray line;
        Bus bus;
        QString body;
    };
    const Case cases[] = {
        {wireLine("X1"), Bus::Hlm, "1"},       // acknowledgement OK
        {wireLine("1"), Bus::Hlm, ""},         // the first character always goes
        {"\x01 X12345\r\n\x04", Bus::Hlm, "12345"},
        {wireLine(" (OK) "), Bus::Mbus, "(OK)"}, // nothing dropped on the M:BUS
        {wireLine("."), Bus::Mbus, "."},
        {"\x04", Bus::Mbus, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replyBody(lineText(c.line), c.bus), c.body) << c.line.toHex(' ').constData();
}

// The line must start with the > marker, carry the time as hh:mm:ss and show the frame text after
// Sending: with the framing characters left out.
TEST(SendLogLines, SendingLineShowsTheFrameWithoutControlCharacters)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QString line = sendingLogLine(shortFrame(HlmInitCode), when);
    EXPECT_TRUE(line.startsWith("> ")) << line.toStdString();
    EXPECT_TRUE(line.contains("14:07:09")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(" Sending: 580B")) << line.toStdString();
}

// The location is shown as four hex digits on either bus, so the M:BUS address 0 appears as 0000.
TEST(SendLogLines, MemoryReadsLogTheirLocation)
{
    EXPECT_EQ(eepromLocationLogLine(Bus::Hlm, shortFrame(0x8402), 0x8402),
              "> EEPROM Location: 8402");
    EXPECT_EQ(eepromLocationLogLine(Bus::Mbus, mbusReadFrame(74565, 0), 0),
              "> EEPROM Location: 0000");
}

// The hex digits of a body are given back as decimal text: 12345 becomes 74565 and 123456 becomes
// 1193046, with the first two characters of a card number body skipped. Without the trailing 1,
// isReaderFound fails.
TEST(ReplyFields, HlmBodies)
{
    EXPECT_TRUE(HlmReply::isReaderFound("5123451"));
    EXPECT_EQ(HlmReply::foundSerial("5123451"), QString("74565"));
    EXPECT_FALSE(HlmReply::isReaderFound("512345"));
    EXPECT_TRUE(HlmReply::isVersion("0180X205"));
    EXPECT_EQ(HlmReply::versionNumber("0180X205"), 0x205);
    EXPECT_FALSE(HlmReply::isVersion("1"));
    EXPECT_TRUE(HlmReply::isCardNumberRead("FF123456"));
    EXPECT_EQ(HlmReply::cardNumber("FF123456"), QString("1193046"));
    EXPECT_EQ(HlmReply::cardNumber("FFFFFFFF"), QString("16777215"));
    EXPECT_EQ(HlmReply::functionCode("41FFFF12"), "41");
}

// Every field sits at a fixed character offset, so the bodies are padded with x up to the field.
TEST(ReplyFields, MbusBodies)
{
    // Search answer: serial in characters 2 to 7.
    EXPECT_EQ(MbusReply::foundSerial("X012345"), QString("74565"));
    EXPECT_EQ(MbusReply::foundSerial("X000000"), QString("0"));

    // Version bytes at 26-27, 28-29, 30-31.
    const QString version = QString(25, 'x') + "02000A";
    // Each version byte is shown in decimal, so 0A becomes 10, while versionNumber packs the same
    // bytes into 0x20A.
    EXPECT_EQ(MbusReply::versionDisplay(version), QString("2.0.10"));
    EXPECT_EQ(MbusReply::versionNumber(version), 0x20A);

    // The count is the four hex digits after 21 characters: 0028 is 40.
    EXPECT_EQ(MbusReply::cardCount(QString(21, 'x') + "0028"), 40);

    // 29 prefix characters plus four 16-character slots make 93 characters; one character fewer is
    // refused below.
    const QString slotsBody = QString(29, 'x') + "41FFFF123456FFFF" + QString(48, 'F');
    const auto cardSlots = MbusReply::cardSlots(slotsBody);
    ASSERT_TRUE(cardSlots);
    EXPECT_EQ(cardSlots->size(), 4);
    EXPECT_EQ(cardSlots->at(0), "41FFFF123456FFFF");
    EXPECT_FALSE(MbusReply::cardSlots(slotsBody.left(92)));

    // The block ends two characters before the end of the body.
    const QString block = QString(32, '1') + QString(32, '2');
    // paramBlock keeps what lies between the first 10 characters and the last two, here the
    // 64-character block.
    EXPECT_EQ(MbusReply::paramBlock(QString(10, 'x') + block + "CS"), block);

    // The echo is compared at the offset of the first slot that cardSlots reads.
    EXPECT_TRUE(MbusReply::writeEchoMatches(slotsBody, "41FFFF123456FFFF"));
    EXPECT_FALSE(MbusReply::writeEchoMatches(slotsBody, "40FFFF123456FFFF"));
    // Every digit counts, the last byte of the data too, and an echo cut short fails.
    EXPECT_FALSE(MbusReply::writeEchoMatches(slotsBody, "41FFFF123456FFFE"));
    EXPECT_FALSE(MbusReply::writeEchoMatches(QString(29, 'x') + "41FFFF123456FF", "41FFFF123456FFFF"));
    // A body with a ( anywhere in it counts as acknowledged; ERR does not.
    EXPECT_TRUE(MbusReply::isAckOk("x(y"));
    EXPECT_FALSE(MbusReply::isAckOk("ERR"));
}
