/*
 * Reads a card file and prints its format version, file column count and declared row count. It
 * then prints each carrier field as Name=value.
 */
#include "cli/VtdInfoCommand.h"

#include "cli/CardFileReading.h"
#include "cli/CliFormat.h"
#include "data/CardTable.h"

int VtdInfoCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    vtd::ReadResult read;
    const auto cards = readCardFileArgument(args, command, err, &read);
    if (!cards)
        return kExitError;

    out << "Version=" << read.formatVersion << '\n'
        << "Columns=" << read.fileColumns.size() << '\n'
        << "Rows=" << read.declaredRows << '\n';
    for (const QString& field : carrierFieldNames())
        out << field << '=' << cliValueText(cards->storedValue(0, cards->fieldIndex(field))) << '\n';
    return kExitOk;
}
