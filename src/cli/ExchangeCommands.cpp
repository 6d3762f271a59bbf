#include "cli/ExchangeCommands.h"

#include "cli/CommandLine.h"
#include "cli/ExchangeSession.h"
#include "common/FileErrorText.h"

#include <QFileInfo>
#include <functional>

namespace {
constexpr int kExitNothingTaken = kExitFailed;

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

// Runs an import of an existing file into the data file of `parsed`.
int runImport(const CliCommand& command, const ExchangeArgs& parsed, QTextStream& out, QTextStream& err,
              const std::function<ImportOutcome(CardExchange&)>& import)
{
    const QString name = command.words().join(QLatin1Char(' '));
    if (const QString problem = inputFileProblem(parsed.other); !problem.isEmpty()) {
        err << name << ": " << parsed.other << ": " << problem << '\n';
        return kExitError;
    }
    ExchangeSession session(parsed.dataFile, parsed.codePage, parsed.yes, out, err);
    if (const int loaded = session.load(name, true); loaded != kExitOk)
        return loaded;
    const ImportOutcome outcome = import(session.exchange());
    const int exitCode = session.finish(outcome == ImportOutcome::Imported);
    // NothingTaken: the report is on the output; not one line of the file
    // was taken. NotSaved: the input was good, the archive or the save of
    // the data file failed (the cause is on the error stream).
    if (outcome == ImportOutcome::NothingTaken)
        return kExitNothingTaken;
    return outcome == ImportOutcome::NotSaved ? kExitFailed : exitCode;
}
} // namespace

int ExportCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    ExchangeArgs parsed;
    if (!parseExchangeArgs(*this, args, true, false, parsed, err))
        return kExitError;
    ExchangeSession session(parsed.dataFile, parsed.codePage, false, out, err);
    if (const int loaded = session.load(words().join(QLatin1Char(' ')), false); loaded != kExitOk)
        return loaded;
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
    return runImport(*this, parsed, out, err, [&parsed](CardExchange& exchange) {
        return parsed.type == FileType::Csv   ? exchange.importFromCsv(parsed.other)
               : parsed.type == FileType::Eep ? exchange.importFromEep(parsed.other)
                                              : exchange.importFromVtd(parsed.other);
    });
}

int AppendCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    ExchangeArgs parsed;
    if (!parseExchangeArgs(*this, args, false, true, parsed, err))
        return kExitError;
    return runImport(*this, parsed, out, err,
                     [&parsed](CardExchange& exchange) { return exchange.appendFromTextFile(parsed.other); });
}
