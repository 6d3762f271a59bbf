// vek02-cli sync over two buses at once (an HLM:BUS and an M:BUS, 4 readers
// each, 200 marked slots per reader), reply-paced, against two vek02-sim
// --line-timing on pseudo-terminals. Printed per bus: its bus time (the sum
// of the wire times of every frame, from the simulator's trace); then the
// wall time of the writing (from the end of the first search to the end of
// the sync) against the bus time of the slowest bus (the goal is 1.2 or
// less), and the wall time of the whole run with its scans and searches.
#include "BenchSim.h"
#include "TraceBusTime.h"

#include "MarkedReaderFile.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const QString BinDir = QStringLiteral(VEK02_BIN_DIR);
constexpr int ReadersPerBus = 4;
constexpr int MarkedSlots = 200;


struct Bus {
    QString name;
    BusKind kind;
    qint32 firstSerial;
    QProcess sim;
    QString device;
    QString tracePath;
    TraceBusTime time;
};

} // namespace

int main()
{
    QTextStream out(stdout);
    QTemporaryDir dir;
    Bus buses[2];
    buses[0].name = QStringLiteral("hlm");
    buses[0].kind = BusKind::Hlm;
    buses[0].firstSerial = 10001;
    buses[1].name = QStringLiteral("mbus");
    buses[1].kind = BusKind::Mbus;
    buses[1].firstSerial = 20001;

    QStringList cliArgs{QStringLiteral("sync"), QStringLiteral("--folder"), dir.path(), QStringLiteral("--timeouts"),
                        QStringLiteral("200,200,200"), QStringLiteral("--reply-paced"), QStringLiteral("--wait"),
                        QStringLiteral("1"), QStringLiteral("--log"), dir.filePath(QStringLiteral("log.txt")),
                        QStringLiteral("--stats")};
    for (Bus& bus : buses) {
        QStringList simArgs{QStringLiteral("--bus"), bus.name, QStringLiteral("--line-timing"), QStringLiteral("-v")};
        for (int i = 0; i < ReadersPerBus; ++i) {
            const qint32 serial = bus.firstSerial + i;
            simArgs << QStringLiteral("--reader") << QString::number(serial);
            if (!writeMarkedReaderFile(dir.filePath(QString::number(serial) + QStringLiteral(".vtd")), serial, MarkedSlots)) {
                out << "cannot write the reader files\n";
                return 1;
            }
        }
        QString problem;
        bus.tracePath = dir.filePath(bus.name + QStringLiteral("-trace.txt"));
        bus.device = startBenchSim(bus.sim, BinDir + QStringLiteral("/vek02-sim"), simArgs, bus.tracePath, problem);
        if (bus.device.isEmpty()) {
            out << bus.name << ": " << problem << '\n';
            return 1;
        }
        cliArgs << QStringLiteral("--port") << bus.device;
    }

    QProcess cli;
    cli.start(BinDir + QStringLiteral("/vek02-cli"), cliArgs);
    cli.waitForFinished(1'800'000);
    for (Bus& bus : buses) {
        bus.sim.terminate();
        bus.sim.waitForFinished(5000);
    }
    const QString errors = QString::fromLocal8Bit(cli.readAllStandardError());
    const QStringList lines = QString::fromLocal8Bit(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const auto stats = QRegularExpression(QStringLiteral("wall_ms=(\\d+) write_ms=(\\d+)")).match(errors);
    const QString expectedTotal = QStringLiteral("total;%1;%2;0").arg(2 * ReadersPerBus).arg(2 * ReadersPerBus * MarkedSlots);
    if (cli.exitCode() != 0 || !stats.hasMatch() || lines.value(lines.size() - 1) != expectedTotal) {
        out << "sync failed: " << lines.join(QLatin1Char(' ')) << '\n' << errors.trimmed() << '\n';
        return 1;
    }

    out << "sync, 2 buses x " << ReadersPerBus << " readers x " << MarkedSlots
        << " marked slots, reply-paced, vek02-sim --line-timing\n";
    out << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("bus"), -6).arg(QStringLiteral("bus ms"), 9).arg(QStringLiteral("frames"), 7);
    double slowest = 0;
    for (Bus& bus : buses) {
        QFile trace(bus.tracePath);
        if (!trace.open(QIODevice::ReadOnly)) {
            out << bus.name << ": cannot read the simulator's trace\n";
            return 1;
        }
        bus.time = traceBusTime(QString::fromLatin1(trace.readAll()), bus.kind);
        slowest = std::max(slowest, bus.time.ms);
        out << QStringLiteral("%1 %2 %3\n").arg(bus.name, -6).arg(bus.time.ms, 9, 'f', 0).arg(bus.time.commands + bus.time.replies, 7);
    }
    const qint64 wallMs = stats.captured(1).toLongLong();
    const qint64 writeMs = stats.captured(2).toLongLong();
    out << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("run"), -8).arg(QStringLiteral("wall ms"), 9).arg(QStringLiteral("ratio"), 7);
    out << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("writing"), -8).arg(writeMs, 9).arg(writeMs / slowest, 7, 'f', 3);
    out << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("whole"), -8).arg(wallMs, 9).arg(wallMs / slowest, 7, 'f', 3);
    out << "ratio: wall time / bus time of the slowest bus; goal for the writing: 1.2 or less\n";
    return 0;
}
