/*
 * Tests the port box and the interface scan. The port box tests check the list shown on opening:
 * system ports, then extra ports, then the "offline" and "refresh" entries. They also check the
 * preselection of the stored last port and the effect of choosing entries. The scan tests run
 * `scanForInterface` against simulated interfaces on both buses through `ScanRig`, which counts
 * `scanFinished` signals and keeps the last result. After each scan they check the log, the baud
 * rate left on the scan port, that the port is closed, the stored last port and the availability
 * flags.
 */
#include "CoreLinkRig.h"

#include "link/PortScan.h"

namespace {


// Adds a scan helper to `CoreLinkRig`: it opens the port box, starts the scan and waits for the
// first `scanFinished`.
struct ScanRig : CoreLinkRig {
    using CoreLinkRig::CoreLinkRig;
    int scans = 0;
    // Holds the value of the latest `scanFinished` signal.
    bool found = false;
    void scan()
    {
        QObject::connect(link.get(), &LinkOperations::scanFinished, [this](bool f) {
            ++scans;
            found = f;
        });
        // The port list is built by opening the box before the scan is started.
        link->portBoxOpening();
        link->scanForInterface();
        // Waits up to 20000 on the rig's clock; because this is an ASSERT in a void member, a
        // time-out only returns from `scan`, and the test's later checks then fail.
        ASSERT_TRUE(runUntil([this] { return scans > 0; }, 20'000));
    }
};

} // namespace

TEST(LinkPortBox, ListsPortsThenExtrasThenPseudoPortsAndPreselectsTheLastPort)
{
    // No readers on the bus, two system ports and one extra port; `lastPort` is what the link
    // reads as the stored last port.
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {}), {"ttyS0", "ttyUSB0"}, {"/dev/pts/7"});
    rig.lastPort = "ttyUSB0";
    rig.link->portBoxOpening();
    EXPECT_EQ(rig.shownItems, QStringList({"ttyS0", "ttyUSB0", "/dev/pts/7", "offline", "refresh"}));
    // Index 1 is `ttyUSB0`, the stored last port.
    EXPECT_EQ(rig.shownSelected, 1);
    EXPECT_EQ(rig.link->portBoxText(), "ttyUSB0");
    // Only real ports are logged as found, not the two fixed entries.
    EXPECT_EQ(rig.log.lines, QStringList({"> Found ttyS0", "> Found ttyUSB0", "> Found /dev/pts/7"}));

    // Three items or more stay until "refresh", which reads the last port again.
    rig.lastPort.clear();
    rig.link->portBoxOpening();
    EXPECT_EQ(rig.link->portBoxText(), "ttyUSB0");
    rig.link->portItemChosen("refresh");
    // A second "Found ttyS0" proves "refresh" rebuilt the list; with no stored port the selection
    // falls to "offline", index 3 after the three ports.
    EXPECT_EQ(rig.log.count("> Found ttyS0"), 2);
    EXPECT_EQ(rig.link->portBoxText(), "offline");
    EXPECT_EQ(rig.shownSelected, 3);

    // Without any port the list is rebuilt at every opening.
    CoreLinkRig none(simConfigFor(BusKind::Hlm, {}), {});
    none.link->portBoxOpening();
    none.link->portBoxOpening();
    EXPECT_EQ(none.log.count("> [ERROR] Ports do not exists: 0 found!"), 2);
    EXPECT_EQ(none.shownItems, QStringList({"offline", "refresh"}));
    EXPECT_EQ(none.link->portBoxText(), "offline");
}

TEST(LinkPortBox, OfflineClosesTheWorkingPortAndMarksEveryReaderOffline)
{
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{74565, 2000, 0x205}}));
    rig.lastPort = "ttyUSB0";
    rig.connectReader(74565);
    ASSERT_EQ(rig.ws.readers().asText(ReaderField::Status), "ONLINE");
    // Choosing a real port does not reopen or close anything.
    rig.link->portItemChosen("ttyUSB0"); // a port: nothing happens
    EXPECT_TRUE(rig.workingPort->isOpen());

    rig.link->portItemChosen("offline");
    EXPECT_FALSE(rig.workingPort->isOpen());
    EXPECT_TRUE(rig.log.has("Port: ttyUSB0 is closed."));
    EXPECT_EQ(rig.ws.readers().asText(ReaderField::Status), "OFFLINE");
    // While offline, both a status check and a scan are refused with the same log line.
    rig.link->checkReaderStatus();
    EXPECT_EQ(rig.log.lines.last(), "ERROR: You are in offline mode!");
    rig.link->scanForInterface();
    EXPECT_EQ(rig.log.lines.last(), "ERROR: You are in offline mode!");
}

