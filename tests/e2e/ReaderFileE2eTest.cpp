// Which data file a bus command of vek02-cli works on, against vek02-sim: a
// serial that two files of the folder carry is refused for every bus command,
// naming both files, and a serial that no reader answers leaves no file.
#include "E2eSupport.h"

#include "data/CardTable.h"
#include "support/ReaderFileBuilder.h"

#include <QDir>

namespace {

SimState oneReader(quint32 serial)
{
    SimState state;
    state.reader(serial, 2000, "206");
    state.card(1, 0x41, 100);
    return state;
}

QStringList onSim(const SimProcess& sim, const QStringList& args)
{
    return args + QStringList{"--port", sim.device(), "--timeouts", "40,40,40"};
}

// The folder's files with their bytes.
QMap<QString, QByteArray> folderBytes(const QTemporaryDir& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, fileBytes(folder.filePath(name)));
    return files;
}

} // namespace

TEST(E2eReaderFile, TwoFilesOfOneSerialRefuseEveryBusCommand)
{
    START_SIM(sim, QStringList{"--bus", "hlm", "--reader", "1001"}, oneReader(1001));
    QTemporaryDir folder;
    // "Export As" into the active folder: a second file of reader 1001.
    for (auto [name, card] : {std::pair{"1001.vtd", 111}, {"1001 copy.vtd", 222}})
        ASSERT_TRUE(ReaderFileBuilder(1001)
                        .set(2, CardField::CardNoSaved, card)
                        .set(2, CardField::IsCardChanged, true)
                        .write(folder.filePath(name)));
    const QMap<QString, QByteArray> before = folderBytes(folder);
    const QStringList reader{"--serial", "1001", "--folder", folder.path()};
    const QList<QStringList> commands = {
        QStringList{"update"} + reader,
        QStringList{"diff"} + reader,
        QStringList{"diff", "--mark"} + reader,
        QStringList{"write-card", "--slot", "3", "--card", "333"} + reader,
        QStringList{"delete-card", "--slot", "1"} + reader,
        QStringList{"read-cards", "--save"} + reader,
        QStringList{"set-params"} + reader + QStringList{"REX=1"},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CliResult r = runCli(onSim(sim, command));
        EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains(command.first() + ": Reader 1001 has 2 data files (1001 copy.vtd, 1001.vtd): "
                                                        "nothing goes to or from it until only one is left\n"))
            << r.errors.toStdString();
        EXPECT_TRUE(r.lines.isEmpty()) << r.lines.join('\n').toStdString();
        EXPECT_EQ(folderBytes(folder), before);
    }
    // Nothing reached the reader: it holds its one card.
    const CliResult read = runCli(onSim(sim, {"read-cards", "--serial", "1001"}));
    ASSERT_EQ(read.exitCode, 0) << read.errors.toStdString();
    EXPECT_EQ(read.lines, QStringList({"1;100"}));
}

TEST(E2eReaderFile, ASerialThatNoReaderAnswersLeavesNoFile)
{
    START_SIM(sim, QStringList{"--bus", "hlm", "--reader", "74565"}, oneReader(74565));
    QTemporaryDir folder;
    const QStringList silent{"--serial", "74566", "--folder", folder.path(), "--bus", "hlm"};
    for (const QStringList& command : {QStringList{"write-card", "--slot", "5", "--card", "7777"} + silent,
                                       QStringList{"set-params"} + silent + QStringList{"REX=1"}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CliResult r = runCli(onSim(sim, command));
        EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
        EXPECT_TRUE(folderBytes(folder).isEmpty()) << folderBytes(folder).keys().join(' ').toStdString();
    }
    // A serial beyond five hexadecimal digits would address another reader
    // on the HLM:BUS the scan found.
    const CliResult far = runCli(onSim(sim, {"write-card", "--slot", "5", "--card", "7777", "--serial", "1048576",
                                             "--folder", folder.path()}));
    EXPECT_EQ(far.exitCode, 2) << far.errors.toStdString();
    EXPECT_TRUE(far.errors.contains("write-card: --serial takes a number from 1 to 1048575 on the HLM:BUS\n"))
        << far.errors.toStdString();
    EXPECT_TRUE(folderBytes(folder).isEmpty());

    // The reader that answers gets its file, holding the card.
    const CliResult r = runCli(onSim(sim, {"write-card", "--slot", "5", "--card", "7777", "--serial", "74565",
                                           "--folder", folder.path(), "--bus", "hlm"}));
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(folderBytes(folder).keys(), QStringList({"74565.vtd"}));
    auto cards = makeCardTable();
    ASSERT_TRUE(loadTable(*cards, folder.filePath("74565.vtd")).ok);
    ASSERT_TRUE(cards->locate(CardField::ID, FieldValue(qint32(5))));
    EXPECT_EQ(cards->asText(CardField::CardNoSaved), "7777");

    // A read saved into a new file: the file holds what was read.
    QTemporaryDir other;
    const CliResult saved = runCli(onSim(sim, {"read-cards", "--save", "--yes", "--serial", "74565", "--folder",
                                               other.path(), "--bus", "hlm"}));
    ASSERT_EQ(saved.exitCode, 0) << saved.errors.toStdString();
    EXPECT_EQ(folderBytes(other).keys(), QStringList({"74565.vtd"}));
    ASSERT_TRUE(loadTable(*cards, other.filePath("74565.vtd")).ok);
    ASSERT_TRUE(cards->locate(CardField::ID, FieldValue(qint32(1))));
    EXPECT_EQ(cards->asText(CardField::CardNoSaved), "100");
}
