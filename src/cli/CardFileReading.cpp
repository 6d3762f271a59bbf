#include "cli/CardFileReading.h"

#include "cli/CommandLine.h"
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

std::unique_ptr<Table> readCardFileArgument(const QStringList& args, const QString& command,
                                            const QString& synopsis, QTextStream& err, vtd::ReadResult* result)
{
    QCommandLineParser parser;
    const QCommandLineOption codePage = codePageOption();
    parser.addOption(codePage);
    if (!parseCommandLine(parser, args, command, synopsis, 1, 1, err))
        return nullptr;
    auto cards = makeCardTable();
    if (!readCardFile(*cards, parser.positionalArguments().constFirst(), parser.value(codePage), command, err,
                      result))
        return nullptr;
    return cards;
}
