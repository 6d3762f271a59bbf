#include "cli/VtdDumpCommand.h"

#include "cli/CardFileReading.h"
#include "cli/CliFormat.h"
#include "cli/CommandLine.h"
#include "data/CardTable.h"

int VtdDumpCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    QCommandLineParser parser;
    const QCommandLineOption codePage = codePageOption();
    parser.addOption(codePage);
    if (!parseCommandLine(parser, args, command, synopsis(), 1, 1, err))
        return kExitError;

    auto cards = makeCardTable();
    if (!readCardFile(*cards, parser.positionalArguments().constFirst(), parser.value(codePage), command, err))
        return kExitError;

    using namespace CardField;
    std::vector<int> columns;
    for (const char* field : {ID, CardNoRead, CardHolder, CardNoSaved, FuncVEK, IsCardChanged})
        columns.push_back(cards->fieldIndex(field));
    const QString separator = QStringLiteral(";");
    for (int row = 0; row < cards->storedRowCount(); ++row) {
        QStringList line;
        for (int column : columns)
            line << cliValueText(cards->storedValue(row, column), separator);
        out << line.join(separator) << '\n';
    }
    return kExitOk;
}
