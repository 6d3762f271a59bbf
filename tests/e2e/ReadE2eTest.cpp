/*
 * Runs vek02-cli's read-cards and get-params against vek02-sim on a pseudo-terminal and checks the
 * printed lines, the reader's saved .vtd file and its archive copies. `seeded` puts cards into the
 * simulated reader and `expectedLines` predicts read-cards output from the same map, so each test
 * hands both the same map. `Block` and `DecodedBlock` pair a raw parameter block with the lines
 * get-params must print for it. The last test checks that a refusing or silent bus ends read-cards
 * with exit code 1 and a "stopped:" reason.
 */
#include "E2eSupport.h"

#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "support/ReaderFileBuilder.h"

#include <QMap>

namespace {

// Fast enough for thousands of slots, slow enough for a pseudo-terminal.
const QString FastTimeOuts = QStringLiteral("40,20,40");

// The expected output of read-cards: one line per slot up to the last used one.
QStringList expectedLines(const QMap<int, quint32>& cards, bool withFunctions)
{
    // Example: cards {1:1001, 3:1003} give "1;1001", "2;", "3;1003"; with functions they give
    // "1;1001;41", "2;;", "3;1003;41". The "41" matches the 0x41 function that `seeded` gives each
    // card.
    QStringList lines;
    // An empty map has no last key, so it yields zero lines rather than calling lastKey().
    const int last = cards.isEmpty() ? 0 : cards.lastKey();
    for (int id = 1; id <= last; ++id) {
        QString line = QString::number(id) + QLatin1Char(';');
        if (cards.contains(id))
            line += QString::number(cards[id]);
        if (withFunctions)
            line += cards.contains(id) ? QStringLiteral(";41") : QStringLiteral(";");
        lines << line;
    }
    return lines;
}

// Each card goes into its slot with function 0x41 on a reader running software "206", the same
// software the reader specs passed to START_SIM name.
SimState seeded(quint32 serial, int slotCount, const QMap<int, quint32>& cards)
{
    SimState state;
    state.reader(serial, slotCount, "206");
    for (auto it = cards.begin(); it != cards.end(); ++it)
        state.card(it.key(), 0x41, it.value());
    return state;
}

// AS address 5, relay time 6, REX 2, R contact on, free protocols 12AB, -,
// 0012ABCD, -, master card 1193046, reader mode with MSB, A line not checked.
const QString Block = "00 05 06 02 00 28 98 00 00 00 12 AB 00 00 00 00 00 12 AB CD 00 00 00 00 00 00 00 12 34 56 00 00";
const QStringList DecodedBlock = {
    "Version=518",   "ASAdr=5",       "RelayT=6",         "REX=2",         "FuncVEK_RcvOpenDoor=1",
    "FreeProt1=12AB", "FreeProt2=",   "FreeProt3=0012ABCD", "FreeProt4=",  "MasterCard=1193046",
    "DevMode=1",     "DevMode_MSB=1", "IsStandalone=1",
};

} // namespace

