// vek02-cli diff against vek02-sim: the reader's slots against its data file,
// the marks --mark leaves for update, and a read that does not finish.
#include "E2eSupport.h"

#include "data/CardTable.h"
#include "support/MarkedSlots.h"
#include "support/ReaderFileBuilder.h"

namespace {

const QString DiffTimeOuts = QStringLiteral("40,40,40");

QStringList diffArgs(const SimProcess& sim, const char* bus, const QString& folder)
{
    return {"diff", "--port", sim.device(), "--bus", bus, "--serial", "74565", "--folder", folder,
            "--timeouts", DiffTimeOuts};
}

// Reader: 1 = 100, 2 = 200, 3 = 300, 5 = 500, all with function 41.
SimState readerSlots()
{
    SimState state;
    state.reader(74565, 2000, "206");
    for (auto [id, card] : {std::pair{1, 100}, {2, 200}, {3, 300}, {5, 500}})
        state.card(id, 0x41, quint32(card));
    return state;
}

// File: 1 = 100 (the same), 2 empty, 3 = 301, 4 = 400, 5 = 500 with function
// 42, 7 = 700 (past the reader's last used slot); 1 and 5 marked for update.
void writeDiffFile(const QString& path)
{
    ReaderFileBuilder file(74565);
    for (auto [id, card] : {std::pair{1, 100}, {3, 301}, {4, 400}, {5, 500}, {7, 700}})
        file.set(id, CardField::CardNoSaved, card).set(id, CardField::FuncVEK, QStringLiteral("41"));
    file.set(5, CardField::FuncVEK, QStringLiteral("42"));
    file.set(1, CardField::IsCardChanged, true).set(5, CardField::IsCardChanged, true);
    ASSERT_TRUE(file.write(path));
}

} // namespace

TEST(E2eDiff, DifferencesAreMarkedUpdatedAndThenGoneOnBothBuses)
{
    for (const char* bus : {"hlm", "mbus"}) {
        SCOPED_TRACE(bus);
        const bool mbus = QLatin1String(bus) == QLatin1String("mbus");
        START_SIM(sim, QStringList{"--bus", bus, "--reader", "74565"}, readerSlots());
        QTemporaryDir folder;
        const QString file = folder.filePath("74565.vtd");
        writeDiffFile(file);
        const QByteArray before = fileBytes(file);

        // The functions are read with the cards on the M:BUS only.
        QStringList expected{"2;200;;remove", "3;300;301;change", "4;;400;add", "7;;700;add"};
        if (mbus)
            expected.insert(3, "5;500;500;function");
        const CliResult dry = runCli(diffArgs(sim, bus, folder.path()));
        EXPECT_EQ(dry.exitCode, 3) << dry.errors.toStdString();
        EXPECT_EQ(dry.lines, expected);
        EXPECT_EQ(fileBytes(file), before); // a dry run changes nothing in the folder
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"74565.vtd"});

        // The HLM:BUS read cannot confirm the marks of slots 1 and 5, which
        // hold the reader's cards: their functions may differ (5's does).
        const CliResult mark = runCli(diffArgs(sim, bus, folder.path()) + QStringList{"--mark"});
        EXPECT_EQ(mark.exitCode, 3) << mark.errors.toStdString();
        EXPECT_EQ(mark.lines, expected);
        EXPECT_EQ(markedSlots(file), mbus ? QList<int>({2, 3, 4, 5, 7}) : QList<int>({1, 2, 3, 4, 5, 7}));
        EXPECT_EQ(mark.errors.contains("diff: 4 slots differ: 2 to add to the reader, 1 to remove from the reader, "
                                       "1 to change in the reader; Slots 1, 5 stay "
                                       "marked for update: the HLM:BUS read does not show their function codes"),
                  !mbus)
            << mark.errors.toStdString();

        const CliResult update = runCli({"update", "--port", sim.device(), "--bus", bus, "--serial", "74565",
                                         "--folder", folder.path(), "--timeouts", DiffTimeOuts});
        ASSERT_EQ(update.exitCode, 0) << update.errors.toStdString();
        EXPECT_EQ(update.lines.size(), mbus ? 5 : 6) << update.lines.join(' ').toStdString();
        EXPECT_TRUE(fileBytes(sim.statePath()).contains("0120: 42 FF FF 00 01 F4")); // slot 5: 500 with function 42

        const CliResult after = runCli(diffArgs(sim, bus, folder.path()));
        EXPECT_EQ(after.exitCode, 0) << after.errors.toStdString();
        EXPECT_TRUE(after.lines.isEmpty()) << after.lines.join('\n').toStdString();
        EXPECT_TRUE(markedSlots(file).isEmpty());
    }
}

TEST(E2eDiff, AReadThatDoesNotFinishPrintsNothingAndNoFileMeansUsage)
{
    START_SIM(sim, QStringList{"--bus", "mbus", "--reader", "74565", "--silent-after", "3"}, readerSlots());
    QTemporaryDir folder;
    const QString file = folder.filePath("74565.vtd");
    writeDiffFile(file);

    const CliResult stalled = runCli(diffArgs(sim, "mbus", folder.path()) + QStringList{"--mark"}, 30'000);
    EXPECT_EQ(stalled.exitCode, 1) << stalled.errors.toStdString();
    EXPECT_TRUE(stalled.errors.contains("diff: stopped: ")) << stalled.errors.toStdString();
    EXPECT_TRUE(stalled.lines.isEmpty()) << stalled.lines.join('\n').toStdString();
    EXPECT_EQ(markedSlots(file), QList<int>({1, 5})); // as the file had them

    QTemporaryDir empty;
    const CliResult noFile = runCli(diffArgs(sim, "mbus", empty.path()));
    EXPECT_EQ(noFile.exitCode, 2);
    EXPECT_TRUE(noFile.errors.contains("no data file of reader 74565")) << noFile.errors.toStdString();
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::Files).isEmpty());
}
