// vek02-cli against a vek02-sim whose reply lines come late or get lost, with
// all time-outs at 200 ms: a command prints exactly the slots of the reader
// and exits 0, or exits 1 and stores nothing. Never exit 0 with a short or
// shifted list.
#include "E2eSupport.h"

#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "support/ReaderFileBuilder.h"

#include <QFile>

namespace {

constexpr int UsedSlots = 40;

struct Case {
    QString bus;
    QString faults; // vek02-sim options
    bool paced;
    bool completes;
};

// Card 100000 + ID with function 4 + (ID mod 16) in slots 1 to 40.
SimState seededReader()
{
    SimState state;
    state.reader(74565, 2000, "206");
    for (int id = 1; id <= UsedSlots; ++id)
        state.card(id, quint8(0x40 + id % 16), quint32(100000 + id));
    state.params("00 05 06 02 00 28 98 00 00 00 12 AB 00 00 00 00 00 12 AB CD 00 00 00 00 00 00 00 12 34 56 00 00");
    return state;
}

QString functionOf(int id)
{
    return QStringLiteral("4%1").arg(id % 16, 0, 16).toUpper();
}

QStringList expectedCards(bool withFunctions)
{
    QStringList lines;
    for (int id = 1; id <= UsedSlots; ++id)
        lines << QStringLiteral("%1;%2").arg(id).arg(100000 + id) +
                     (withFunctions ? QLatin1Char(';') + functionOf(id) : QString());
    return lines;
}

QStringList expectedFunctions()
{
    QStringList lines;
    for (int id = 1; id <= UsedSlots; ++id)
        lines << QStringLiteral("%1;%2").arg(id).arg(functionOf(id));
    return lines;
}

// One late and one lost case per bus, each pacing once; the other
// combinations run in process on a virtual clock.
const Case Cases[] = {
    {"hlm", "--delay-every 9:250", false, true},
    {"hlm", "--drop-every 13", true, false},
    {"mbus", "--delay-every 3:250", true, true},
    {"mbus", "--drop-every 9", false, false},
};

std::string traceOf(const Case& c)
{
    return (c.bus + ' ' + c.faults + (c.paced ? " --reply-paced" : "")).toStdString();
}

CliResult run(const QString& command, const Case& c, const QString& device, const QStringList& more = {})
{
    QStringList args{command, "--port", device, "--bus", c.bus, "--serial", "74565", "--timeouts", "200,200,200"};
    if (c.paced)
        args << "--reply-paced";
    return runCli(args + more);
}

} // namespace

TEST(E2eLateAndLostReplies, ReadCardsWithSaveIsExactOrFailsWithTheFileUntouched)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(traceOf(c));
        START_SIM(sim, QStringList{"--bus", c.bus, "--reader", "74565"} + c.faults.split(' '), seededReader());
        QTemporaryDir folder;
        // The reader's file holds a card of its own in slot 1 before the read.
        ASSERT_TRUE(
            ReaderFileBuilder(74565).set(1, CardField::CardNoSaved, 555).write(folder.filePath("74565.vtd")));
        QFile file(folder.filePath("74565.vtd"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        file.close();

        const CliResult r = run("read-cards", c, sim.device(), {"--save", "--folder", folder.path()});
        if (c.completes) {
            ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
            // M:BUS reads four slots at a time; 40 is a multiple of four.
            EXPECT_EQ(r.lines, expectedCards(c.bus == "mbus"));
            auto table = makeCardTable();
            ASSERT_TRUE(loadTable(*table, folder.filePath("74565.vtd")).ok);
            EXPECT_EQ(toText(table->storedValue(39, table->fieldIndex(CardField::CardNoSaved))), "100040");
        } else {
            EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
            EXPECT_TRUE(r.lines.isEmpty()) << r.lines.join('\n').toStdString();
            EXPECT_TRUE(r.errors.contains("read-cards: stopped: >> Request timed out!")) << r.errors.toStdString();
            // Nothing of the read reached the file: slot 1 keeps its own card.
            auto after = makeCardTable();
            ASSERT_TRUE(loadTable(*after, folder.filePath("74565.vtd")).ok);
            const int saved = after->fieldIndex(CardField::CardNoSaved);
            EXPECT_EQ(toText(after->storedValue(0, saved)), "555");
            for (int row = 1; row < after->storedRowCount(); ++row)
                ASSERT_EQ(toText(after->storedValue(row, saved)), "") << row;
            // On the HLM:BUS not a byte changed; an M:BUS version reply grows
            // the table to the reader's 4000 slots before the cards are read.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            if (c.bus == "hlm") {
                EXPECT_EQ(file.readAll(), original);
            }
            file.close();
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"74565.vtd"}));
        }
    }
}

TEST(E2eLateAndLostReplies, ReadFunctionsIsExactOrFails)
{
    for (const Case& c : Cases) {
        if (c.bus != "hlm")
            continue; // the functions are read on the HLM:BUS only
        SCOPED_TRACE(traceOf(c));
        START_SIM(sim, QStringList{"--bus", c.bus, "--reader", "74565"} + c.faults.split(' '), seededReader());
        const CliResult r = run("read-functions", c, sim.device());
        if (c.completes) {
            ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
            EXPECT_EQ(r.lines, expectedFunctions());
        } else {
            EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
            EXPECT_TRUE(r.lines.isEmpty());
        }
    }
}

TEST(E2eLateAndLostReplies, GetParamsIsExactOrFails)
{
    // The parameter read has fewer lines than the card read: lose and delay earlier ones.
    const Case cases[] = {
        {"hlm", "--delay-every 3:250", false, true},
        {"hlm", "--drop-every 8", true, false},
        {"mbus", "--delay-every 2:250", false, true},
        {"mbus", "--drop-every 4", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(traceOf(c));
        START_SIM(sim, QStringList{"--bus", c.bus, "--reader", "74565:2000:206"} + c.faults.split(' '),
                  seededReader());
        const CliResult r = run("get-params", c, sim.device());
        if (c.completes) {
            ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
            EXPECT_TRUE(r.lines.contains("FreeProt3=0012ABCD")) << r.lines.join('\n').toStdString();
            EXPECT_TRUE(r.lines.contains("MasterCard=1193046"));
        } else {
            EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
            EXPECT_TRUE(r.lines.isEmpty());
        }
    }
}
