// The QSerialPort implementation against a real pseudo-terminal: the test
// plays the bus interface on the master side.
#include "support/QtPrinters.h"
#include "support/RecordingLog.h"

#include "link/OpenVEKPort.h"
#include "link/QtSerialPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Runs the Qt event loop in 20 ms slices with 2 ms sleeps until the condition holds or the
// deadline passes. The result comes from one more call to done(), so a condition that turns true
// on the last pass still counts. Given a predicate that is always false, it just pumps events for
// the whole time.
bool spinUntil(const std::function<bool()>& done, int ms = 3000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

// Owns the master side of a pseudo-terminal, and the port under test opens the slave path. If
// posix_openpt, grantpt or unlockpt fails, or ptsname gives no name, the path stays empty and
// isOpen() is false. Any master descriptor already obtained is still closed by the destructor.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        if (const char* name = ::ptsname(m_master))
            m_slavePath = QString::fromLocal8Bit(name);
    }
    ~PseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    bool isOpen() const { return m_master >= 0 && !m_slavePath.isEmpty(); }
    QString slavePath() const { return m_slavePath; }

    // A short or failed write fails the test here, but ASSERT_EQ only returns from this helper,
    // not from the calling test.
    void write(const QByteArray& bytes) { ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), bytes.size()); }
    // Waits up to waitMs for the first bytes, then only 50 ms for each further chunk, so it
    // returns once the master has been quiet for 50 ms. A poll timeout, a poll error, or a read of
    // zero or less ends the loop with whatever was collected.
    QByteArray readAvailable(int waitMs)
    {
        QByteArray bytes;
        pollfd p{m_master, POLLIN, 0};
        while (::poll(&p, 1, waitMs) > 0 && (p.revents & POLLIN)) {
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, n);
            waitMs = 50;
        }
        return bytes;
    }

private:
    int m_master = -1;
    QString m_slavePath;
};

} // namespace

TEST(QtSerialPortPty, LineModeOnARealTerminal)
{
    PseudoTerminal pty;
    if (!pty.isOpen())
        GTEST_SKIP() << "no pseudo-terminal could be opened (posix_openpt failed); the "
                        "QSerialPort line mode is not checked here";

    QtSerialPort port;
    RecordingLog log;
    // On failure the collected log is printed, so the reason the open was refused shows in the
    // test output.
    ASSERT_TRUE(openVekPort(port, pty.slavePath(), true, log)) << log.lines.join('\n').toStdString();
    EXPECT_EQ(port.appliedBaudRate(), 28800); // really applied, read back from the driver
    EXPECT_EQ(log.lines, QStringList({"Port " + pty.slavePath() + " is opened"}));

    QList<QByteArray> lines;
    int sentEvents = 0;
    port.onDataSent = [&] { ++sentEvents; };
    // Records each complete line the port hands over; the callback runs on the event loop that
    // spinUntil pumps.
    port.onLineAvailable = [&](const QByteArray& line) {
        lines << line;
        if (line == "\x01X1\x04") {
            // A modal question opened here runs the event loop; a line that
            // completes meanwhile must wait behind those already received.
            pty.write("\x01Z3\x04");
            // Pumping events for 200 ms gives the port time to read Z3 while this callback is
            // still running; the size check proves Z3 is not delivered from inside it.
            QDeadlineTimer modal(200);
            while (!modal.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_EQ(lines.size(), 1);
        }
    };

    // Only the start of a line, without its end byte; the 100 ms spin below lets the port read it.
    pty.write("\x01X");
    spinUntil([] { return false; }, 100);
    EXPECT_TRUE(lines.isEmpty()); // held back until the line end
    pty.write("1\x04\x01Y2\x04");
    // X1 and Y2 come from one write and Z3 from the callback, so the order proves Z3 was queued
    // behind Y2 even though it was read during the X1 callback.
    ASSERT_TRUE(spinUntil([&] { return lines.size() == 3; }));
    EXPECT_EQ(lines, QList<QByteArray>({"\x01X1\x04", "\x01Y2\x04", "\x01Z3\x04"}));

    // The data-sent event comes with the send, before the event loop runs
    // again: a fast device's reply must not arrive ahead of it.
    ASSERT_TRUE(port.send("\x01 580B\x04"));
    // Counted right after send() returns, with no event processing in between.
    EXPECT_EQ(sentEvents, 1);
    // The master side receives exactly the bytes sent, with no translation by the terminal.
    EXPECT_EQ(pty.readAvailable(1000), QByteArray("\x01 580B\x04"));
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(sentEvents, 1); // and only once

    // After a successful close, send() reports failure instead of writing.
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.send("\x01 580B\x04"));
}

// Opens the same slave twice: the second open must fail with Busy and write a single error line to
// the log.
TEST(QtSerialPortPty, APortOpenInAnotherPortIsBusy)
{
    PseudoTerminal pty;
    if (!pty.isOpen())
        GTEST_SKIP() << "no pseudo-terminal could be opened (posix_openpt failed)";
    QtSerialPort first, second;
    RecordingLog log;
    ASSERT_TRUE(openVekPort(first, pty.slavePath(), false, log)) << log.lines.join('\n').toStdString();
    // Cleared so the comparison below sees only what the second, refused open logged.
    log.lines.clear();
    EXPECT_FALSE(openVekPort(second, pty.slavePath(), false, log));
    EXPECT_EQ(second.lastError(), SerialError::Busy) << second.lastErrorText().toStdString();
    EXPECT_EQ(log.lines, QStringList({"[ERROR] Port " + pty.slavePath() + " is in use by another program."}));
}