TEST(LinkScan, FindsTheInterfaceOnEachBus)
{
    struct Case {
        BusKind bus;
        InterfaceConfig ifc;
        QStringList lines;
        qint32 baud;
        int answerLateMs = 0; // the interface's answer this long after its echo
    };
    // The M:BUS case first fails on the HLM side and then finds the interface on the M side; the
    // last case delays answers past a protocol time-out, and the interface must still be found.
    const Case cases[] = {
        {BusKind::Hlm, {InterfaceModel::IFX710, 74565, true},
         {"> Interface found on ttyUSB0", "> Interface type: IFX710", "> Interface serial number: 74565"}, 9600},
        {BusKind::Hlm, {InterfaceModel::IFX700, 291, true},
         {"> Interface type: IFX700", "> Interface serial number: 291"}, 9600},
        {BusKind::Mbus, {InterfaceModel::IFX721, 0, true},
         {">> Interface not found on ttyUSB0", "> Searching Interface(M) on ttyUSB0...",
          "> Interface type: IFX721", "> Interface serial number: 0 (not used)"}, 28800},
        // A slow interface: the answer comes well after a protocol time-out.
        {BusKind::Hlm, {InterfaceModel::IFX710, 74565, true},
         {"> Response to SearchInterface .3F", "> Interface found on ttyUSB0", "> Interface serial number: 74565"},
         9600, 1500},
    };
    for (const Case& c : cases) {
        SimConfig config = simConfigFor(c.bus, {});
        config.busInterface = c.ifc;
        // Only the slow case changes the faults; the other cases keep the defaults from
        // `simConfigFor`.
        if (c.answerLateMs) {
            config.faults.delayEvery = 2;
            config.faults.delayEveryMs = c.answerLateMs;
        }
        ScanRig rig(config);
        rig.lastPort = "ttyUSB0";
        rig.scan();
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
        EXPECT_TRUE(rig.found);
        // The HLM search may fail only in the M:BUS case.
        EXPECT_FALSE(rig.log.has(">> Interface not found on ttyUSB0") && c.bus == BusKind::Hlm);
        for (const QString& line : c.lines)
            EXPECT_TRUE(rig.log.has(line)) << line.toStdString();
        // The scan port keeps the rate of the side that answered: 9600 for HLM:BUS, 28800 for
        // M:BUS.
        EXPECT_EQ(rig.scanPort->baudRate(), c.baud);
        EXPECT_FALSE(rig.scanPort->isOpen());
        EXPECT_TRUE(rig.log.has("> Port ttyUSB0 is closed."));
        // The port the interface was found on is stored as the last port.
        EXPECT_EQ(rig.lastPort, "ttyUSB0");
        EXPECT_TRUE(rig.available.value(Operation::Scan));
        EXPECT_TRUE(rig.available.value(Operation::Search));
    }
}

TEST(LinkScan, NoInterfaceOnEitherSide)
{
    // A silent port, and an HLM:BUS interface without bus signal: its answer
    // is reported and the scan goes on to the M:BUS side, where nothing answers.
    SimConfig silent = simConfigFor(BusKind::Hlm, {});
    // With `silentAfter` at 0 the interface never answers.
    silent.faults.silentAfter = 0;
    SimConfig noSignal = simConfigFor(BusKind::Hlm, {});
    noSignal.busInterface.busSignal = false;
    for (const SimConfig& config : {silent, noSignal}) {
        ScanRig rig(config);
        rig.lastPort = "ttyUSB0";
        rig.scan();
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
        EXPECT_FALSE(rig.found);
        // This line appears only for the interface without bus signal; the silent port never gives
        // an answer to report.
        EXPECT_EQ(rig.log.has("> No video signal and/or M-wire missing: 0800"), !config.busInterface.busSignal);
        EXPECT_TRUE(rig.log.has(">> Interface not found on ttyUSB0"));
        EXPECT_TRUE(rig.log.has(">> Interface(M) not found on ttyUSB0"));
        // Both sides are tried, and the M:BUS rate remains because that side is tried last.
        EXPECT_EQ(rig.scanPort->baudRate(), 28800);
        // Search stays unavailable without an interface, while Scan remains available.
        EXPECT_FALSE(rig.available.value(Operation::Search, true));
        EXPECT_TRUE(rig.available.value(Operation::Scan));
        EXPECT_FALSE(rig.log.has("> Interface found on ttyUSB0"));
    }
}

TEST(LinkScan, WorkingPortIsClosedFirstAndAMissingPermissionIsExplained)
{
    ScanRig rig(simConfigFor(BusKind::Hlm, {{74565, 2000, 0x205}}));
    rig.lastPort = "ttyUSB0";
    // Leaves the working port open before the scan starts.
    rig.connectReader(74565);
    // The scan port's open fails with a permission error.
    rig.scanPort->openFailure = SerialError::PermissionDenied;
    rig.scan();
    EXPECT_FALSE(rig.workingPort->isOpen());
    const qsizetype detected = rig.log.lines.indexOf("> Detected open port for VEK search");
    ASSERT_GE(detected, 0);
    // The three lines right after the detection notice: the working port is closed first, then
    // come the open failure and the permission hint.
    EXPECT_EQ(rig.log.lines.mid(detected + 1, 3),
              QStringList({"Port: ttyUSB0 is closed.", "[ERROR] Port ttyUSB0 is not accessible!",
                           "[ERROR] No permission to open port ttyUSB0: join the dialout group "
                           "(uucp on some systems) and log in again."}));
    EXPECT_FALSE(rig.found);
    EXPECT_TRUE(rig.available.value(Operation::Scan));
}
