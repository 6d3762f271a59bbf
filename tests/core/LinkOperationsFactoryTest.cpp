#include "CoreFixture.h"

#include "common/StepTimer.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "link/ReplyLine.h"
#include "settings/AppSettings.h"
#include "sim/BusSimulator.h"
#include "sim/SimulatedSerialPort.h"

#include <QRegularExpression>

// The core's link operations take the port list, the last port and the
// time-outs from the core and store the port the interface was found on.
TEST_F(CoreFixture, LinkOperationsFactoryUsesTheSettingsOfTheCore)
{
    writeIni("[ProgSett]\naLastPortNo=3\naExtraPorts=/dev/pts/9; /dev/vek\n[TimeSett]\nTimeOutProtokol=250\n"
             "TimeOutRead=400\nTimeOutWrite=500\n");
    core->startUp();
    LinkEnvironment& env = core->link().environment();

    EXPECT_EQ(env.extraPorts(), QStringList({"/dev/pts/9", "/dev/vek"}));
    EXPECT_EQ(env.lastPortName(), "COM3");
    const LinkTimeOuts t = env.timeOuts();
    EXPECT_EQ(t.protocolMs, 250);
    EXPECT_EQ(t.readMs, 400);
    EXPECT_EQ(t.writeMs, 500);

    env.storeLastPort("ttyUSB1");
    EXPECT_EQ(loadAppSettings(iniPath()).aLastPort, "ttyUSB1");
    EXPECT_EQ(env.lastPortName(), "ttyUSB1"); // read again at every fill of the list
}

// "Read All Cards" from the core's one object down to the frames on the wire:
// the core builds its link operations over the ports it is given, here the
// in-process simulator.
TEST(CoreLink, ReadAllCardsRunsThroughTheCoresLinkOnThePortsItIsGiven)
{
    VirtualClock clock;
    ScriptedQuestions questions;
    QTemporaryDir folder;
    BusSimulator sim(simConfigFor(BusKind::Hlm, {{74565, 2000, 0x205}}), &clock);
    for (int id = 1; id <= 3; ++id)
        sim.reader(74565)->setSlot(id, 0x41, quint32(100000 + id));
    QStringList sent;
    const SerialPortFactory ports = [&] {
        auto port = std::make_unique<SimulatedSerialPort>(sim, clock, 0, QStringLiteral("ttyUSB0"));
        port->onFrameSent = [&sent](const QByteArray& frame) { sent << trimControl(QString::fromLatin1(frame)); };
        return port;
    };
    QFile ini(folder.filePath("vek02.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ProgSett]\naExtraPorts=ttyUSB0\naLastPort=ttyUSB0\n");
    ini.close();
    AppCore core(folder.path(), clock, questions, nullptr, ports);
    core.startUp();
    core.tables().workspace().setActiveFolder(folder.path());

    LinkOperations& link = core.link();
    int finished = 0;
    QObject::connect(&link, &LinkOperations::operationFinished, [&] { ++finished; });
    link.portBoxOpening();
    link.assumeBus(Bus::Hlm);
    ASSERT_TRUE(link.openWorkingPort());
    ASSERT_TRUE(link.addFoundReader(74565));
    ASSERT_TRUE(link.readAllCards());
    ASSERT_TRUE(clock.runUntil([&] { return finished == 1; }, 60'000));

    EXPECT_EQ(sent.filter(QRegularExpression("^84")), QStringList({"8402", "840A", "8412"}));
    EXPECT_TRUE(core.log().lines().contains("Card writed in read column!"));
    const Table& cards = core.tables().tblCards();
    EXPECT_EQ(toText(cards.storedValue(2, cards.fieldIndex(CardField::CardNoRead))), "100003");
}