// Cards across the first HLM:BUS bank and both halves of a 4000-slot M:BUS
// reader, read with reply pacing so thousands of slots take seconds.
TEST(E2eReadCards, LongReadersReturnExactlyTheSeededCards)
{
    struct Case {
        QString bus;
        quint32 serial;
        int slotCount;
        QMap<int, quint32> cards;
    };
    // The HLM:BUS keys sit on both sides of 32/33 and 480/481, and the M:BUS keys on both sides of
    // 2000/2001 and at the last slot 4000.
    const Case cases[] = {
        {"hlm", 74565, 2000, {{1, 1}, {32, 123456}, {33, 16777214}, {480, 480}, {481, 481481}, {530, 530}}},
        {"mbus", 16, 4000, {{1, 11}, {2000, 2000}, {2001, 2001}, {3999, 3999}, {4000, 4000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bus.toStdString());
        const QString serial = QString::number(c.serial);
        START_SIM(sim, QStringList{"--bus", c.bus, "--reader", QStringLiteral("%1:%2:206").arg(serial).arg(c.slotCount)},
                  seeded(c.serial, c.slotCount, c.cards));
        // --reply-paced keeps thousands of slot requests within the pseudo-terminal's pace while
        // the timeouts stay short.
        const CliResult r = runCli({"read-cards", "--port", sim.device(), "--bus", c.bus, "--serial", serial,
                                    "--timeouts", FastTimeOuts, "--reply-paced"});
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        // Only the M:BUS read prints a function column, so the flag is true for "mbus" alone.
        EXPECT_EQ(r.lines, expectedLines(c.cards, c.bus == "mbus"));
    }
}

TEST(E2eReadCards, SaveStoresTheCardsInTheReadersFileAfterAnArchiveCopy)
{
    const QMap<int, quint32> cards{{1, 1001}, {3, 1003}};
    START_SIM(sim, QStringList{"--bus", "hlm", "--reader", "74565"}, seeded(74565, 2000, cards));
    QTemporaryDir folder;
    // The first run has no file to start from; the second must update it. Together they leave two
    // archive copies, which the last check counts.
    for (int run = 0; run < 2; ++run) { // a new file first, then the existing one
        const CliResult r = runCli({"read-cards", "--port", sim.device(), "--bus", "hlm", "--serial", "74565",
                                    "--timeouts", FastTimeOuts, "--save", "--folder", folder.path()});
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    }
    auto table = makeCardTable();
    ASSERT_TRUE(loadTable(*table, folder.filePath("74565.vtd")).ok);
    // The file keeps one row per slot of the 2000-slot reader, not only the used ones.
    ASSERT_EQ(table->storedRowCount(), 2000);
    const int saved = table->fieldIndex(CardField::CardNoSaved);
    EXPECT_EQ(toInt(table->storedValue(0, saved)), 1001);
    // Slot 2 was never seeded, so its stored card number stays null.
    EXPECT_TRUE(isNull(table->storedValue(1, saved)));
    EXPECT_EQ(toInt(table->storedValue(2, saved)), 1003);
    EXPECT_TRUE(isNull(table->storedValue(2, table->fieldIndex(CardField::CardNoRead))));
    EXPECT_EQ(toInt(table->storedValue(0, table->fieldIndex(CardField::VEKSerial))), 74565);
    EXPECT_EQ(QDir(folder.filePath("74565")).entryList({"74565_*.vtd"}).size(), 2);
}

TEST(E2eReadCards, SaveUpdatesTheReadersFileUnderItsOwnName)
{
    const QMap<int, quint32> cards{{1, 1001}, {3, 1003}};
    START_SIM(sim, QStringList{"--bus", "hlm", "--reader", "74565"}, seeded(74565, 2000, cards));
    QTemporaryDir folder;
    // The reader's file as another program may have named it.
    ASSERT_TRUE(ReaderFileBuilder(74565).write(folder.filePath("74565.VTD")));
    const CliResult r = runCli({"read-cards", "--port", sim.device(), "--bus", "hlm", "--serial", "74565",
                                "--timeouts", FastTimeOuts, "--save", "--folder", folder.path()});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();

    // QDir::Files leaves out the archive directory, so the list shows that only the original file
    // exists.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"74565.VTD"}); // no 74565.vtd
    auto table = makeCardTable();
    ASSERT_TRUE(loadTable(*table, folder.filePath("74565.VTD")).ok);
    const int saved = table->fieldIndex(CardField::CardNoSaved);
    EXPECT_EQ(toInt(table->storedValue(0, saved)), 1001);
    EXPECT_EQ(toInt(table->storedValue(2, saved)), 1003);
    // Its archive is its own, apart from that of a 74565.vtd.
    EXPECT_EQ(QDir(folder.filePath("74565_VTD")).entryList({"74565_VTD_*.vtd"}, QDir::Files).size(), 1);
}

TEST(E2eGetParams, TheSeededBlockComesBackDecodedOnBothBuses)
{
    // The same block seeded on either bus must decode to the same lines and the same file values.
    for (const char* bus : {"hlm", "mbus"}) {
        SCOPED_TRACE(bus);
        SimState state;
        state.reader(74565, 2000, "206");
        state.params(Block);
        START_SIM(sim, QStringList{"--bus", bus, "--reader", "74565:2000:206"}, state);
        QTemporaryDir folder;
        const CliResult r = runCli({"get-params", "--port", sim.device(), "--bus", bus, "--serial", "74565",
                                    "--timeouts", FastTimeOuts, "--folder", folder.path()});
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.lines, DecodedBlock);

        auto table = makeCardTable();
        ASSERT_TRUE(loadTable(*table, folder.filePath("74565.vtd")).ok);
        // get-params also stores the decoded values in the first row of the reader's file it
        // creates in the folder.
        EXPECT_EQ(toText(table->storedValue(0, table->fieldIndex(CardField::FreeProt3))), "0012ABCD");
        EXPECT_EQ(toInt(table->storedValue(0, table->fieldIndex(CardField::Version))), 518);
    }
}

TEST(E2eStall, ARefusingOrSilentBusEndsTheCommandWithExitOne)
{
    struct Case {
        QStringList sim;
        QString reason;
    };
    // Each case pairs a simulator fault with the log line that read-cards must report as its
    // reason for stopping.
    const Case cases[] = {
        {{"--bus", "hlm", "--refuse-selects", "4"}, "> Response to SelMemAccess Failed!"},
        {{"--bus", "mbus", "--silent-after", "1"}, ">> Request timed out!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        SimState state = seeded(74565, 2000, {{1, 1}, {2, 2}});
        START_SIM(sim, c.sim + QStringList{"--reader", "74565"}, state);
        // The bus name is the second element of the case's arguments, so each case must keep
        // "--bus" and its value first.
        const QString bus = c.sim.at(1);
        const CliResult r = runCli({"read-cards", "--port", sim.device(), "--bus", bus, "--serial", "74565",
                                    "--timeouts", "50,50,50"},
                                   30'000);
        EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains("read-cards: stopped: " + c.reason)) << r.errors.toStdString();
        // The stall must end the command within 12 seconds, well before runCli's 30'000 limit,
        // rather than hang.
        EXPECT_LT(r.elapsedMs, 12'000);
    }
}
