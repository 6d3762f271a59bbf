/*
 * Implements the export, import and append commands over one data file. readExchangeArgs turns the
 * command line into an ExchangeArgs. Export opens an ExchangeSession without a lock, runs one
 * export chosen by file type and ends with finish. Import and append go through runImport, which
 * checks the input file, loads the data file under its lock, runs the import passed in as a
 * callback and maps its ImportOutcome to an exit code.
 */
#include "cli/ExchangeCommands.h"

#include "cli/ExchangeSession.h"
#include "common/FileErrorText.h"

#include <QFileInfo>
#include <functional>

namespace {
// Equals kExitFailed (1): an input file of which no line was taken makes the command fail, but it
// is not a usage error.
constexpr int kExitNothingTaken = kExitFailed;

enum class FileType { None, Csv, Eep, Vtd };

struct ExchangeArgs {
    QString dataFile;
    QString other;
    FileType type = FileType::None;
    bool yes = false;
    QString codePage;
};

// Reads "FILE.vtd [type] OTHER [--yes]"; false with the reason on `err`.
bool readExchangeArgs(const CliCommand& command, const QCommandLineParser& args, bool typed, ExchangeArgs& parsed,
                       QTextStream& err)
{
    if (typed) {
        const bool csv = args.isSet(QStringLiteral("csv"));
        const bool eep = args.isSet(QStringLiteral("eep"));
        const bool vtd = args.isSet(QStringLiteral("vtd"));
        // Counts the flags that are set: --csv alone sums to 1 and passes, while --csv --eep sums
        // to 2 and no flag sums to 0, and both of those are refused.
        if (int(csv) + int(eep) + int(vtd) != 1) {
            err << command.name() << ": give exactly one of --csv, --eep, --vtd\n";
            return false;
        }
        parsed.type = csv ? FileType::Csv : eep ? FileType::Eep : FileType::Vtd;
    }
    // Takes the first two positional arguments without checking how many there are. Only the other
    // file is made absolute here, because ExchangeSession resolves the data file itself.
    parsed.dataFile = args.positionalArguments().at(0);
    parsed.other = QFileInfo(args.positionalArguments().at(1)).absoluteFilePath();
    parsed.yes = command.isGiven(args, QStringLiteral("yes"));
    parsed.codePage = args.value(QStringLiteral("code-page"));
    return true;
}

// Runs an import of an existing file into the data file of `parsed`.
int runImport(const CliCommand& command, const ExchangeArgs& parsed, QTextStream& out, QTextStream& err,
              const std::function<ImportOutcome(CardExchange&)>& import)
{
    const QString& name = command.name();
    if (const QString problem = inputFileProblem(parsed.other); !problem.isEmpty()) {
        err << name << ": " << parsed.other << ": " << problem << '\n';
        return kExitError;
    }
    ExchangeSession session(parsed.dataFile, parsed.codePage, parsed.yes, out, err);
    if (const int loaded = session.load(name, true); loaded != kExitOk)
        return loaded;
    const ImportOutcome outcome = import(session.exchange());
    // finish runs for every outcome, so the question texts and kept errors are always written. Its
    // code is returned only when the outcome is neither NothingTaken nor NotSaved. For example,
    // Imported gives finish(true), which is 0, and NotSaved gives 1 whatever finish returned.
    const int exitCode = session.finish(outcome == ImportOutcome::Imported);
    // NothingTaken: the report is on the output; not one line of the file
    // was taken. NotSaved: the input was good, the archive or the save of
    // the data file failed (the cause is on the error stream).
    if (outcome == ImportOutcome::NothingTaken)
        return kExitNothingTaken;
    return outcome == ImportOutcome::NotSaved ? kExitFailed : exitCode;
}
} // namespace

int ExportCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    ExchangeArgs parsed;
    if (!readExchangeArgs(*this, args, true, parsed, err))
        return kExitError;
    // Export takes no --yes, so every choose question is refused. load(..., false) takes no lock
    // because the data file is only read.
    ExchangeSession session(parsed.dataFile, parsed.codePage, false, out, err);
    if (const int loaded = session.load(name(), false); loaded != kExitOk)
        return loaded;
    CardExchange& exchange = session.exchange();
    const bool done = parsed.type == FileType::Csv   ? exchange.exportToCsv(parsed.other)
                      : parsed.type == FileType::Eep ? exchange.exportToEep(parsed.other)
                                                     : exchange.exportToVtd(parsed.other, false);
    return session.finish(done);
}

int ImportCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    ExchangeArgs parsed;
    if (!readExchangeArgs(*this, args, true, parsed, err))
        return kExitError;
    // The lambda holds parsed by reference, and runImport calls it before execute returns, so
    // parsed is still alive.
    return runImport(*this, parsed, out, err, [&parsed](CardExchange& exchange) {
        return parsed.type == FileType::Csv   ? exchange.importFromCsv(parsed.other)
               : parsed.type == FileType::Eep ? exchange.importFromEep(parsed.other)
                                              : exchange.importFromVtd(parsed.other);
    });
}

int AppendCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    ExchangeArgs parsed;
    // typed is false because append takes no type flag, so parsed.type stays None.
    if (!readExchangeArgs(*this, args, false, parsed, err))
        return kExitError;
    return runImport(*this, parsed, out, err,
                     [&parsed](CardExchange& exchange) { return exchange.appendFromTextFile(parsed.other); });
}
