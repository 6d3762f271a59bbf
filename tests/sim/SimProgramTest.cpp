#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Sends one frame on a freshly opened device and collects what comes back
// until `lines` EOT bytes have arrived or two seconds have passed.
QByteArray exchange(const QString& device, const QByteArray& frame, int lines)
{
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return "open failed";
    QByteArray received;
    if (::write(fd, frame.constData(), size_t(frame.size())) == frame.size()) {
        for (int waited = 0; received.count('\x04') < lines && waited < 2000; waited += 50) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
                char buffer[256];
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n > 0)
                    received.append(buffer, n);
            }
        }
    }
    ::close(fd);
    return received;
}

TEST(simProgram, ServesTheInterfaceSearchOnAPseudoTerminal)
{
    const QString program =
        qEnvironmentVariable("VEK02_BUILD_DIR", QStringLiteral(VEK02_DEFAULT_BUILD_DIR)) + "/bin/vek02-sim";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << qPrintable(program);
    QTemporaryDir dir;
    const QString link = dir.filePath("port");
    const QString state = dir.filePath("state.txt");

    QProcess sim;
    sim.start(program, {"--bus", "hlm", "--reader", "74565:2000:205", "--interface", "IFX710:74565",
                        "--link", link, "--state", state});
    ASSERT_TRUE(sim.waitForStarted());
    while (!sim.canReadLine() && sim.waitForReadyRead(5000)) {
    }
    const QString device = QString::fromLocal8Bit(sim.readLine()).trimmed();
    ASSERT_TRUE(device.startsWith("/dev/")) << qPrintable(device);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), device);

    EXPECT_EQ(exchange(device, "\x01.3F\x04", 2), QByteArray("\x01.3F\x04\x01" "A12345\x04"));
    // The program opens a port once to test it, then again to use it.
    EXPECT_EQ(exchange(link, "\x01 580B\x04", 1).right(2), QByteArray("1\x04"));

    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0) << sim.readAllStandardError().constData();
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(state));
}

} // namespace
