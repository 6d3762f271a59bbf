/*
 * Runs vek02-cli's scan and search commands, and a set of malformed invocations, against
 * vek02-sim, which is started with START_SIM for each case. Each test checks the exit code and the
 * lines the command prints. For search, it also checks which reader files appear in a temporary
 * folder. The usage test never starts a simulator and expects every invocation to exit with 2.
 */
#include "E2eSupport.h"

TEST(E2eScan, FindsTheInterfaceOfEachBus)
{
    struct Case {
        QStringList sim;
        QString answer;
    };
    // Each case pairs the simulator's bus and interface options with the single line scan must
    // print: interface type, number and bus name. The M:BUS case passes no --interface and expects
    // the number 0.
    const Case cases[] = {
        {{"--bus", "hlm", "--interface", "IFX710:74565"}, "IFX710 74565 HLM:BUS"},
        {{"--bus", "hlm", "--interface", "IFX700:291"}, "IFX700 291 HLM:BUS"},
        {{"--bus", "mbus"}, "IFX721 0 M:BUS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        START_SIM(sim, c.sim);
        const CliResult r = runCli({"scan", "--port", sim.device()});
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.lines, QStringList({c.answer}));
    }
}

TEST(E2eScan, NoInterfaceMeansExitOne)
{
    // With --silent-after 0 the scan finds no interface. It must exit with 1, print no line, and
    // report both the summary error and the per-interface "not found" line.
    START_SIM(sim, QStringList{"--bus", "hlm", "--silent-after", "0"});
    const CliResult r = runCli({"scan", "--port", sim.device(), "--timeouts", "100,100,100"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.lines.isEmpty());
    EXPECT_TRUE(r.errors.contains("no bus interface answers")) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(">> Interface(M) not found on")) << r.errors.toStdString();
}

TEST(E2eSearch, ListsEveryReaderOnTheBus)
{
    for (const char* bus : {"hlm", "mbus"}) {
        SCOPED_TRACE(bus);
        // "16:4000:206" gives serial, slot count and version, like the "74565:4000:206" of the
        // write tests. Only the serial is printed, and the lines keep the order 74565, 16,
        // 1048575. 1048575 is the highest serial the CLI accepts on the HLM:BUS.
        START_SIM(sim, QStringList{"--bus", bus, "--reader", "74565", "--reader", "16:4000:206", "--reader",
                                   "1048575"});
        QTemporaryDir folder;
        // Without --bus the command scans first, as "Scan Port" does.
        const CliResult r =
            runCli({"search", "--port", sim.device(), "--wait", "1", "--folder", folder.path()});
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.lines, QStringList({"74565", "16", "1048575"}));
        EXPECT_TRUE(QDir(folder.path()).entryList({"*.vtd"}).isEmpty()); // the new readers were declined
    }
}

TEST(E2eSearch, NoReaderMeansExitOneAndYesAddsTheReaders)
{
    {
        // An M:BUS with no reader: search exits with 1 and prints nothing.
        START_SIM(sim, QStringList{"--bus", "mbus"});
        QTemporaryDir folder;
        const CliResult r = runCli({"search", "--port", sim.device(), "--bus", "mbus", "--wait", "1",
                                    "--folder", folder.path()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.lines.isEmpty());
    }
    {
        START_SIM(sim, QStringList{"--bus", "hlm", "--reader", "74565"});
        QTemporaryDir folder;
        // --yes accepts the reader that is found, so 74565.vtd appears in the folder, unlike with
        // the declined readers above.
        const CliResult r = runCli({"search", "--port", sim.device(), "--bus", "hlm", "--wait", "1",
                                    "--folder", folder.path(), "--yes"});
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_TRUE(QFileInfo::exists(folder.filePath("74565.vtd")));
    }
}

TEST(E2eUsage, BadUsageExitsTwoWithoutTouchingAPort)
{
    // Each invocation is malformed: no --port, no --serial, an unknown bus, a serial that is not a
    // number, two timeouts instead of three, a --last-card of 2001, or an extra argument to ports.
    const QStringList cases[] = {
        {"scan"},
        {"search", "--bus", "hlm"},
        {"read-cards", "--port", "/dev/null"},
        {"read-cards", "--port", "/dev/null", "--serial", "74565", "--bus", "can"},
        {"get-params", "--port", "/dev/null", "--serial", "x"},
        {"read-cards", "--port", "/dev/null", "--serial", "1", "--timeouts", "100,100"},
        {"read-cards", "--port", "/dev/null", "--serial", "1", "--last-card", "2001"},
        {"ports", "extra"},
    };
    for (const QStringList& args : cases) {
        const CliResult r = runCli(args, 10'000);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << ": " << r.errors.toStdString();
        // Either the usage text or a message naming what is needed counts as the expected refusal.
        EXPECT_TRUE(r.errors.contains("Usage:") || r.errors.contains("needed")) << r.errors.toStdString();
    }
}
