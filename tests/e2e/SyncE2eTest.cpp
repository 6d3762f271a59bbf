// vek02-cli sync over two simulated buses at once (an HLM:BUS and an M:BUS,
// two readers each): the lines per reader, the exit code, what lands in the
// readers' memory and which marks the data files keep.
#include "E2eSupport.h"

#include "data/CardTable.h"
#include "data/TableFile.h"
#include "support/MarkedSlots.h"
#include "support/ReaderFileBuilder.h"
#include "support/SavedSimMemory.h"

namespace {

// A bus with two empty readers of 2000 slots.
SimState twoReaders(quint32 a, quint32 b)
{
    SimState state;
    state.reader(a, 2000, "206");
    state.reader(b, 2000, "206");
    return state;
}

QStringList simArgs(const char* bus, quint32 a, quint32 b, const QStringList& extra = {})
{
    return QStringList{"--bus", bus, "--reader", QString::number(a), "--reader", QString::number(b)} + extra;
}

// Slot `id` of reader `serial` in the simulator's saved memory, in hex.
QByteArray slotBytes(const SimProcess& sim, quint32 serial, int id)
{
    return savedSimMemory(sim.statePath(), SimReader::slotAddress(id), SimReader::kSlotSize, serial);
}

// A reader file whose slots `marked` hold card 300000 + ID, marked for
// change (function 41); slot 9 holds an unmarked card; `params` sets the waiting parameters.
void writeFile(const QTemporaryDir& folder, qint32 serial, const QList<int>& marked, bool params,
               const QString& name = {})
{
    ReaderFileBuilder file(serial, 2000);
    for (int id : marked)
        file.set(id, CardField::CardNoSaved, 300000 + id)
            .set(id, CardField::FuncVEK, QStringLiteral("41"))
            .set(id, CardField::IsCardChanged, true);
    file.set(9, CardField::CardNoSaved, 999);
    if (params)
        file.set(1, CardField::IsParamChanged, true);
    ASSERT_TRUE(file.write(folder.filePath(name.isEmpty() ? QString::number(serial) + ".vtd" : name)));
}

// The marks the reader's file keeps: the marked slot IDs, and whether the
// parameters still wait.
struct Marks {
    QList<int> ids;
    bool params = false;
    bool operator==(const Marks&) const = default;
};

Marks marksOf(const QTemporaryDir& folder, qint32 serial, const QString& name = {})
{
    const QString path = folder.filePath(name.isEmpty() ? QString::number(serial) + ".vtd" : name);
    return {markedSlots(path), parametersMarked(path)};
}

std::ostream& operator<<(std::ostream& os, const Marks& m)
{
    os << "slots";
    for (int id : m.ids)
        os << ' ' << id;
    return os << (m.params ? " params" : "");
}

QStringList syncArgs(const QTemporaryDir& folder, const SimProcess& hlm, const SimProcess& mbus)
{
    return {"sync", "--folder", folder.path(), "--port", hlm.device(), "--port", mbus.device(),
            "--timeouts", "40,40,40", "--wait", "1"};
}

// The reader lines sorted (they come in the order the readers finish), the total last.
QStringList sortedLines(QStringList lines)
{
    if (lines.isEmpty())
        return lines;
    const QString total = lines.takeLast();
    lines.sort();
    return lines << total;
}

} // namespace

TEST(E2eSync, EveryReaderOnBothBusesIsBroughtUpToDate)
{
    START_SIM(hlm, simArgs("hlm", 10001, 10002), twoReaders(10001, 10002));
    START_SIM(mbus, simArgs("mbus", 20001, 20002), twoReaders(20001, 20002));
    QTemporaryDir folder;
    writeFile(folder, 10001, {1, 2, 3}, false);
    writeFile(folder, 10002, {4}, true);
    writeFile(folder, 20001, {1, 2}, false);
    writeFile(folder, 20002, {}, true);

    const CliResult r = runCli(syncArgs(folder, hlm, mbus));
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(sortedLines(r.lines),
              QStringList({"10001;" + hlm.device() + ";3;0;-", "10002;" + hlm.device() + ";1;0;sent",
                           "20001;" + mbus.device() + ";2;0;-", "20002;" + mbus.device() + ";0;0;sent",
                           "total;4;6;0"}));
    EXPECT_EQ(slotBytes(hlm, 10001, 3), "41FFFF0493E3FFFF");
    EXPECT_EQ(slotBytes(hlm, 10002, 4), "41FFFF0493E4FFFF");
    EXPECT_EQ(slotBytes(mbus, 20001, 2), "41FFFF0493E2FFFF");
    // The unmarked card of slot 9 was not written.
    EXPECT_EQ(slotBytes(hlm, 10001, 9), "FFFFFFFFFFFFFFFF");
    for (qint32 serial : {10001, 10002, 20001, 20002}) {
        SCOPED_TRACE(serial);
        EXPECT_EQ(marksOf(folder, serial), Marks{}) << r.errors.toStdString();
    }
}

