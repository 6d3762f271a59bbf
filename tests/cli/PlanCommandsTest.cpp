// Several vek02-cli plan commands on one plan at once, as several programs
// would run them: every command that says it succeeded finds its change in
// the plan; one that could not wait long enough says so and exits with 1.
#include "CliRun.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

TEST(cliPlan, PlanCommandsAtOnceNeverLoseAChange)
{
    const QString program = QStringLiteral(VEK02_CLI_PROGRAM);
    QTemporaryDir folder;
    const QStringList at{"--folder", folder.path()};
    ASSERT_EQ(runCli(QStringList{"vtd", "new", folder.filePath("Front.vtd"), "--serial", "7"}).exit, kExitOk);
    const CliRun init = runCli(QStringList{"plan", "init"} + at);
    ASSERT_EQ(init.exit, kExitOk) << init.err.toStdString();

    constexpr int kCommands = 6;
    std::vector<std::unique_ptr<QProcess>> commands;
    for (int i = 0; i < kCommands; ++i) {
        commands.push_back(std::make_unique<QProcess>());
        // Grants of different cards, and a compile among them that writes the door's file.
        commands.back()->start(program, i == 3 ? QStringList{"plan", "compile"} + at
                                               : QStringList{"plan", "grant", QString::number(100 + i), "Front"} + at);
    }
    QStringList granted;
    for (int i = 0; i < kCommands; ++i) {
        QProcess& command = *commands[std::size_t(i)];
        ASSERT_TRUE(command.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(command.readAllStandardError());
        if (command.exitCode() == kExitOk) {
            if (i != 3)
                granted << QString::number(100 + i);
        } else {
            EXPECT_EQ(command.exitCode(), kExitFailed) << err.toStdString();
            EXPECT_TRUE(err.contains("being changed by another program")) << err.toStdString();
        }
    }
    QStringList inPlan;
    for (int i = 0; i < kCommands; ++i)
        if (runCli(QStringList{"plan", "show", QString::number(100 + i)} + at).exit == kExitOk)
            inPlan << QString::number(100 + i);
    EXPECT_EQ(inPlan, granted);
    // The plan's lock makes them wait for one another rather than fail.
    EXPECT_EQ(granted.size(), kCommands - 1);
}

namespace {

// The cards `plan show --person` finds, as numbers; -1 when the plan cannot be read.
int plannedCards(const QStringList& at)
{
    const CliRun show = runCli(QStringList{"plan", "show", "--person", "P"} + at);
    if (show.exit != kExitOk && show.exit != 1)
        return -1;
    return int(show.out.count('\n'));
}

} // namespace

TEST(cliPlan, AKilledImportOrCompileLeavesTheOldOrTheNewPlanAndWholeFiles)
{
    const QString program = QStringLiteral(VEK02_CLI_PROGRAM);
    QTemporaryDir folder;
    const QStringList at{"--folder", folder.path()};
    for (const char* name : {"A", "B", "C", "D"})
        ASSERT_EQ(runCli(QStringList{"vtd", "new", folder.filePath(QString::fromLatin1(name) + ".vtd")}).exit, kExitOk);
    ASSERT_EQ(runCli(QStringList{"plan", "init"} + at).exit, kExitOk);
    QByteArray table = "Card Number\tPerson\tFrom\tTo\tNote\tA\tB\tC\tD\n";
    for (int card = 1; card <= 20000; ++card)
        table += QByteArray::number(card) + "\tP" + QByteArray::number(card) + "\t\t\t\t" + (card <= 1900 ? "Y\tY\tY\tY\n" : "\t\t\t\n");
    QFile file(folder.filePath("plan.tsv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(table) == table.size());
    file.close();

    for (int delayMs : {20, 80, 200}) {
        SCOPED_TRACE(delayMs);
        const int before = plannedCards(at);
        QProcess importing;
        importing.start(program, QStringList{"plan", "import", folder.filePath("plan.tsv")} + at);
        ASSERT_TRUE(importing.waitForStarted());
        QThread::msleep(ulong(delayMs));
        importing.kill();
        importing.waitForFinished();
        const int after = plannedCards(at);
        EXPECT_TRUE(after == before || after == 20000) << before << " then " << after;

        QProcess compiling;
        compiling.start(program, QStringList{"plan", "compile"} + at);
        ASSERT_TRUE(compiling.waitForStarted());
        QThread::msleep(ulong(delayMs));
        compiling.kill();
        compiling.waitForFinished();
        for (const char* name : {"A", "B", "C", "D"}) {
            const CliRun info = runCli(QStringList{"vtd", "info", folder.filePath(QString::fromLatin1(name) + ".vtd")});
            EXPECT_EQ(info.exit, kExitOk) << name << ": " << info.err.toStdString();
        }
    }
    // A kill in the moment a lock file is made leaves it empty: it names no
    // holder, so it is taken over only once it is a minute old. The operator
    // would wait that minute; the test removes such a file.
    for (const QFileInfo& lock : QDir(folder.path()).entryInfoList({"*.lock"}, QDir::Files)) {
        if (lock.size() == 0)
            QFile::remove(lock.filePath());
    }
    // Whatever was cut off, the next runs finish the work.
    ASSERT_EQ(runCli(QStringList{"plan", "import", folder.filePath("plan.tsv")} + at).exit, kExitOk);
    const CliRun compile = runCli(QStringList{"plan", "compile"} + at);
    EXPECT_EQ(compile.exit, kExitOk) << compile.err.toStdString();
    EXPECT_EQ(plannedCards(at), 20000);
}
