/*
 * Reads two card files with one code page and prints a line for each difference between their
 * saved slots. It exits with a distinct status when anything differs and 0 when nothing does.
 */
#include "cli/VtdDiffCommand.h"

#include "cli/CardFileReading.h"
#include "data/CardTable.h"
#include "data/SlotDifferences.h"

int VtdDiffCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    const QStringList files = args.positionalArguments();
    const QString codePage = args.value(QStringLiteral("code-page"));
    auto first = makeCardTable();
    auto second = makeCardTable();
    // Needs the parser to have supplied two positional files. Either file failing to read stops
    // the command with an error before any comparison.
    if (!readCardFile(*first, files[0], codePage, command, err)
        || !readCardFile(*second, files[1], codePage, command, err))
        return kExitError;

    const auto differences = compareSlots(savedSlots(*first), savedSlots(*second), true);
    for (const SlotDifference& d : differences)
        out << differenceLine(d) << '\n';
    // An empty difference list means the files' saved slots agree.
    return differences.isEmpty() ? kExitOk : kExitDifferences;
}
