/*
 * Loads a card data file for the printing commands and reports any failure as a single error line.
 */
#include "cli/CardFileReading.h"

#include "data/CardTable.h"
#include "data/TableFile.h"

bool readCardFile(Table& cards, const QString& path, const QString& codePage, const QString& command,
                  QTextStream& err, vtd::ReadResult* result)
{
    vtd::ReadResult read = loadTable(cards, path, codePage);
    if (!read.ok)
        err << command << ": " << path << ": " << read.error << '\n';
    if (result)
        *result = read;
    return read.ok;
}

std::unique_ptr<Table> readCardFileArgument(const QCommandLineParser& args, const QString& command,
                                            QTextStream& err, vtd::ReadResult* result)
{
    auto cards = makeCardTable();
    // constFirst needs a positional argument, so the dispatcher's count check against the entry
    // must guarantee at least one.
    if (!readCardFile(*cards, args.positionalArguments().constFirst(), args.value(QStringLiteral("code-page")),
                      command, err, result))
        return nullptr;
    return cards;
}
