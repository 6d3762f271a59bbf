/*
 * Loads a card file and starts at the first row, or at the row whose ID is --from. It runs the
 * card field search for the given text and prints the ID of the row the search makes current.
 */
#include "cli/VtdFindCommand.h"

#include "cli/CardFileReading.h"
#include "cli/SearchArguments.h"
#include "cli/StreamLog.h"
#include "data/CardTable.h"

int VtdFindCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    const QString fieldOption = QStringLiteral("field");
    const QString fromOption = QStringLiteral("from");
    // --field is checked before the file is read, so a usage error reads no file.
    if (!args.isSet(fieldOption))
        return usageError(QStringLiteral("--field is missing"), err);
    const SearchField* field = searchFieldArgument(cardSearchFields(), args.value(fieldOption), command, err);
    if (!field)
        return kExitError;

    auto cards = makeCardTable();
    const QString path = args.positionalArguments().at(0);
    if (!readCardFile(*cards, path, args.value(QStringLiteral("code-page")), command, err))
        return kExitError;
    // The first row is made current so that the search always has a starting row when --from is
    // not given.
    cards->first();
    if (args.isSet(fromOption)) {
        bool ok = false;
        const qint32 id = args.value(fromOption).toInt(&ok);
        // A non-numeric --from such as "abc" and an ID with no row give the same error.
        if (!ok || !cards->locate(CardField::ID, id)) {
            err << command << ": " << path << ": no card row with ID " << args.value(fromOption) << '\n';
            return kExitError;
        }
    }

    // Search messages go to err, leaving out for the found ID alone.
    StreamLog log(&err);
    // Without --from no row was current: the first one is searched too.
    if (findRow(*cards, *field, args.positionalArguments().at(1), &log, !args.isSet(fromOption))
        != SearchOutcome::Found)
        return kExitNoMatch;
    out << cards->asText(CardField::ID) << '\n';
    return kExitOk;
}
