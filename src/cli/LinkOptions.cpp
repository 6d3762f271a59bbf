/*
 * Parses the options shared by the bus commands into a LinkOptions. readOptions fills the struct
 * field by field and stops at the first bad value with a message. readLinkOptions reports that
 * message as a usage error, and readPortOptions also requires --port.
 */
#include "cli/LinkOptions.h"

#include "cli/NumberInRange.h"

#include <QDir>

namespace {
// Ten minutes for one reply, and an hour of quiet after the last reader
// answered, are far beyond any bus; the timers take them in ms.
constexpr qint64 MaxTimeOutMs = 600'000;
constexpr qint64 MaxWaitSeconds = 3600;

// The options as `command` takes them; false with `problem` set for a value
// that makes no sense.
bool readOptions(const CliCommand& command, const QCommandLineParser& parser, LinkOptions& o, QString* problem)
{
    const auto given = [&](const char* option) { return command.isGiven(parser, QLatin1String(option)); };
    const auto value = [&](const char* option) {
        // An option that is not given reads as an empty string, so o.port stays empty without
        // --port.
        return given(option) ? parser.value(QLatin1String(option)) : QString();
    };
    auto fail = [problem](const QString& text) {
        *problem = text;
        return false;
    };
    o.port = value("port");
    if (given("bus")) {
        // The value is lowercased first, so --bus HLM is accepted.
        const QString bus = value("bus").toLower();
        if (bus == QLatin1String("hlm"))
            o.bus = Bus::Hlm;
        else if (bus == QLatin1String("mbus"))
            o.bus = Bus::Mbus;
        else
            return fail(QStringLiteral("--bus takes hlm or mbus"));
    }
    if (given("serial")) {
        // A serial beyond five hexadecimal digits would address another
        // reader on the HLM:BUS.
        const qint32 max = o.bus == Bus::Hlm ? MaxHlmSerial : MaxMbusSerial;
        const auto serial = numberInRange(value("serial"), "--serial", 1, max, problem);
        if (!serial)
            return fail(*problem + (o.bus == Bus::Hlm ? QStringLiteral(" on the HLM:BUS") : QString()));
        o.serial = qint32(*serial);
    }
    o.folderGiven = given("folder");
    // A relative --folder is kept as given here, and LinkSession::loadFolder makes it absolute
    // later.
    o.folder = o.folderGiven ? value("folder") : QDir::currentPath();
    if (given("timeouts")) {
        const QStringList parts = value("timeouts").split(QLatin1Char(','));
        if (parts.size() != 3)
            return fail(QStringLiteral("--timeouts takes three numbers of ms: P,R,W"));
        int values[3] = {};
        for (int i = 0; i < 3; ++i) {
            // Each part is trimmed, so "100, 200, 300" passes, while "100,200" has two parts and
            // fails above.
            const auto ms = numberInRange(parts[i].trimmed(), "--timeouts", 1, MaxTimeOutMs, problem);
            if (!ms)
                return fail(*problem + QStringLiteral(" (ms), three of them: P,R,W"));
            values[i] = int(*ms);
        }
        o.timeOuts = {values[0], values[1], values[2]};
    }
    // This is set after the assignment above because that assignment replaces the whole struct and
    // would reset the flag.
    o.timeOuts.replyPaced = given("reply-paced");
    o.logFile = value("log");
    o.yes = given("yes");
    if (given("last-card")) {
        const auto last = numberInRange(value("last-card"), "--last-card", 1, 2000, problem);
        if (!last)
            return false;
        o.lastCard = int(*last);
    }
    o.save = given("save");
    o.mark = given("mark");
    if (given("wait")) {
        const auto wait = numberInRange(value("wait"), "--wait", 0, MaxWaitSeconds, problem);
        if (!wait)
            return false;
        o.waitSeconds = int(*wait);
    }
    o.stats = given("stats");
    return true;
}
} // namespace

std::optional<LinkOptions> readLinkOptions(const CliCommand& command, const QCommandLineParser& args,
                                           QTextStream& err)
{
    LinkOptions options;
    QString problem;
    if (readOptions(command, args, options, &problem))
        return options;
    command.usageError(problem, err);
    return std::nullopt;
}

std::optional<LinkOptions> readPortOptions(const CliCommand& command, const QCommandLineParser& args,
                                           QTextStream& err)
{
    auto options = readLinkOptions(command, args, err);
    // Checked only when the other options were valid; this message carries no usage line.
    if (options && options->port.isEmpty()) {
        err << command.name() << ": --port is needed\n";
        return std::nullopt;
    }
    return options;
}
