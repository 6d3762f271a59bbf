#include "cli/SyncCommand.h"

#include "cli/LinkOptions.h"
#include "cli/LinkSession.h"
#include "core/SiteSync.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QHash>

namespace {

const char* paramsText(ReaderSyncResult::Params params)
{
    switch (params) {
    case ReaderSyncResult::Params::Sent:
        return "sent";
    case ReaderSyncResult::Params::Failed:
        return "failed";
    case ReaderSyncResult::Params::Waiting:
        return "waiting";
    case ReaderSyncResult::Params::None:
        break;
    }
    return "-";
}

// The device a port names, so that two spellings of one port are known as
// one: a path, or a system name ("ttyUSB0") below /dev, with its links
// resolved; the name as given when there is no such file.
QString portDevice(const QString& port)
{
    const QFileInfo info(port.contains(QLatin1Char('/')) ? port : QStringLiteral("/dev/") + port);
    const QString device = info.canonicalFilePath();
    return device.isEmpty() ? port : device;
}

// The problem with the options for a sync; empty when there is none.
QString syncProblem(const LinkOptions& options, const QStringList& ports)
{
    if (ports.isEmpty())
        return QStringLiteral("--port is needed");
    if (!options.folderGiven)
        return QStringLiteral("--folder is needed: the marks are in the readers' files");
    QHash<QString, QString> spelled; // the device of each port, with the port as given
    for (const QString& port : ports) {
        const QString device = portDevice(port);
        if (const auto first = spelled.constFind(device); first != spelled.cend())
            return *first == port ? QStringLiteral("port given twice: ") + port
                                  : QStringLiteral("port given twice: %1 is %2").arg(port, *first);
        spelled.insert(device, port);
    }
    return QString();
}

} // namespace

int SyncCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    auto read = readLinkOptions(*this, args, err);
    if (!read)
        return kExitError;
    LinkOptions& options = *read;
    const QStringList ports = args.values(QStringLiteral("port"));
    if (const QString problem = syncProblem(options, ports); !problem.isEmpty())
        return usageError(problem, err);

    // The core's own link stays on the first port; the buses get links of their own.
    options.port = ports.first();
    LinkSession session(command, options, err);
    if (!session.isReady() || !session.loadFolder(options.folder))
        return kExitError;
    SyncSetup setup;
    setup.quietMs = options.waitSeconds * 1000;
    setup.lockReaderFile = [&session](qint32 serial, QString* problem) {
        return session.lockReaderFile(serial, problem);
    };
    SiteSync sync(session.core(), ports, setup);
    int readers = 0;
    int written = 0;
    int failed = 0;
    bool confirmed = true;
    QObject::connect(&sync, &SiteSync::readerDone, [&](const ReaderSyncResult& r) {
        out << r.serial << ';' << (r.port.isEmpty() ? QStringLiteral("-") : r.port) << ';' << r.cardsWritten << ';'
            << r.cardsFailed << ';' << paramsText(r.params) << '\n';
        out.flush();
        if (!r.refusal.isEmpty())
            err << command << ": reader " << r.serial << ": " << r.refusal << '\n';
        if (!r.notSaved.isEmpty())
            err << command << ": " << r.notSaved << '\n';
        readers += r.port.isEmpty() ? 0 : 1;
        written += r.cardsWritten;
        failed += r.cardsFailed;
        confirmed = confirmed && r.confirmed();
    });
    QEventLoop loop;
    QObject::connect(&sync, &SiteSync::finished, &loop, &QEventLoop::quit);
    sync.start();
    loop.exec();
    if (options.stats)
        err << "wall_ms=" << sync.wallMs() << " write_ms=" << sync.writeMs() << '\n';
    out << "total;" << readers << ';' << written << ';' << failed << '\n';
    // Done only when the folder holds no work for a reader any more.
    if (!sync.everyReaderFinished())
        err << command << ": " << sync.summary() << '\n';
    return confirmed && sync.everyReaderFinished() ? kExitOk : kExitFailed;
}
