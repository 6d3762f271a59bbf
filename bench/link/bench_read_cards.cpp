// Reads 40 and 400 used slots with vek02-cli from vek02-sim on a
// pseudo-terminal, all time-outs at 200 ms, and prints for each run the wall
// time of the read, the time the step-timer intervals alone account for, and
// their ratio (the goal is 1.1 or less). The time the process takes to start
// and open the port is printed apart.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

const QString BinDir = QStringLiteral(VEK02_BIN_DIR);

struct Run {
    bool ok = false;
    qint64 processMs = 0;
    qint64 wallMs = 0;
    qint64 timerMs = 0;
    QString problem;
};

QString stateText(int usedSlots)
{
    QString text = QStringLiteral("[reader 74565]\nslots = 2000\nversion = 205\n");
    for (int id = 1; id <= usedSlots; ++id)
        text += QStringLiteral("%1: 41 FF FF %2 FF FF\n")
                    .arg(0x100 + 8 * (id - 1), 4, 16, QLatin1Char('0'))
                    .arg(100000 + id, 6, 16, QLatin1Char('0'))
                    .toUpper();
    return text;
}

Run readCards(const QString& bus, int usedSlots)
{
    Run run;
    QTemporaryDir dir;
    QFile state(dir.filePath(QStringLiteral("state.txt")));
    if (!state.open(QIODevice::WriteOnly)) {
        run.problem = QStringLiteral("cannot write the state file");
        return run;
    }
    state.write(stateText(usedSlots).toLatin1());
    state.close();

    QProcess sim;
    sim.start(BinDir + QStringLiteral("/vek02-sim"),
              {QStringLiteral("--bus"), bus, QStringLiteral("--reader"), QStringLiteral("74565"),
               QStringLiteral("--state"), state.fileName()});
    while (sim.waitForStarted(5000) && !sim.canReadLine() && sim.waitForReadyRead(5000)) {
    }
    const QString device = QString::fromLocal8Bit(sim.readLine()).trimmed();
    if (!device.startsWith(QStringLiteral("/dev/"))) {
        run.problem = QStringLiteral("vek02-sim did not come up: ") + QString::fromLocal8Bit(sim.readAllStandardError());
        return run;
    }

    QProcess cli;
    QElapsedTimer clock;
    clock.start();
    cli.start(BinDir + QStringLiteral("/vek02-cli"),
              {QStringLiteral("read-cards"), QStringLiteral("--port"), device, QStringLiteral("--bus"), bus,
               QStringLiteral("--serial"), QStringLiteral("74565"), QStringLiteral("--timeouts"),
               QStringLiteral("200,200,200"), QStringLiteral("--log"), dir.filePath(QStringLiteral("log.txt")),
               QStringLiteral("--stats")});
    cli.waitForFinished(600'000);
    run.processMs = clock.elapsed();
    sim.terminate();
    sim.waitForFinished(5000);

    const QString errors = QString::fromLocal8Bit(cli.readAllStandardError());
    const int lines = QString::fromLocal8Bit(cli.readAllStandardOutput()).count(QLatin1Char('\n'));
    const auto stats = QRegularExpression(QStringLiteral("wall_ms=(\\d+) timer_ms=(\\d+)")).match(errors);
    if (cli.exitCode() != 0 || !stats.hasMatch() || lines < usedSlots) {
        run.problem = QStringLiteral("read-cards failed: ") + errors.trimmed();
        return run;
    }
    run.wallMs = stats.captured(1).toLongLong();
    run.timerMs = stats.captured(2).toLongLong();
    run.ok = true;
    return run;
}

} // namespace

int main()
{
    QTextStream out(stdout);
    out << "read-cards, all time-outs 200 ms, vek02-sim on a pseudo-terminal\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("bus"), -5)
               .arg(QStringLiteral("slots"), 6)
               .arg(QStringLiteral("wall ms"), 9)
               .arg(QStringLiteral("timers ms"), 10)
               .arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("process ms"), 11);
    out.flush();
    bool allOk = true;
    for (const QString& bus : {QStringLiteral("hlm"), QStringLiteral("mbus")}) {
        for (int used : {40, 400}) {
            const Run run = readCards(bus, used);
            if (!run.ok) {
                out << bus << ' ' << used << ": " << run.problem << '\n';
                allOk = false;
                continue;
            }
            const double ratio = double(run.wallMs) / double(run.timerMs);
            out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                       .arg(bus, -5)
                       .arg(used, 6)
                       .arg(run.wallMs, 9)
                       .arg(run.timerMs, 10)
                       .arg(ratio, 6, 'f', 3)
                       .arg(run.processMs, 11);
            out.flush();
        }
    }
    out << "goal: ratio <= 1.1\n";
    return allOk ? 0 : 1;
}
