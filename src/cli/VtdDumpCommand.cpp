#include "cli/VtdDumpCommand.h"

#include "cli/CardFileReading.h"
#include "cli/CliFormat.h"
#include "data/CardTable.h"

int VtdDumpCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    const auto cards = readCardFileArgument(args, command, synopsis(), err);
    if (!cards)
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
