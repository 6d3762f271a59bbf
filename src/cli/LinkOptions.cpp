#include "cli/LinkOptions.h"

#include "cli/CommandLine.h"

#include <QDir>

namespace {
// Ten minutes for one reply, and an hour of quiet after the last reader
// answered, are far beyond any bus; the timers take them in ms.
constexpr qint64 MaxTimeOutMs = 600'000;
constexpr qint64 MaxWaitSeconds = 3600;

QCommandLineOption valueOption(const char* name, const char* valueName)
{
    return QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName));
}
QCommandLineOption flagOption(const char* name)
{
    return QCommandLineOption(QString::fromLatin1(name));
}
} // namespace

void addLinkOptions(QCommandLineParser& parser)
{
    parser.addOption(valueOption("port", "NAME"));
    parser.addOption(valueOption("bus", "BUS"));
    parser.addOption(valueOption("serial", "N"));
    parser.addOption(valueOption("folder", "DIR"));
    parser.addOption(valueOption("timeouts", "P,R,W"));
    parser.addOption(flagOption("reply-paced"));
    parser.addOption(valueOption("log", "FILE"));
    parser.addOption(flagOption("yes"));
    parser.addOption(valueOption("last-card", "N"));
    parser.addOption(flagOption("save"));
    parser.addOption(flagOption("mark"));
    parser.addOption(valueOption("wait", "S"));
    parser.addOption(flagOption("stats"));
}

bool readLinkOptions(const QCommandLineParser& parser, LinkOptions& o, QString* problem)
{
    auto fail = [problem](const QString& text) {
        *problem = text;
        return false;
    };
    o.port = parser.value(QStringLiteral("port"));
    if (parser.isSet(QStringLiteral("bus"))) {
        const QString bus = parser.value(QStringLiteral("bus")).toLower();
        if (bus == QLatin1String("hlm"))
            o.bus = Bus::Hlm;
        else if (bus == QLatin1String("mbus"))
            o.bus = Bus::Mbus;
        else
            return fail(QStringLiteral("--bus takes hlm or mbus"));
    }
    if (parser.isSet(QStringLiteral("serial"))) {
        // A serial beyond five hexadecimal digits would address another
        // reader on the HLM:BUS.
        const qint32 max = o.bus == Bus::Hlm ? MaxHlmSerial : MaxMbusSerial;
        const auto serial = numberInRange(parser.value(QStringLiteral("serial")), "--serial", 1, max, problem);
        if (!serial)
            return fail(*problem + (o.bus == Bus::Hlm ? QStringLiteral(" on the HLM:BUS") : QString()));
        o.serial = qint32(*serial);
    }
    o.folderGiven = parser.isSet(QStringLiteral("folder"));
    o.folder = o.folderGiven ? parser.value(QStringLiteral("folder")) : QDir::currentPath();
    if (parser.isSet(QStringLiteral("timeouts"))) {
        const QStringList parts = parser.value(QStringLiteral("timeouts")).split(QLatin1Char(','));
        if (parts.size() != 3)
            return fail(QStringLiteral("--timeouts takes three numbers of ms: P,R,W"));
        int values[3] = {};
        for (int i = 0; i < 3; ++i) {
            const auto ms = numberInRange(parts[i].trimmed(), "--timeouts", 1, MaxTimeOutMs, problem);
            if (!ms)
                return fail(*problem + QStringLiteral(" (ms), three of them: P,R,W"));
            values[i] = int(*ms);
        }
        o.timeOuts = {values[0], values[1], values[2]};
    }
    o.timeOuts.replyPaced = parser.isSet(QStringLiteral("reply-paced"));
    o.logFile = parser.value(QStringLiteral("log"));
    o.yes = parser.isSet(QStringLiteral("yes"));
    if (parser.isSet(QStringLiteral("last-card"))) {
        const auto last = numberInRange(parser.value(QStringLiteral("last-card")), "--last-card", 1, 2000, problem);
        if (!last)
            return false;
        o.lastCard = int(*last);
    }
    o.save = parser.isSet(QStringLiteral("save"));
    o.mark = parser.isSet(QStringLiteral("mark"));
    if (parser.isSet(QStringLiteral("wait"))) {
        const auto wait = numberInRange(parser.value(QStringLiteral("wait")), "--wait", 0, MaxWaitSeconds, problem);
        if (!wait)
            return false;
        o.waitSeconds = int(*wait);
    }
    o.stats = parser.isSet(QStringLiteral("stats"));
    return true;
}

bool parseLinkCommand(const QStringList& args, const QString& command, const QString& synopsis,
                      LinkOptions& options, QTextStream& err)
{
    QCommandLineParser parser;
    addLinkOptions(parser);
    if (!parseCommandLine(parser, args, command, synopsis, 0, 0, err))
        return false;
    QString problem;
    if (!readLinkOptions(parser, options, &problem)) {
        err << command << ": " << problem << "\nUsage: vek02-cli " << command << ' ' << synopsis << '\n';
        return false;
    }
    return true;
}

bool parsePortCommand(const QStringList& args, const QString& command, const QString& synopsis,
                      LinkOptions& options, QTextStream& err)
{
    if (!parseLinkCommand(args, command, synopsis, options, err))
        return false;
    if (options.port.isEmpty()) {
        err << command << ": --port is needed\n";
        return false;
    }
    return true;
}

QString linkOptionsSynopsis()
{
    return QStringLiteral("[--port NAME|PATH] [--bus hlm|mbus] [--timeouts P,R,W] [--reply-paced] [--log FILE] "
                          "[--yes]");
}
