#include "cli/ExchangeCommands.h"

#include "cli/CommandLine.h"
#include "cli/ExchangeSession.h"

#include <QFileInfo>

namespace {
enum class FileType { None, Csv, Eep, Vtd };

struct ExchangeArgs {
    QString dataFile;
    QString other;
    FileType type = FileType::None;
    bool yes = false;
    QString codePage;
};

// Parses "FILE.vtd [type] OTHER [--yes]"; false with the reason on `err`.
bool parseExchangeArgs(const CliCommand& command, const QStringList& args, bool typed, bool withYes,
                       ExchangeArgs& parsed, QTextStream& err)
{
    const QString name = command.words().join(QLatin1Char(' '));
    QCommandLineParser parser;
    const QCommandLineOption csv(QStringLiteral("csv")), eep(QStringLiteral("eep")), vtd(QStringLiteral("vtd")),
        yes(QStringLiteral("yes"));
    const QCommandLineOption codePage = codePageOption();
    if (typed)
        parser.addOptions({csv, eep, vtd});
    if (withYes)
        parser.addOption(yes);
    parser.addOption(codePage);
    if (!parseCommandLine(parser, args, name, command.synopsis(), 2, 2, err))
        return false;
    if (typed) {
        const int chosen = int(parser.isSet(csv)) + int(parser.isSet(eep)) + int(parser.isSet(vtd));
        if (chosen != 1) {
            err << name << ": give exactly one of --csv, --eep, --vtd\n";
            return false;
        }
        parsed.type = parser.isSet(csv) ? FileType::Csv : parser.isSet(eep) ? FileType::Eep : FileType::Vtd;
    }
    parsed.dataFile = parser.positionalArguments().at(0);
    parsed.other = QFileInfo(parser.positionalArguments().at(1)).absoluteFilePath();
    parsed.yes = withYes && parser.isSet(yes);
    parsed.codePage = parser.value(codePage);
    return true;
}

bool existsOrSays(const QString& command, const QString& path, QTextStream& err)
{
    if (QFileInfo(path).isFile())
        return true;
    err << command << ": " << path << ": no such file\n";
    return false;
}
} // namespace

int ExportCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    ExchangeArgs parsed;
    if (!parseExchangeArgs(*this, args, true, false, parsed, err))
        return kExitError;
    ExchangeSession session(parsed.dataFile, parsed.codePage, false, out, err);
    if (!session.load(words().join(QLatin1Char(' '))))
        return kExitError;
    CardExchange& exchange = session.exchange();
    const bool done = parsed.type == FileType::Csv   ? exchange.exportToCsv(parsed.other)
                      : parsed.type == FileType::Eep ? exchange.exportToEep(parsed.other)
                                                     : exchange.exportToVtd(parsed.other, false);
    return session.finish(done);
}

int ImportCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    ExchangeArgs parsed;
    if (!parseExchangeArgs(*this, args, true, true, parsed, err))
        return kExitError;
    const QString command = words().join(QLatin1Char(' '));
    if (!existsOrSays(command, parsed.other, err))
        return kExitError;
    ExchangeSession session(parsed.dataFile, parsed.codePage, parsed.yes, out, err);
    if (!session.load(command))
        return kExitError;
    CardExchange& exchange = session.exchange();
    const ImportOutcome outcome = parsed.type == FileType::Csv   ? exchange.importFromCsv(parsed.other)
                                  : parsed.type == FileType::Eep ? exchange.importFromEep(parsed.other)
                                                                 : exchange.importFromVtd(parsed.other);
    return session.finish(outcome == ImportOutcome::Imported);
}

int AppendCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    ExchangeArgs parsed;
    if (!parseExchangeArgs(*this, args, false, true, parsed, err))
        return kExitError;
    const QString command = words().join(QLatin1Char(' '));
    if (!existsOrSays(command, parsed.other, err))
        return kExitError;
    ExchangeSession session(parsed.dataFile, parsed.codePage, parsed.yes, out, err);
    if (!session.load(command))
        return kExitError;
    return session.finish(session.exchange().appendFromTextFile(parsed.other) == ImportOutcome::Imported);
}
