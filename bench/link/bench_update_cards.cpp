// "Update cards" with vek02-cli against vek02-sim on a pseudo-terminal, all
// time-outs at 200 ms, with two pacings:
//  - the step timers' pacing: 40 marked slots; printed are the wall time of
//    the run, the time the step-timer intervals alone account for, and their
//    ratio;
//  - reply pacing (--reply-paced) against a simulator that delays every reply
//    by its wire time (--line-timing): 2000 marked slots; printed are the wall
//    time, the bus time (the sum of the wire times of every frame of the run,
//    from the simulator's trace) and their ratio (the goal is 1.5 or less).
#include "BenchSim.h"
#include "TraceBusTime.h"

#include "MarkedReaderFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const QString BinDir = QStringLiteral(VEK02_BIN_DIR);
const QString Serial = QStringLiteral("74565");

struct Run {
    bool ok = false;
    qint64 wallMs = 0;
    qint64 timerMs = 0;
    TraceBusTime bus;
    QString problem;
};


Run updateCards(const QString& bus, int marked, bool replyPaced)
{
    Run run;
    QTemporaryDir dir;
    if (!writeMarkedReaderFile(dir.filePath(Serial + QStringLiteral(".vtd")), Serial.toInt(), marked)) {
        run.problem = QStringLiteral("cannot write the reader's file");
        return run;
    }
    QStringList simArgs{QStringLiteral("--bus"), bus, QStringLiteral("--reader"), Serial};
    QStringList cliArgs{QStringLiteral("update"), QStringLiteral("--bus"), bus, QStringLiteral("--serial"), Serial,
                        QStringLiteral("--folder"), dir.path(), QStringLiteral("--timeouts"),
                        QStringLiteral("200,200,200"), QStringLiteral("--log"), dir.filePath(QStringLiteral("log.txt")),
                        QStringLiteral("--stats")};
    if (replyPaced) {
        simArgs << QStringLiteral("--line-timing") << QStringLiteral("-v");
        cliArgs << QStringLiteral("--reply-paced");
    }
    QProcess sim;
    const QString tracePath = dir.filePath(QStringLiteral("trace.txt"));
    const QString device = startBenchSim(sim, BinDir + QStringLiteral("/vek02-sim"), simArgs, tracePath, run.problem);
    if (device.isEmpty())
        return run;
    QProcess cli;
    cli.start(BinDir + QStringLiteral("/vek02-cli"), cliArgs << QStringLiteral("--port") << device);
    cli.waitForFinished(1'800'000);
    sim.terminate();
    sim.waitForFinished(5000);

    const QString errors = QString::fromLocal8Bit(cli.readAllStandardError());
    const int confirmed = QString::fromLocal8Bit(cli.readAllStandardOutput()).count(QStringLiteral(";OK"));
    const auto stats = QRegularExpression(QStringLiteral("wall_ms=(\\d+) timer_ms=(\\d+)")).match(errors);
    if (cli.exitCode() != 0 || !stats.hasMatch() || confirmed != marked) {
        run.problem = QStringLiteral("update failed (%1 of %2 confirmed): ").arg(confirmed).arg(marked) + errors.trimmed();
        return run;
    }
    run.wallMs = stats.captured(1).toLongLong();
    run.timerMs = stats.captured(2).toLongLong();
    if (replyPaced) {
        QFile trace(tracePath);
        if (!trace.open(QIODevice::ReadOnly)) {
            run.problem = QStringLiteral("cannot read the simulator's trace");
            return run;
        }
        run.bus = traceBusTime(QString::fromLatin1(trace.readAll()),
                               bus == QLatin1String("hlm") ? BusKind::Hlm : BusKind::Mbus);
    }
    run.ok = true;
    return run;
}

} // namespace

int main()
{
    QTextStream out(stdout);
    bool allOk = true;
    out << "update, all time-outs 200 ms, vek02-sim on a pseudo-terminal\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
               .arg(QStringLiteral("bus"), -5)
               .arg(QStringLiteral("slots"), 6)
               .arg(QStringLiteral("pacing"), -12)
               .arg(QStringLiteral("wall ms"), 9)
               .arg(QStringLiteral("base ms"), 9)
               .arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("frames"), 7);
    out.flush();
    struct Row {
        int marked;
        bool replyPaced;
    };
    for (const Row& row : {Row{40, false}, Row{2000, true}}) {
        for (const QString& bus : {QStringLiteral("hlm"), QStringLiteral("mbus")}) {
            const Run run = updateCards(bus, row.marked, row.replyPaced);
            if (!run.ok) {
                out << bus << ' ' << row.marked << ": " << run.problem << '\n';
                allOk = false;
                continue;
            }
            // The base is the step timers' time with their pacing, the bus time with reply pacing.
            const double base = row.replyPaced ? run.bus.ms : double(run.timerMs);
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                       .arg(bus, -5)
                       .arg(row.marked, 6)
                       .arg(row.replyPaced ? QStringLiteral("reply-paced") : QStringLiteral("steps"), -12)
                       .arg(run.wallMs, 9)
                       .arg(base, 9, 'f', 0)
                       .arg(run.wallMs / base, 6, 'f', 3)
                       .arg(row.replyPaced ? QString::number(run.bus.commands + run.bus.replies) : QStringLiteral("-"), 7);
            out.flush();
        }
    }
    out << "base: step timers' time (steps) or bus time (reply-paced); goal with reply pacing: ratio <= 1.5\n";
    return allOk ? 0 : 1;
}
