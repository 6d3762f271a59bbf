#pragma once
// vek02-sim started for a bench run: its trace goes to a file, and the
// pseudo-terminal it serves is the first line it prints.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Starts `program` with `args`; gives the device, or an empty string with the
// reason (and what the simulator wrote to its trace) in `problem`.
inline QString startBenchSim(QProcess& sim, const QString& program, const QStringList& args,
                             const QString& tracePath, QString& problem)
{
    sim.setStandardErrorFile(tracePath);
    sim.start(program, args);
    while (sim.waitForStarted(5000) && !sim.canReadLine() && sim.waitForReadyRead(5000)) {
    }
    const QString device = QString::fromLocal8Bit(sim.readLine()).trimmed();
    if (device.startsWith(QStringLiteral("/dev/")))
        return device;
    sim.waitForFinished(5000);
    QFile trace(tracePath);
    trace.open(QIODevice::ReadOnly);
    problem = QStringLiteral("vek02-sim did not come up: ") + QString::fromLocal8Bit(trace.readAll());
    return {};
}
