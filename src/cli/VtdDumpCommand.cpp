/*
 * Prints every stored row of a card file as one semicolon-joined line of six fixed fields, in row
 * order.
 */
#include "cli/VtdDumpCommand.h"

#include "cli/CardFileReading.h"
#include "cli/CliFormat.h"
#include "data/CardTable.h"

int VtdDumpCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    const auto cards = readCardFileArgument(args, command, err);
    if (!cards)
        return kExitError;

    using namespace CardField;
    // Field names are turned into column indexes once, before the row loop, and each row is then
    // read by index.
    std::vector<int> columns;
    for (const char* field : {ID, CardNoRead, CardHolder, CardNoSaved, FuncVEK, IsCardChanged})
        columns.push_back(cards->fieldIndex(field));
    const QString separator = QStringLiteral(";");
    // A file with no stored rows prints nothing and still exits 0.
    for (int row = 0; row < cards->storedRowCount(); ++row) {
        QStringList line;
        for (int column : columns)
            line << cliValueText(cards->storedValue(row, column), separator);
        out << line.join(separator) << '\n';
    }
    return kExitOk;
}
