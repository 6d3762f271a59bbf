// Several vek02-cli plan commands on one plan at once, as several programs
// would run them: every command that says it succeeded finds its change in
// the plan; one that could not wait long enough says so and exits with 1.
#include "CliRun.h"
#include "support/QtPrinters.h"

#include <QProcess>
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
