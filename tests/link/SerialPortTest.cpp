/*
 * Checks the serial link against FakeSerialPort and RecordingLog. LineAssembler holds incoming
 * bytes until a 0x04 and returns each completed line with its 0x04. openVekPort opens a port with
 * the settings of the bus asked for, which busOf can read back later. Its tests cover reopening a
 * port that is already open, how far the rate the driver reports may differ from the bus rate, and
 * the log line for each kind of open failure. openFailure is checked on its own for how it turns a
 * QSerialPort error into a SerialError.
 */
#include "support/QtPrinters.h"
#include "support/RecordingLog.h"

#include "link/FakeSerialPort.h"
#include "link/LineAssembler.h"
#include "link/OpenVEKPort.h"
#include "link/QtSerialPort.h"

#include <gtest/gtest.h>

TEST(LineMode, HoldsBytesBackUntilTheLineEnd)
{
    // Built with the default arguments; 0x04 ends each line, as the cases below show.
    LineAssembler lines;
    // There is no 0x04 yet, so both bytes stay pending and nothing is returned.
    EXPECT_TRUE(lines.append("\x01X").isEmpty());
    // The pending "\x01X" becomes the front of the first line. Two complete lines come out, each
    // keeping its 0x04, and "\x01Z" waits.
    EXPECT_EQ(lines.append("1\x04\x01Y2\x04\x01Z"),
              QList<QByteArray>({"\x01X1\x04", "\x01Y2\x04"}));
    // pendingSize counts the bytes held back: "\x01Z" is 2.
    EXPECT_EQ(lines.pendingSize(), 2);
    EXPECT_EQ(lines.append("3\x04"), QList<QByteArray>({"\x01Z3\x04"}));
    // A lone 0x04 with nothing pending still comes out as a one-byte line, so empty lines are not
    // dropped.
    EXPECT_EQ(lines.append("\x04"), QList<QByteArray>({"\x04"}));
}

TEST(LineMode, AnEndlessLineKeepsOnlyABufferFull)
{
    // The line end is 0x04 and the buffer holds 8 bytes.
    LineAssembler lines('\x04', 8);
    // This is 27 bytes with no line end, so only the last 8, "ABCDEFGH", are kept and the leading
    // 19 are dropped.
    lines.append(QByteArray(20, 'A') + "BCDEFGH");
    EXPECT_EQ(lines.pendingSize(), 8);
    EXPECT_EQ(lines.append("\x04"), QList<QByteArray>({"ABCDEFGH\x04"}));
}

TEST(openVekPort, OpensWithTheSettingsOfTheBus)
{
    struct Case {
        bool isMbus;
        qint32 baud;
        int stopBits;
    };
    // Each bus has its own rate and stop bits: Bus::Hlm runs at 9600 baud with 1 stop bit,
    // Bus::Mbus at 28800 with 2. Every other setting checked below is the same for both.
    for (const Case& c : {Case{false, 9600, 1}, Case{true, 28800, 2}}) {
        SCOPED_TRACE(c.baud);
        FakeSerialPort port;
        RecordingLog log;
        // A failing ASSERT returns from the whole test, so the later cases are skipped.
        ASSERT_TRUE(openVekPort(port, "ttyUSB0", c.isMbus, log));
        EXPECT_TRUE(port.isOpen());
        EXPECT_EQ(port.portName(), "ttyUSB0");
        const SerialSettings s = port.settings();
        EXPECT_EQ(s.baudRate, c.baud);
        EXPECT_EQ(s.stopBits, c.stopBits);
        EXPECT_EQ(s.dataBits, 8);
        EXPECT_EQ(s.parity, SerialParity::None);
        EXPECT_EQ(s.lineEnd, '\x04');
        EXPECT_EQ(s.receiveBufferSize, 4096);
        EXPECT_EQ(s.transmitBufferSize, 4096);
        EXPECT_TRUE(s.dataTerminalReady);
        EXPECT_TRUE(s.requestToSend);
        EXPECT_EQ(port.openCount, 2); // the test open, then the open proper
        EXPECT_EQ(log.lines, QStringList({"Port ttyUSB0 is opened"}));
        // busOf reads the bus back from the opened port, so it stays known after openVekPort
        // returns.
        EXPECT_EQ(busOf(port), c.isMbus ? Bus::Mbus : Bus::Hlm);
    }
}

TEST(openVekPort, AnOpenPortIsClosedAndSettlesFirst)
{
    FakeSerialPort port;
    RecordingLog log;
    ASSERT_TRUE(openVekPort(port, "ttyUSB0", false, log));
    // Opening a port that is already open closes it and waits once (settleCount 1) before opening
    // the new name. The Bus::Mbus rate 28800 then replaces 9600.
    ASSERT_TRUE(openVekPort(port, "ttyUSB1", true, log));
    EXPECT_EQ(port.settleCount, 1);
    EXPECT_EQ(port.baudRate(), 28800);
    EXPECT_EQ(log.lines, QStringList({"Port ttyUSB0 is opened", "Port ttyUSB1 is opened"}));
}

