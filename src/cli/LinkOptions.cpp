#include "cli/LinkOptions.h"

#include "cli/CommandLine.h"

#include <QDir>

namespace {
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
        bool ok = false;
        const qint32 serial = parser.value(QStringLiteral("serial")).toInt(&ok);
        if (!ok || serial <= 0 || serial > 0xFFFFFF)
            return fail(QStringLiteral("invalid serial number: ") + parser.value(QStringLiteral("serial")));
        o.serial = serial;
    }
    o.folderGiven = parser.isSet(QStringLiteral("folder"));
    o.folder = o.folderGiven ? parser.value(QStringLiteral("folder")) : QDir::currentPath();
    if (parser.isSet(QStringLiteral("timeouts"))) {
        const QStringList parts = parser.value(QStringLiteral("timeouts")).split(QLatin1Char(','));
        int values[3] = {};
        for (int i = 0; i < 3; ++i) {
            bool ok = parts.size() == 3;
            values[i] = ok ? parts[i].trimmed().toInt(&ok) : 0;
            if (!ok || values[i] <= 0)
                return fail(QStringLiteral("--timeouts takes three positive numbers of ms: P,R,W"));
        }
        o.timeOuts = {values[0], values[1], values[2]};
    }
    o.timeOuts.replyPaced = parser.isSet(QStringLiteral("reply-paced"));
    o.logFile = parser.value(QStringLiteral("log"));
    o.yes = parser.isSet(QStringLiteral("yes"));
    if (parser.isSet(QStringLiteral("last-card"))) {
        bool ok = false;
        const int last = parser.value(QStringLiteral("last-card")).toInt(&ok);
        if (!ok || last < 1 || last > 2000)
            return fail(QStringLiteral("--last-card takes a number from 1 to 2000"));
        o.lastCard = last;
    }
    o.save = parser.isSet(QStringLiteral("save"));
    o.mark = parser.isSet(QStringLiteral("mark"));
    if (parser.isSet(QStringLiteral("wait"))) {
        bool ok = false;
        o.waitSeconds = parser.value(QStringLiteral("wait")).toInt(&ok);
        if (!ok || o.waitSeconds < 0)
            return fail(QStringLiteral("--wait takes a number of seconds"));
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
