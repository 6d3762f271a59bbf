#include "cli/VtdDiffCommand.h"

#include "cli/CardFileReading.h"
#include "cli/CommandLine.h"
#include "data/CardTable.h"
#include "data/SlotDifferences.h"

int VtdDiffCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    QCommandLineParser parser;
    const QCommandLineOption codePage = codePageOption();
    parser.addOption(codePage);
    if (!parseCommandLine(parser, args, command, synopsis(), 2, 2, err))
        return kExitError;
    const QStringList files = parser.positionalArguments();
    auto first = makeCardTable();
    auto second = makeCardTable();
    if (!readCardFile(*first, files[0], parser.value(codePage), command, err)
        || !readCardFile(*second, files[1], parser.value(codePage), command, err))
        return kExitError;

    const auto differences = compareSlots(savedSlots(*first), savedSlots(*second), true);
    for (const SlotDifference& d : differences)
        out << differenceLine(d) << '\n';
    return differences.isEmpty() ? kExitOk : kExitDifferences;
}
