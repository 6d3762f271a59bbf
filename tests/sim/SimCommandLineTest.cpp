/*
 * Checks that SimCommandLine turns an argument list into SimOptions and refuses bad arguments with
 * a message that names what was wrong. Each test builds the list through args(), calls parse(),
 * then reads options() on success or errorText() on failure. The first test parses twice with one
 * object, so its second half also shows which values from the earlier parse do not carry over.
 */
#include "sim/SimCommandLine.h"

#include <gtest/gtest.h>

namespace {

QStringList args(const QString& line)
{
    // The program name goes first, standing in the argv[0] position. Splitting on spaces with
    // SkipEmptyParts means no test argument can contain a space, and doubled spaces do no harm.
    return QStringList{"vek02-sim"} + line.split(' ', Qt::SkipEmptyParts);
}

TEST(simCommandLine, FullCommandLine)
{
    SimCommandLine cl;
    // Reader specs take the form serial[:slots[:version]], with the version in hexadecimal, so
    // 74565:2000:205 gives version 0x205. "--reader 7" alone gets 2000 slots. Repeated
    // --refuse-writes-of values collect in the order given.
    ASSERT_TRUE(cl.parse(args("--bus hlm --reader 74565:2000:205 --reader 1000:4000:20A --reader 7 "
                              "--interface IFX700:291 --state s.txt --link /tmp/x --delay 30 "
                              "--refuse-selects 2 --refuse-writes 1 --refuse-writes-of 7 --refuse-writes-of 1000 --drop-every 5 --silent-after 9 -v "
                              "--line-timing --delay-every 9:250")))
        << qPrintable(cl.errorText());
    const SimOptions& o = cl.options();
    EXPECT_EQ(o.config.bus, BusKind::Hlm);
    ASSERT_EQ(o.config.readers.size(), 3);
    EXPECT_EQ(o.config.readers[0].serial, 74565u);
    EXPECT_EQ(o.config.readers[0].version, 0x205);
    EXPECT_EQ(o.config.readers[1].slotCount, 4000);
    EXPECT_EQ(o.config.readers[1].version, 0x20A);
    EXPECT_EQ(o.config.readers[2].slotCount, 2000);
    EXPECT_EQ(o.config.busInterface.model, InterfaceModel::IFX700);
    EXPECT_EQ(o.config.busInterface.serial, 291u);
    EXPECT_EQ(o.statePath, "s.txt");
    EXPECT_EQ(o.linkPath, "/tmp/x");
    EXPECT_EQ(o.config.replyDelayMs, 30);
    EXPECT_EQ(o.config.faults.refuseSelects, 2);
    EXPECT_EQ(o.config.faults.refuseWrites, 1);
    EXPECT_EQ(o.config.faults.refusingReaders, QList<quint32>({7, 1000}));
    EXPECT_EQ(o.config.faults.dropEvery, 5);
    EXPECT_EQ(o.config.faults.silentAfter, 9);
    EXPECT_EQ(o.config.faults.delayEvery, 9);
    EXPECT_EQ(o.config.faults.delayEveryMs, 250);
    EXPECT_TRUE(o.config.lineTiming);
    EXPECT_TRUE(o.verbose);

    // A second parse on the same object. With --bus mbus and no --interface, the model comes out
    // as IFX721. The line timing and delay-every of the first parse are gone. 16777215 is accepted
    // as an M:BUS serial, while 16777216 is refused below.
    ASSERT_TRUE(cl.parse(args("--bus mbus --reader 16777215 --fillers 2")));
    EXPECT_EQ(cl.options().config.busInterface.model, InterfaceModel::IFX721);
    EXPECT_EQ(cl.options().config.mbusFillers, 2);
    EXPECT_FALSE(cl.options().config.lineTiming);
    EXPECT_EQ(cl.options().config.faults.delayEvery, 0);
}

TEST(simCommandLine, BadArgumentsAreNamed)
{
    // Each line must fail, and the error text must contain the paired fragment. The cases show
    // serials are checked per bus: on HLM 1048576 is out of range, on M:BUS 16777216, and 0 on
    // either. A repeated reader is refused. IFX721 is accepted only with M:BUS, while IFX710 and
    // --no-signal are accepted only with HLM.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"--reader 1", "--bus"},
        {"--bus can", "--bus"},
        {"--bus hlm --reader x", "--reader x"},
        {"--bus hlm --reader 1:3000", "2000 or 4000"},
        {"--bus hlm --reader 1 --refuse-writes-of x", "--refuse-writes-of x"},
        {"--bus hlm --reader 1:2000:1000", "three hexadecimal digits"},
        {"--bus hlm --reader 1048576", "out of range"},
        {"--bus mbus --reader 16777216", "out of range"},
        {"--bus hlm --reader 0", "out of range"},
        {"--bus hlm --reader 5 --reader 5", "twice"},
        {"--bus hlm --interface IFX721", "M:BUS only"},
        {"--bus mbus --interface IFX710", "HLM:BUS only"},
        {"--bus hlm --interface IFX700:65536", "IFX700"},
        {"--bus mbus --no-signal", "HLM:BUS only"},
        {"--bus hlm --delay -1", "--delay"},
        {"--bus hlm --delay-every 0:5", "--delay-every 0:5"},
        {"--bus hlm --delay-every 3", "--delay-every 3"},
        {"--bus hlm --delay-every a:b", "--delay-every a:b"},
        {"--bus hlm --delay-every 3:-1", "--delay-every 3:-1"},
        {"--bus hlm --delay-every 3:5:1", "--delay-every 3:5:1"},
        {"--bus hlm --line-timing 5", "5"},
        {"--bus hlm extra", "extra"},
    };
    // A fresh parser for every case, so nothing parsed in one case can affect the next.
    for (const auto& c : cases) {
        SimCommandLine cl;
        EXPECT_FALSE(cl.parse(args(c.line))) << c.line;
        EXPECT_TRUE(cl.errorText().contains(c.error)) << c.line << " gave " << qPrintable(cl.errorText());
    }
}

} // namespace
