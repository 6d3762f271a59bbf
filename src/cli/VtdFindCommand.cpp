#include "cli/VtdFindCommand.h"

#include "cli/CardFileReading.h"
#include "cli/CommandLine.h"
#include "cli/SearchArguments.h"
#include "cli/StreamLog.h"
#include "data/CardTable.h"

int VtdFindCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    QCommandLineParser parser;
    const QCommandLineOption fieldOption(QStringLiteral("field"), QStringLiteral("the field list's item"),
                                         QStringLiteral("ITEM"));
    const QCommandLineOption fromOption(QStringLiteral("from"), QStringLiteral("the ID of the current row"),
                                        QStringLiteral("ID"));
    const QCommandLineOption codePage = codePageOption();
    parser.addOptions({fieldOption, fromOption, codePage});
    if (!parseCommandLine(parser, args, command, synopsis(), 2, 2, err))
        return kExitError;
    if (!parser.isSet(fieldOption)) {
        err << command << ": --field is missing\nUsage: vek02-cli " << command << ' ' << synopsis() << '\n';
        return kExitError;
    }
    const SearchField* field = searchFieldArgument(cardSearchFields(), parser.value(fieldOption), command, err);
    if (!field)
        return kExitError;

    auto cards = makeCardTable();
    const QString path = parser.positionalArguments().at(0);
    if (!readCardFile(*cards, path, parser.value(codePage), command, err))
        return kExitError;
    cards->first();
    if (parser.isSet(fromOption)) {
        bool ok = false;
        const qint32 id = parser.value(fromOption).toInt(&ok);
        if (!ok || !cards->locate(CardField::ID, id)) {
            err << command << ": " << path << ": no card row with ID " << parser.value(fromOption) << '\n';
            return kExitError;
        }
    }

    StreamLog log(&err);
    // Without --from no row was current: the first one is searched too.
    if (findRow(*cards, *field, parser.positionalArguments().at(1), &log, !parser.isSet(fromOption))
        != SearchOutcome::Found)
        return kExitNoMatch;
    out << cards->asText(CardField::ID) << '\n';
    return kExitOk;
}
