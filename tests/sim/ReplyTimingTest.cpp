#include "SimHarness.h"

#include "common/VirtualClock.h"
#include "sim/WireTime.h"

#include <gtest/gtest.h>


namespace {

// Every reply line as it arrives, with the virtual time of its arrival.
struct Arrival {
    qint64 atMs;
    QByteArray line;
};

class TimedHarness : public SimHarness {
public:
    TimedHarness(const SimConfig& config, VirtualClock& clock) : SimHarness(config, &clock)
    {
        sim.onReply = [this, &clock](const QByteArray& bytes) {
            received += bytes;
            arrivals.append({clock.nowMs(), bytes});
        };
    }
    QList<Arrival> arrivals;
};

// The reply lines of `bodies` sent one after another to a simulator without
// any timing, each list holding the lines of one command.
QList<QList<QByteArray>> untimedReplies(const SimConfig& config, const QList<QByteArray>& bodies)
{
    SimConfig plain = config;
    plain.lineTiming = false;
    plain.replyDelayMs = 0;
    plain.faults = {};
    SimHarness h(plain);
    QList<QList<QByteArray>> replies;
    for (const QByteArray& body : bodies) {
        QList<QByteArray> lines;
        for (QByteArray rest = h.raw(frame(body)); !rest.isEmpty();) {
            const qsizetype end = rest.indexOf('\x04') + 1;
            lines.append(rest.left(end));
            rest.remove(0, end);
        }
        replies.append(lines);
    }
    return replies;
}

TEST(simWireTime, BytesTakeTheirBitsAtTheBusBaudRate)
{
    const struct {
        BusKind bus;
        qsizetype bytes;
        double ms;
    } cases[] = {
        {BusKind::Hlm, 0, 0.0},
        {BusKind::Hlm, 1, 10.0 / 9.6},
        {BusKind::Hlm, 12, 12.5},
        {BusKind::Hlm, 96, 100.0},
        {BusKind::Mbus, 1, 11.0 / 28.8},
        {BusKind::Mbus, 36, 13.75},
        {BusKind::Mbus, 288, 110.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(wireTimeMs(c.bytes, c.bus), c.ms) << c.bytes << " bytes";
}

// Commands written at once: each reply waits for its command frame to arrive
// and for the reply before it to finish, then takes its own wire time; a
// reply delay adds to the command's time. A byte takes 10 bits at 9600 baud
// on the HLM:BUS (1.0417 ms) and 11 bits at 28800 baud on the M:BUS
// (0.3819 ms); a line arrives at the whole millisecond after its last bit.
TEST(simLineTiming, RepliesTakeWireTimeInOrder)
{
    const struct {
        const char* name;
        SimConfig config;
        QList<QByteArray> commands;
        int delayMs;
        QList<qint64> arrivalsMs;
    } cases[] = {
        // Frames of 7 bytes (7.29 ms); reply lines of 4, 4, 10 and 10 bytes end
        // at 11.46, 15.63, 26.04 and 36.46 ms. The third command has no answer.
        {"hlm", hlmConfig({{1, 2000, 0x205}, {2, 2000, 0x205}}), {"580B", "5200", "512345C0"}, 0, {12, 16, 27, 37}},
        // 7.29 + 30 + 4.17 = 41.46 ms; the 11-byte frame (11.46 ms) + 30 ms is
        // due then too, and its 11-byte line ends at 52.92 ms.
        {"hlm with delay", hlmConfig(), {"580B", "512345C0"}, 30, {42, 53}},
        // Frames of 27 bytes (10.31 ms); lines of 5, 35, 5 and 29 bytes end at
        // 12.22, 25.59, 27.50 and 38.58 ms.
        {"mbus", mbusConfig(), {"FFFFFF012345040000010D00", "FFFFFF0123450C000001C800"}, 0, {13, 26, 28, 39}},
    };
    for (const auto& c : cases) {
        SimConfig config = c.config;
        config.lineTiming = true;
        config.replyDelayMs = c.delayMs;
        VirtualClock clock;
        TimedHarness h(config, clock);
        for (const QByteArray& body : c.commands)
            h.sim.feed(frame(body));
        EXPECT_TRUE(h.arrivals.isEmpty()) << c.name << ": a reply went out with its command";
        clock.runUntilIdle();

        QByteArray expectedBytes;
        for (const QList<QByteArray>& lines : untimedReplies(config, c.commands))
            expectedBytes += lines.join();
        QList<qint64> arrivedMs;
        for (const Arrival& a : h.arrivals)
            arrivedMs.append(a.atMs);
        EXPECT_EQ(h.received, expectedBytes) << c.name;
        EXPECT_EQ(arrivedMs, c.arrivalsMs) << c.name;
    }
}

// Reader search with three readers: lines 1 to 4 are the acknowledgement and
// one line per reader; every interface search adds one line.
TEST(simFaults, EveryKthReplyLineIsLateAndTheNextQueueBehindIt)
{
    SimConfig config = hlmConfig({{1, 2000, 0x205}, {2, 2000, 0x205}, {3, 2000, 0x205}});
    config.faults.delayEvery = 3;
    config.faults.delayEveryMs = 250;
    VirtualClock clock;
    TimedHarness h(config, clock);

    h.sim.feed(frame("5200"));   // lines 1 to 4, the 3rd late
    h.sim.feed(frame("580B"));   // line 5
    clock.advance(250);
    h.sim.feed(frame("580B"));   // line 6, late
    h.sim.feed(frame("580B"));   // line 7
    clock.advance(250);
    h.sim.feed(frame("580B"));   // line 8
    clock.runUntilIdle();

    QList<qint64> arrivedMs;
    for (const Arrival& a : h.arrivals)
        arrivedMs.append(a.atMs);
    EXPECT_EQ(arrivedMs, (QList<qint64>{0, 0, 250, 250, 250, 500, 500, 500}));
    QByteArray expected;
    for (const QList<QByteArray>& lines :
         untimedReplies(config, {"5200", "580B", "580B", "580B", "580B"}))
        expected += lines.join();
    EXPECT_EQ(h.received, expected);
}

TEST(simFaults, ALineBothLostAndLateIsLost)
{
    SimConfig config = hlmConfig({{1, 2000, 0x205}, {2, 2000, 0x205}, {3, 2000, 0x205}});
    config.faults.dropEvery = 3;
    config.faults.delayEvery = 3;
    config.faults.delayEveryMs = 250;
    VirtualClock clock;
    TimedHarness h(config, clock);
    h.sim.feed(frame("5200"));
    // Lines 1, 2 and 4 at once; the 3rd never.
    EXPECT_EQ(h.arrivals.size(), 3);
    EXPECT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(h.arrivals.size(), 3);
}

} // namespace
