/*
 * Feeds bytes into BusSimulator through SimHarness to check framing and the fault options. It
 * covers frames that arrive split or several at once, the loss of every k-th reply line, silence
 * after N commands, and delayed replies that run on a VirtualClock.
 */
#include "SimHarness.h"

#include "common/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

TEST(simTransport, FramesMayArriveSplitOrSeveralAtOnce)
{
    // Noise comes before the first frame and CR LF after the last, and an unfinished "\x01 58" is
    // followed by a fresh SOH. Only two replies come back, so the fragment is thrown away.
    const QByteArray stream = QByteArray("noise") + frame("580B") + "\x01 58" + frame("512345C0") + "\r\n";
    SimHarness whole(hlmConfig());
    const QByteArray expected = whole.raw(stream);
    EXPECT_EQ(hlmBodies(expected), (QStringList{"1", "01800205"}));

    SimHarness split(hlmConfig());
    // Feeding one byte at a time must give exactly the same bytes as feeding the whole stream.
    for (const char c : stream)
        split.sim.feed(QByteArray(1, c));
    EXPECT_EQ(split.received, expected);
}

TEST(simFaults, EveryKthReplyLineIsLost)
{
    SimConfig config = hlmConfig({{1, 2000, 0x205}, {2, 2000, 0x205}, {3, 2000, 0x205}});
    config.faults.dropEvery = 2;
    SimHarness h(config);
    // Lines 1 to 4: ack, reader 1, reader 2, reader 3.
    EXPECT_EQ(h.hlm("5200"), (QStringList{"1", "5000021"}));
    // Lines 5 and 6.
    EXPECT_EQ(h.hlm("580B"), QStringList{"1"});
    EXPECT_TRUE(h.hlm("580B").isEmpty());
}

TEST(simFaults, FallsSilentAfterNCommands)
{
    SimConfig config = hlmConfig();
    // The first two commands are answered. From the third command on, nothing is answered or
    // carried out.
    config.faults.silentAfter = 2;
    SimHarness h(config);
    EXPECT_EQ(h.hlm("580B"), QStringList{"1"});
    EXPECT_EQ(h.hlm("81112345"), QStringList{"1"});
    EXPECT_TRUE(h.hlm("82000012").isEmpty());
    EXPECT_TRUE(h.raw("\x01.3F\x04").isEmpty());
    // A silent device does nothing at all.
    EXPECT_EQ(h.sim.reader(74565)->read(0x100, 2), QByteArray("\xFF\xFF"));
}

TEST(simFaults, DelayedRepliesKeepTheirOrder)
{
    // Time moves only through advance(). With a 50 ms delay, the replies are due at 50 and 70, so
    // each check sees them arrive one at a time and in order.
    VirtualClock clock;
    SimConfig config = hlmConfig();
    config.replyDelayMs = 50;
    SimHarness h(config, &clock);
    h.sim.feed(frame("580B"));
    clock.advance(20);
    h.sim.feed(frame("512345C0"));
    EXPECT_TRUE(h.received.isEmpty());
    clock.advance(30);
    EXPECT_EQ(hlmBodies(h.received), QStringList{"1"});
    clock.advance(20);
    EXPECT_EQ(hlmBodies(h.received), (QStringList{"1", "01800205"}));
}

} // namespace
