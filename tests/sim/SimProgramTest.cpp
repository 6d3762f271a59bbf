#include <QByteArray>
#include <QElapsedTimer>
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

QString simProgram()
{
    return qEnvironmentVariable("VEK02_BUILD_DIR", QStringLiteral(VEK02_DEFAULT_BUILD_DIR)) + "/bin/vek02-sim";
}

// Starts the program and returns the device path it prints, or an empty string.
QString startSim(QProcess& sim, const QStringList& arguments)
{
    sim.start(simProgram(), arguments);
    if (!sim.waitForStarted())
        return {};
    while (!sim.canReadLine() && sim.waitForReadyRead(5000)) {
    }
    return QString::fromLocal8Bit(sim.readLine()).trimmed();
}

TEST(simProgram, ServesTheInterfaceSearchOnAPseudoTerminal)
{
    const QString program = simProgram();
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << qPrintable(program);
    QTemporaryDir dir;
    const QString link = dir.filePath("port");
    const QString state = dir.filePath("state.txt");

    QProcess sim;
    const QString device = startSim(sim, {"--bus", "hlm", "--reader", "74565:2000:205", "--interface",
                                          "IFX710:74565", "--link", link, "--state", state});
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

// Real time gives only a lower bound: a late line must never come early.
TEST(simProgram, LateLinesComeLateAndBadTimingOptionsAreRefused)
{
    QProcess sim;
    const QString device = startSim(sim, {"--bus", "hlm", "--reader", "74565", "--line-timing",
                                          "--delay-every", "1:300"});
    ASSERT_TRUE(device.startsWith("/dev/")) << qPrintable(device);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(exchange(device, "\x01 580B\x04", 1).right(2), QByteArray("1\x04"));
    EXPECT_GE(elapsed.elapsed(), 300);
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(5000));

    for (const char* bad : {"0:5", "3", "a:b"}) {
        QProcess refused;
        refused.start(simProgram(), {"--bus", "hlm", "--delay-every", bad});
        ASSERT_TRUE(refused.waitForFinished(5000)) << bad;
        EXPECT_EQ(refused.exitCode(), 2) << bad;
        EXPECT_TRUE(refused.readAllStandardError().contains("--delay-every")) << bad;
    }
}

} // namespace
