// The program's own serial port (QSerialPort) against the vek02-sim program on
// a real pseudo-terminal, on both buses: opened as the program opens a port,
// asked for the interface, then driven by the sequencer on real timers.
#include "support/PseudoTerminals.h"
#include "support/QtPrinters.h"
#include "support/RecordingLog.h"
#include "support/StepPrinter.h"
#include "support/TestPlan.h"

#include "common/QtStepTimer.h"
#include "common/ScriptedQuestions.h"
#include "link/BusCodes.h"
#include "link/OpenVEKPort.h"
#include "link/OperationSequencer.h"
#include "link/QtSerialPort.h"
#include "link/ReplyLine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>


namespace {

bool spinUntil(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

QString simProgram()
{
    return qEnvironmentVariable("VEK02_BUILD_DIR", QStringLiteral(VEK02_DEFAULT_BUILD_DIR)) +
           "/bin/vek02-sim";
}

// vek02-sim running for the test; its port is reached through a link in a
// temporary folder, as the demo reaches it.
class SimProgram {
public:
    explicit SimProgram(const QStringList& arguments)
    {
        m_process.start(simProgram(), arguments + QStringList{"--link", linkPath()});
        if (!m_process.waitForStarted())
            return;
        while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
        }
        m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    ~SimProgram()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    QString device() const { return m_device; }
    QString linkPath() const { return m_dir.filePath("vek02-sim-port"); }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_device;
};

} // namespace

TEST(LinkOnSimProgram, InterfaceSearchAndReaderSearchOnBothBuses)
{
    if (!pseudoTerminalsAvailable())
        GTEST_SKIP() << "no pseudo-terminal could be opened (posix_openpt failed); the serial "
                        "port is not checked against vek02-sim here";
    ASSERT_TRUE(QFileInfo(simProgram()).isExecutable()) << qPrintable(simProgram());

    struct Case {
        const char* bus;
        QStringList interface;
        bool isMbus;
        qint32 baudRate;
        QByteArray interfaceSearch;
        QStringList interfaceAnswer;
        QStringList readerAnswers; // bodies of the search answers
    };
    const Case cases[] = {
        {"hlm", {"--interface", "IFX710:74565"}, false, 9600, SearchInterfaceHlm,
         {".3F", "A12345"}, {"5123451", "5123461"}},
        {"mbus", {"--interface", "IFX721"}, true, 28800, SearchInterfaceMbus,
         {"-001"}, {"0012345FFFFFF0400000087", "0012346FFFFFF0400000088"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bus);
        SimProgram sim(QStringList{"--bus", c.bus, "--reader", "74565:2000:205", "--reader",
                                   "74566:4000:517"} +
                       c.interface);
        ASSERT_TRUE(sim.device().startsWith("/dev/")) << qPrintable(sim.device() + sim.errors());

        QtSerialPort port;
        RecordingLog log;
        ASSERT_TRUE(openVekPort(port, sim.linkPath(), c.isMbus, log)) << qPrintable(log.lines.join('\n'));
        EXPECT_EQ(log.lines, QStringList({"Port " + sim.linkPath() + " is opened"}));
        EXPECT_EQ(port.appliedBaudRate(), c.baudRate); // read back from the driver

        // The interface search, answered as the port scan reads it.
        QStringList lines;
        port.onLineAvailable = [&](const QByteArray& line) { lines << trimControl(lineText(line)); };
        ASSERT_TRUE(port.send(c.interfaceSearch));
        ASSERT_TRUE(spinUntil([&] { return lines.size() >= c.interfaceAnswer.size(); }))
            << qPrintable(sim.errors());
        spinUntil([] { return false; }, 100); // nothing more follows
        EXPECT_EQ(lines, c.interfaceAnswer);
        if (!c.isMbus) {
            EXPECT_EQ(lines.last().mid(1).toUInt(nullptr, 16), 74565u); // IFX710 74565
        }

        // "Check VEK status" on real timers: the sequencer takes the port over.
        QtTimerFactory timers;
        ScriptedQuestions questions;
        OperationSequencer seq(port, timers, questions, log);
        seq.setTimeouts(300, 300, 300);
        QStringList answers;
        TestPlan plan;
        plan.collect(ReplyAction::ReaderFound, answers);
        seq.usePlan(plan);
        seq.initHlmBus(HlmStep::InitForSearch);
        ASSERT_TRUE(spinUntil([&] { return answers.size() == c.readerAnswers.size(); }))
            << qPrintable(log.lines.join('\n'));
        EXPECT_EQ(answers, c.readerAnswers);
        EXPECT_EQ(log.lines.count("> Response to SearchDevice OK!"), 1);
        EXPECT_EQ(log.lines.count(">> Request timed out!"), 0);
        EXPECT_TRUE(port.close());
    }
}
