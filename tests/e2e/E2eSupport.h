#pragma once
// Running vek02-sim on a pseudo-terminal and vek02-cli against it.
#include "SimProcess.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>


// Starts the simulator. The test skips when the machine has no pseudo-terminals
// and fails when the simulator does not come up although it has.
#define START_SIM(sim, ...)                                                                      \
    SimProcess sim(__VA_ARGS__);                                                                 \
    if (sim.device().isEmpty()) {                                                                \
        if (!pseudoTerminalsAvailable())                                                         \
            GTEST_SKIP() << "no pseudo-terminal could be opened (posix_openpt failed)";          \
        FAIL() << "vek02-sim did not come up on a pseudo-terminal: " << sim.errors().toStdString(); \
    }

struct CliResult {
    int exitCode = -1;
    QStringList lines; // standard output, one entry per line
    QString errors;
    qint64 elapsedMs = 0;
};

inline CliResult runCli(const QStringList& args, int timeoutMs = 90'000)
{
    CliResult result;
    QProcess cli;
    QElapsedTimer clock;
    clock.start();
    cli.start(buildProgram("vek02-cli"), args);
    if (!cli.waitForFinished(timeoutMs)) {
        cli.kill();
        cli.waitForFinished();
        result.errors = QStringLiteral("vek02-cli did not end in time");
    } else {
        result.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        result.errors = QString::fromLocal8Bit(cli.readAllStandardError());
    }
    result.elapsedMs = clock.elapsed();
    result.lines = QString::fromLocal8Bit(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return result;
}
