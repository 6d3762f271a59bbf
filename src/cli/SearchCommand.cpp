/*
 * Loads the folder, finds the interface and searches the bus, printing each serial that answered
 * on its own line.
 */
#include "cli/LinkCommands.h"

#include "cli/LinkSession.h"

int SearchCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    const auto options = readPortOptions(*this, args, err);
    if (!options)
        return kExitError;
    LinkSession session(command, *options, err);
    if (!session.isReady() || !session.loadFolder(options->folder))
        return kExitError;
    if (!session.findInterface())
        return kExitFailed;
    const auto found = session.search(options->waitSeconds);
    // A null result means the search itself failed. An empty list means it ran but no reader
    // answered, which is also kExitFailed, but with its own message.
    if (!found)
        return kExitFailed;
    for (const QString& serial : *found)
        out << serial << '\n';
    if (found->isEmpty()) {
        err << command << ": no reader answers\n";
        return kExitFailed;
    }
    return kExitOk;
}
