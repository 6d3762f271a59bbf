// The lost-card path end to end: a plan made from the folder's files, a card
// revoked everywhere, the plan compiled, and vek02-cli sync over two buses:
// every reader lacks the card, every other slot is as it was, and the audit
// trail holds the revoke and what compile changed in each file. plan compare
// --port tells the readers that still hold the card before the sync, and
// none after it.
#include "E2eSupport.h"

#include "data/CardTable.h"
#include "support/SavedSimMemory.h"
#include "support/ReaderFileBuilder.h"

namespace {

struct SeededSlot {
    int id;
    quint32 card;
};

// The readers' memory and their data files hold the same cards (function 40).
void seedReader(SimState& state, const QTemporaryDir& folder, quint32 serial, const QList<SeededSlot>& seeded)
{
    state.reader(serial, 2000, "206");
    ReaderFileBuilder file{qint32(serial)};
    for (const SeededSlot& s : seeded) {
        state.card(s.id, 0x40, s.card);
        file.set(s.id, CardField::CardNoSaved, qint32(s.card)).set(s.id, CardField::FuncVEK, QStringLiteral("40"));
    }
    ASSERT_TRUE(file.write(folder.filePath(QString::number(serial) + ".vtd")));
}

QByteArray memorySlot(const SimProcess& sim, quint32 serial, int id)
{
    return savedSimMemory(sim.statePath(), SimReader::slotAddress(id), SimReader::kSlotSize, serial);
}

QByteArray heldCard(quint32 card)
{
    return "40FFFF" + QByteArray::number(card, 16).rightJustified(6, '0').toUpper() + "FFFF";
}

} // namespace

TEST(E2ePlan, ALostCardRevokedEverywhereLeavesEveryReaderAndNothingElseChanges)
{
    constexpr quint32 kLost = 555;
    QTemporaryDir folder;
    const QMap<quint32, QList<SeededSlot>> readers{
        {10001, {{1, kLost}, {2, 100}}}, {10002, {{5, kLost}, {6, 101}}},
        {20001, {{1, 102}, {3, kLost}}}, {20002, {{1, 103}}}, {20003, {}}};
    SimState hlmState, mbusState;
    for (auto r = readers.cbegin(); r != readers.cend(); ++r)
        seedReader(r.key() < 20000 ? hlmState : mbusState, folder, r.key(), r.value());
    START_SIM(hlm, QStringList{"--bus", "hlm", "--reader", "10001", "--reader", "10002"}, hlmState);
    START_SIM(mbus, QStringList{"--bus", "mbus", "--reader", "20001", "--reader", "20002", "--reader", "20003"}, mbusState);
    const QStringList at{"--folder", folder.path()};

    const CliResult init = runCli(QStringList{"plan", "init", "--from-files"} + at);
    ASSERT_EQ(init.exitCode, 0) << init.errors.toStdString();
    EXPECT_EQ(init.lines, (QStringList{"doors;5", "cards;5"}));
    const CliResult revoke = runCli(QStringList{"plan", "revoke", "0/555"} + at);
    ASSERT_EQ(revoke.exitCode, 0) << revoke.errors.toStdString();
    const CliResult compile = runCli(QStringList{"plan", "compile"} + at);
    ASSERT_EQ(compile.exitCode, 0) << compile.errors.toStdString();
    EXPECT_EQ(compile.lines, (QStringList{"10001;0;1;0;0;", "10002;0;1;0;0;", "20001;0;1;0;0;", "20002;0;0;0;0;",
                                       "20003;0;0;0;0;"}));

    // The files follow the plan now; the readers still hold the card, which
    // the HLM:BUS read shows without its function code.
    const QStringList buses{"--port", hlm.device(), "--port", mbus.device(), "--timeouts", "40,40,40", "--wait", "1"};
    const CliResult before = runCli(QStringList{"plan", "compare"} + buses + at);
    EXPECT_EQ(before.exitCode, 3) << before.errors.toStdString();
    EXPECT_EQ(before.lines, (QStringList{"10001;555;?;-;reader remove", "10002;555;?;-;reader remove",
                                         "20001;555;40;-;reader remove"}));

    const CliResult sync = runCli(QStringList{"sync"} + buses + at);
    EXPECT_EQ(sync.exitCode, 0) << sync.errors.toStdString();
    EXPECT_EQ(sync.lines.value(sync.lines.size() - 1), "total;3;3;0") << sync.lines.join('\n').toStdString();
    const CliResult after = runCli(QStringList{"plan", "compare"} + buses + at);
    EXPECT_EQ(after.exitCode, 0) << after.errors.toStdString();
    EXPECT_EQ(after.lines, QStringList());
    // A card compiled but not synced is one the reader lacks, also in a
    // reader that holds none; doors whose reader is on no port given cannot be compared.
    ASSERT_EQ(runCli(QStringList{"plan", "grant", "999", "20003"} + at).exitCode, 0);
    ASSERT_EQ(runCli(QStringList{"plan", "compile"} + at).exitCode, 0);
    const CliResult oneBus = runCli(QStringList{"plan", "compare", "--port", mbus.device(), "--timeouts", "40,40,40",
                                                "--wait", "1"} + at);
    EXPECT_EQ(oneBus.exitCode, 1) << oneBus.errors.toStdString();
    EXPECT_EQ(oneBus.lines, (QStringList{"10001;-;-;-;reader not found", "10002;-;-;-;reader not found",
                                         "20003;999;-;40;reader add"}));

    for (auto r = readers.cbegin(); r != readers.cend(); ++r) {
        const SimProcess& sim = r.key() < 20000 ? hlm : mbus;
        for (int id = 1; id <= 8; ++id) {
            SCOPED_TRACE(QStringLiteral("reader %1 slot %2").arg(r.key()).arg(id).toStdString());
            QByteArray expected = "FFFFFFFFFFFFFFFF";
            for (const SeededSlot& s : r.value())
                if (s.id == id) // a deleted card leaves the slot's function byte
                    expected = s.card == kLost ? QByteArray("40FFFFFFFFFFFFFF") : heldCard(s.card);
            EXPECT_EQ(memorySlot(sim, r.key(), id), expected);
        }
    }

    const CliResult history = runCli(QStringList{"plan", "history", "555"} + at);
    ASSERT_EQ(history.exitCode, 0) << history.errors.toStdString();
    QStringList actions;
    for (const QString& line : history.lines)
        actions << line.section(';', 2, 2) + ' ' + line.section(';', 4, 4);
    actions.sort();
    EXPECT_EQ(actions, (QStringList{"compile 10001 (10001.vtd)", "compile 10002 (10002.vtd)",
                                    "compile 20001 (20001.vtd)", "init ", "revoke 10001", "revoke 10002",
                                    "revoke 20001"}));
}
