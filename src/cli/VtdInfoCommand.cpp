#include "cli/VtdInfoCommand.h"

#include "cli/CardFileReading.h"
#include "cli/CliFormat.h"
#include "cli/CommandLine.h"
#include "data/CardTable.h"

int VtdInfoCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    QCommandLineParser parser;
    const QCommandLineOption codePage = codePageOption();
    parser.addOption(codePage);
    if (!parseCommandLine(parser, args, command, synopsis(), 1, 1, err))
        return kExitError;

    auto cards = makeCardTable();
    vtd::ReadResult read;
    if (!readCardFile(*cards, parser.positionalArguments().constFirst(), parser.value(codePage), command, err,
                      &read))
        return kExitError;

    out << "Version=" << read.formatVersion << '\n'
        << "Columns=" << read.fileColumns.size() << '\n'
        << "Rows=" << read.declaredRows << '\n';
    for (const QString& field : carrierFieldNames())
        out << field << '=' << cliValueText(cards->storedValue(0, cards->fieldIndex(field))) << '\n';
    return kExitOk;
}