TEST(openVekPort, TakesARateTheDriverReportsWithinTwoPercentOfTheBusRate)
{
    struct Case {
        bool isMbus;
        qint32 deviceBaud;
        bool opened;
        QStringList lines;
    };
    const QString refused = QStringLiteral(
        "[ERROR] Port ttyUSB0 does not take %1 baud (it runs at %2 baud), the port is not used.");
    const QString differs = QStringLiteral("> Port ttyUSB0 runs at %1 baud for the %2 baud of the bus.");
    const QString opened = QStringLiteral("Port ttyUSB0 is opened");
    // Worked tolerance: 2 % of 28800 is 576, so 28224 to 29376 are taken. 28224 is the lower edge
    // and is accepted; 29400 (+600, 2.08 %) and 28200 (-600) are refused. A rate that differs but
    // is taken is logged before the opened line. A refused rate leaves the port closed and logs
    // only the error.
    const Case cases[] = {
        {true, 28800, true, {opened}},
        // USB serial chips: the nearest rate their divisors give.
        {true, 28811, true, {differs.arg(28811).arg(28800), opened}},
        {true, 28846, true, {differs.arg(28846).arg(28800), opened}},
        {true, 28224, true, {differs.arg(28224).arg(28800), opened}}, // -2 % exactly
        {true, 29400, false, {refused.arg(28800).arg(29400)}},       // +2.08 %
        {true, 28200, false, {refused.arg(28800).arg(28200)}},
        {false, 9600, true, {opened}},
        {false, 28800, false, {refused.arg(9600).arg(28800)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceBaud);
        FakeSerialPort port;
        // FakeSerialPort reports this rate as the one the driver runs at.
        port.deviceBaudRate = c.deviceBaud;
        RecordingLog log;
        EXPECT_EQ(openVekPort(port, "ttyUSB0", c.isMbus, log), c.opened);
        EXPECT_EQ(port.isOpen(), c.opened);
        EXPECT_EQ(log.lines, c.lines);
        // The bus is the one asked for, whatever rate the driver reports.
        EXPECT_EQ(busOf(port), c.isMbus ? Bus::Mbus : Bus::Hlm);
    }
}

TEST(openVekPort, FailuresLeaveThePortClosed)
{
    struct Case {
        const char* what;
        std::optional<SerialError> openFailure;
        std::optional<qint32> deviceBaud;
        QStringList lines;
    };
    // A missing device logs nothing, while each other failure logs one error line. In the last
    // case 38400 is a third above the 28800 of Bus::Mbus and is refused as in the tolerance test.
    const Case cases[] = {
        {"missing device", SerialError::NotFound, std::nullopt, {}},
        {"held by another program", SerialError::Busy, std::nullopt,
         {"[ERROR] Port ttyUSB0 is in use by another program."}},
        {"no permission", SerialError::PermissionDenied, std::nullopt,
         {"[ERROR] No permission to open port ttyUSB0: join the dialout group (uucp on some "
          "systems) and log in again."}},
        {"rate not taken", std::nullopt, 38400,
         {"[ERROR] Port ttyUSB0 does not take 28800 baud (it runs at 38400 baud), the port is "
          "not used."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSerialPort port;
        port.openFailure = c.openFailure;
        port.deviceBaudRate = c.deviceBaud;
        RecordingLog log;
        EXPECT_FALSE(openVekPort(port, "ttyUSB0", true, log));
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(log.lines, c.lines);
    }
}

TEST(openVekPort, APortHeldByAnotherProgramIsNotCalledAPermissionProblem)
{
    // QSerialPort gives a permission error for a port locked or opened
    // exclusively by another program as well.
    const struct {
        QSerialPort::SerialPortError error;
        bool deviceReadWritable;
        SerialError expected;
    } cases[] = {
        {QSerialPort::PermissionError, false, SerialError::PermissionDenied},
        {QSerialPort::PermissionError, true, SerialError::Busy},
        {QSerialPort::DeviceNotFoundError, true, SerialError::NotFound},
        {QSerialPort::OpenError, true, SerialError::Other},
    };
    // Only PermissionError depends on deviceReadWritable. If the device could be read and written,
    // the refusal comes from another program and maps to Busy; otherwise it maps to
    // PermissionDenied. The other two errors are checked only with a read-writable device.
    for (const auto& c : cases)
        EXPECT_EQ(openFailure(c.error, c.deviceReadWritable), c.expected) << int(c.error) << c.deviceReadWritable;
}
