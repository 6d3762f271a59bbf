#include "cli/LinkCommands.h"

#include "cli/ReaderCommandSetup.h"
#include "core/LinkOperations.h"

int DiffCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    // Without --mark the read goes into a copy of the reader's file: a read
    // stores what it learns of the reader (a file of 2000 slots grows to
    // 4000 on the M:BUS), and a dry run leaves the folder as it is.
    ReaderCommandStart start = startReaderCommand(*this, args, err, [](const LinkOptions& o) {
        if (!o.folderGiven)
            return ReaderFileUse{.refusal = QStringLiteral("--folder is needed: the reader's file is compared")};
        return ReaderFileUse{true, o.mark ? ReaderFile::MustExist : ReaderFile::CopyOfExisting};
    });
    if (start.exitCode)
        return *start.exitCode;
    LinkSession& session = *start.session;
    const LinkOptions& options = session.options();
    LinkOperations& link = session.link();
    if (!session.runOperation([&] { return link.readAllCards(); }))
        return kExitFailed;

    // Every slot of the read must be in the table, or the comparison would
    // leave slots out; nothing is printed then.
    QList<int> keptMarks;
    const auto differences = options.mark ? link.markReadDifferences(&keptMarks) : link.readDifferences();
    if (!differences) {
        err << command << (options.mark ? ": the marks could not be saved\n"
                                        : ": the read cards do not cover every slot of the reader\n");
        return kExitFailed;
    }
    for (const SlotDifference& d : *differences)
        out << differenceLine(d) << '\n';
    out.flush();
    // The summary of a marking that left marks the read could not check.
    if (!keptMarks.isEmpty())
        err << command << ": " << differenceSummary(*differences, QStringLiteral("the reader")) << "; " << keptMarksLine(keptMarks).mid(2) << '\n';
    if (options.stats)
        session.printStats(err);
    return differences->isEmpty() ? kExitOk : kExitDifferences;
}
