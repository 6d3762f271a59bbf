// Reads used slots with vek02-cli from vek02-sim on a pseudo-terminal, all
// time-outs at 200 ms, with two pacings:
//  - the step timers' pacing: 40 and 400 used slots of a 2000-slot reader;
//    printed are the wall time of the read, the time the step-timer intervals
//    alone account for, and their ratio (the goal is 1.1 or less);
//  - reply pacing (--reply-paced) against a simulator that delays every reply
//    by its wire time (--line-timing): all 4000 slots of a 4000-slot reader;
//    printed are the wall time of the read, the bus time (the sum of the wire
//    times of every command frame and reply line of the read, taken from the
//    simulator's trace) and their ratio (the goal is 1.5 or less).
// The time the process takes to start and open the port is printed apart.
#include "BenchSim.h"
#include "TraceBusTime.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const QString BinDir = QStringLiteral(VEK02_BIN_DIR);
const QString Serial = QStringLiteral("74565");

struct Setup {
    QString bus;
    int slotCount = 2000;   // the reader's slot count
    int usedSlots = 0;      // seeded from slot 1 on
    bool replyPaced = false;
};

struct Run {
    bool ok = false;
    qint64 processMs = 0;
    qint64 wallMs = 0;
    qint64 timerMs = 0;
    TraceBusTime bus;
    QString problem;
};

QString stateText(const Setup& setup)
{
    QString text = QStringLiteral("[reader %1]\nslots = %2\nversion = %3\n")
                       .arg(Serial)
                       .arg(setup.slotCount)
                       .arg(setup.slotCount == 4000 ? QStringLiteral("206") : QStringLiteral("205"));
    for (int id = 1; id <= setup.usedSlots; ++id) {
        const QString card = QStringLiteral("%1").arg(100000 + id, 6, 16, QLatin1Char('0')).toUpper();
        text += QStringLiteral("%1: 41 FF FF %2 %3 %4 FF FF\n")
                    .arg(QStringLiteral("%1").arg(0x100 + 8 * (id - 1), 4, 16, QLatin1Char('0')).toUpper(),
                         card.mid(0, 2), card.mid(2, 2), card.mid(4, 2));
    }
    return text;
}

Run readCards(const Setup& setup)
{
    Run run;
    QTemporaryDir dir;
    QFile state(dir.filePath(QStringLiteral("state.txt")));
    if (!state.open(QIODevice::WriteOnly)) {
        run.problem = QStringLiteral("cannot write the state file");
        return run;
    }
    state.write(stateText(setup).toLatin1());
    state.close();

    QStringList simArgs{QStringLiteral("--bus"), setup.bus, QStringLiteral("--state"), state.fileName()};
    QStringList cliArgs{QStringLiteral("read-cards"), QStringLiteral("--bus"), setup.bus, QStringLiteral("--serial"),
                        Serial, QStringLiteral("--timeouts"), QStringLiteral("200,200,200"), QStringLiteral("--log"),
                        dir.filePath(QStringLiteral("log.txt")), QStringLiteral("--stats")};
    if (setup.replyPaced) {
        // The trace goes to a file; every frame in it belongs to the read.
        simArgs << QStringLiteral("--reader") << QStringLiteral("%1:%2:206").arg(Serial).arg(setup.slotCount)
                << QStringLiteral("--line-timing") << QStringLiteral("-v");
        cliArgs << QStringLiteral("--reply-paced");
    } else {
        simArgs << QStringLiteral("--reader") << Serial;
    }

    QProcess sim;
    const QString tracePath = dir.filePath(QStringLiteral("trace.txt"));
    const QString device = startBenchSim(sim, BinDir + QStringLiteral("/vek02-sim"), simArgs, tracePath, run.problem);
    if (device.isEmpty())
        return run;

    QProcess cli;
    QElapsedTimer clock;
    clock.start();
    cli.start(BinDir + QStringLiteral("/vek02-cli"), cliArgs << QStringLiteral("--port") << device);
    cli.waitForFinished(900'000);
    run.processMs = clock.elapsed();
    sim.terminate();
    sim.waitForFinished(5000);

    const QString errors = QString::fromLocal8Bit(cli.readAllStandardError());
    const int lines = QString::fromLocal8Bit(cli.readAllStandardOutput()).count(QLatin1Char('\n'));
    const auto stats = QRegularExpression(QStringLiteral("wall_ms=(\\d+) timer_ms=(\\d+)")).match(errors);
    if (cli.exitCode() != 0 || !stats.hasMatch() || lines < setup.usedSlots) {
        run.problem = QStringLiteral("read-cards failed: ") + errors.trimmed();
        return run;
    }
    run.wallMs = stats.captured(1).toLongLong();
    run.timerMs = stats.captured(2).toLongLong();
    if (setup.replyPaced) {
        QFile trace(tracePath);
        if (!trace.open(QIODevice::ReadOnly)) {
            run.problem = QStringLiteral("cannot read the simulator's trace");
            return run;
        }
        run.bus = traceBusTime(QString::fromLatin1(trace.readAll()),
                               setup.bus == QLatin1String("hlm") ? BusKind::Hlm : BusKind::Mbus);
    }
    run.ok = true;
    return run;
}

bool stepPacedTable(QTextStream& out)
{
    out << "read-cards, all time-outs 200 ms, step-timer pacing, vek02-sim on a pseudo-terminal\n";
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
            const Run run = readCards({bus, 2000, used, false});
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
    return allOk;
}

bool replyPacedTable(QTextStream& out)
{
    out << "read-cards --reply-paced, all time-outs 200 ms, vek02-sim --line-timing on a pseudo-terminal\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("bus"), -5)
               .arg(QStringLiteral("slots"), 6)
               .arg(QStringLiteral("wall ms"), 9)
               .arg(QStringLiteral("bus ms"), 9)
               .arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("frames"), 7)
               .arg(QStringLiteral("timers ms"), 10)
               .arg(QStringLiteral("process ms"), 11);
    out.flush();
    bool allOk = true;
    for (const QString& bus : {QStringLiteral("hlm"), QStringLiteral("mbus")}) {
        const Run run = readCards({bus, 4000, 4000, true});
        if (!run.ok) {
            out << bus << " 4000: " << run.problem << '\n';
            allOk = false;
            continue;
        }
        const double ratio = double(run.wallMs) / run.bus.ms;
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(bus, -5)
                   .arg(4000, 6)
                   .arg(run.wallMs, 9)
                   .arg(run.bus.ms, 9, 'f', 0)
                   .arg(ratio, 6, 'f', 3)
                   .arg(run.bus.commands + run.bus.replies, 7)
                   .arg(run.timerMs, 10)
                   .arg(run.processMs, 11);
        out.flush();
    }
    out << "goal: reply-paced ratio <= 1.5\n";
    return allOk;
}

} // namespace

int main()
{
    QTextStream out(stdout);
    bool allOk = stepPacedTable(out);
    out << '\n';
    allOk = replyPacedTable(out) && allOk;
    return allOk ? 0 : 1;
}
