#include "cli/LinkCommands.h"

#include "cli/ReaderCommandSetup.h"
#include "core/LinkOperations.h"

int DiffCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    LinkOptions options;
    if (!parseLinkCommand(args, command, synopsis(), options, err))
        return kExitError;
    if (!options.folderGiven) {
        err << command << ": --folder is needed: the reader's file is compared\n";
        return kExitError;
    }
    ReaderCommandStart start = startReaderSession(command, options, err, true, ReaderFile::MustExist);
    if (start.exitCode)
        return *start.exitCode;
    LinkSession& session = *start.session;
    LinkOperations& link = session.link();
    if (!session.runOperation([&] { return link.readAllCards(); }))
        return kExitFailed;

    // Every slot of the read must be in the table, or the comparison would
    // leave slots out; nothing is printed then.
    const auto differences = options.mark ? link.markReadDifferences() : link.readDifferences();
    if (!differences) {
        err << command << (options.mark ? ": the marks could not be saved\n"
                                        : ": the read cards do not cover every slot of the reader\n");
        return kExitFailed;
    }
    for (const SlotDifference& d : *differences)
        out << differenceLine(d) << '\n';
    out.flush();
    if (options.stats)
        session.printStats(err);
    return differences->isEmpty() ? kExitOk : kExitDifferences;
}