TEST(E2eSync, AReaderThatRefusesWritesFailsAloneAndAFileOnNoBusIsListed)
{
    START_SIM(hlm, simArgs("hlm", 10001, 10002, {"--refuse-writes-of", "10002"}), twoReaders(10001, 10002));
    START_SIM(mbus, simArgs("mbus", 20001, 20002), twoReaders(20001, 20002));
    QTemporaryDir folder;
    writeFile(folder, 10001, {1, 2}, false);
    writeFile(folder, 10002, {4, 5}, true);
    writeFile(folder, 20001, {1}, true);
    writeFile(folder, 30003, {7}, false); // a reader on neither bus
    writeFile(folder, 30004, {}, false);  // nothing to write: no line

    const CliResult r = runCli(syncArgs(folder, hlm, mbus));
    EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
    EXPECT_EQ(sortedLines(r.lines),
              QStringList({"10001;" + hlm.device() + ";2;0;-", "10002;" + hlm.device() + ";0;2;failed",
                           "20001;" + mbus.device() + ";1;0;sent", "30003;-;0;1;-", "total;3;3;3"}));
    EXPECT_TRUE(r.errors.contains("sync: Finished with work left. Not finished: 10002 (2 slots and parameters "
                                  "waiting). Not reached: 30003 (1 slot waiting)\n"))
        << r.errors.toStdString();
    EXPECT_EQ(slotBytes(hlm, 10002, 4), "FFFFFFFFFFFFFFFF");
    // Marks go only where the reader confirmed the write.
    EXPECT_EQ(marksOf(folder, 10001), Marks{});
    EXPECT_EQ(marksOf(folder, 10002), (Marks{{4, 5}, true}));
    EXPECT_EQ(marksOf(folder, 20001), Marks{});
    EXPECT_EQ(marksOf(folder, 30003), (Marks{{7}, false}));
}

// A reader on no bus is the only work left: the sync is not done.
TEST(E2eSync, AFileWhoseReaderIsOnNoBusFailsTheSync)
{
    START_SIM(hlm, simArgs("hlm", 10001, 10002), twoReaders(10001, 10002));
    QTemporaryDir folder;
    writeFile(folder, 10001, {1}, false);
    writeFile(folder, 90008, {3}, false);
    writeFile(folder, 90008, {}, false, "90008 copy.vtd");
    writeFile(folder, 90009, {}, true); // parameters only

    const CliResult r = runCli({"sync", "--folder", folder.path(), "--port", hlm.device(), "--timeouts", "40,40,40",
                                "--wait", "1"});
    EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
    EXPECT_EQ(r.lines, QStringList({"10001;" + hlm.device() + ";1;0;-", "90008;-;0;1;-", "90009;-;0;0;waiting",
                                    "total;1;1;1"}));
    EXPECT_TRUE(r.errors.contains("sync: Finished with work left. Not reached: 90008 (1 slot waiting; 2 data files: "
                                  "90008 copy.vtd, 90008.vtd), 90009 (parameters waiting)\n"))
        << r.errors.toStdString();
    EXPECT_EQ(marksOf(folder, 90009), (Marks{{}, true}));
}

// Two files of one serial, and one serial on both buses: neither is a
// reader the sync finished, and the other readers go on.
TEST(E2eSync, TwoFilesOfOneSerialAndOneSerialOnTwoBusesAreNotFinished)
{
    START_SIM(hlm, simArgs("hlm", 10001, 10002), twoReaders(10001, 10002));
    START_SIM(mbus, simArgs("mbus", 20001, 10002), twoReaders(20001, 10002));
    QTemporaryDir folder;
    writeFile(folder, 10001, {1}, false);
    writeFile(folder, 10001, {2}, false, "10001 copy.vtd");
    writeFile(folder, 10002, {3}, false);
    writeFile(folder, 20001, {4}, false);

    const CliResult r = runCli(syncArgs(folder, hlm, mbus));
    EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
    const QStringList lines = sortedLines(r.lines);
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    // The files are refused; "10001 copy.vtd" comes first in the folder.
    // Neither file's marked slot was written.
    EXPECT_EQ(lines[0], "10001;" + hlm.device() + ";0;2;-");
    EXPECT_TRUE(r.errors.contains("reader 10001: 2 data files: 10001 copy.vtd, 10001.vtd")) << r.errors.toStdString();
    EXPECT_EQ(marksOf(folder, 10001), (Marks{{1}, false}));
    EXPECT_EQ(marksOf(folder, 10001, "10001 copy.vtd"), (Marks{{2}, false}));
    EXPECT_EQ(slotBytes(hlm, 10001, 1), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(slotBytes(hlm, 10001, 2), "FFFFFFFFFFFFFFFF");
    // 10002 is written over the bus that reported it first; the other bus's
    // 10002 is reported as not written.
    const QSet<QString> twins{lines[1].section(';', 1, 1), lines[2].section(';', 1, 1)};
    EXPECT_EQ(twins, QSet<QString>({hlm.device(), mbus.device()}));
    EXPECT_EQ(QSet<QString>({lines[1].section(';', 2), lines[2].section(';', 2)}), QSet<QString>({"1;0;-", "0;0;-"}));
    EXPECT_TRUE(r.errors.contains("reader 10002: answers on ")) << r.errors.toStdString();
    EXPECT_EQ(lines[3], "20001;" + mbus.device() + ";1;0;-");
    EXPECT_EQ(lines[4], "total;4;2;2");
    EXPECT_EQ(marksOf(folder, 20001), Marks{});
    EXPECT_TRUE(r.errors.contains("sync: Finished with work left. Not finished: 10001 (2 slots waiting; 2 data files: "
                                  "10001 copy.vtd, 10001.vtd), 10002 (answers on "))
        << r.errors.toStdString();
}
