#include "cli/WriteCommandSetup.h"

#include "cli/CommandLine.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/ReaderTable.h"
#include "data/FieldOperations.h"

namespace {
constexpr int MaxSlotId = 4000;

ReaderCommandStart usageError()
{
    ReaderCommandStart start;
    start.exitCode = kExitError;
    return start;
}
} // namespace

ReaderCommandStart startWriteCommand(const QString& command, const QString& synopsis, const QStringList& args,
                                     QTextStream& err, int maxAssignments, WriteOptions& write,
                                     const std::function<bool(const LinkOptions&)>& store,
                                     const std::function<QString(const LinkOptions&, const WriteOptions&)>& check)
{
    QCommandLineParser parser;
    addLinkOptions(parser);
    parser.addOption(QCommandLineOption(QStringLiteral("slot"), QString(), QStringLiteral("ID")));
    parser.addOption(QCommandLineOption(QStringLiteral("card"), QString(), QStringLiteral("NO")));
    parser.addOption(QCommandLineOption(QStringLiteral("func"), QString(), QStringLiteral("CODE")));
    parser.addOption(QCommandLineOption(QStringLiteral("person"), QString(), QStringLiteral("NAME")));
    if (!parseCommandLine(parser, args, command, synopsis, 0, maxAssignments, err))
        return usageError();
    LinkOptions options;
    QString problem;
    if (readLinkOptions(parser, options, &problem) && parser.isSet(QStringLiteral("slot"))) {
        bool ok = false;
        const int slot = parser.value(QStringLiteral("slot")).toInt(&ok);
        if (ok && slot >= 1 && slot <= MaxSlotId)
            write.slot = slot;
        else
            problem = QStringLiteral("--slot takes a slot ID from 1 to 4000");
    }
    if (!problem.isEmpty()) {
        err << command << ": " << problem << "\nUsage: vek02-cli " << command << ' ' << synopsis << '\n';
        return usageError();
    }
    write.card = parser.value(QStringLiteral("card"));
    if (parser.isSet(QStringLiteral("func")))
        write.func = parser.value(QStringLiteral("func"));
    if (parser.isSet(QStringLiteral("person")))
        write.person = parser.value(QStringLiteral("person"));
    write.assignments = parser.positionalArguments();
    if (const QString wrong = check(options, write); !wrong.isEmpty()) {
        err << command << ": " << wrong << "\nUsage: vek02-cli " << command << ' ' << synopsis << '\n';
        return usageError();
    }

    ReaderCommandStart start = startReaderSession(command, options, err, store(options));
    if (!start.exitCode) {
        // The command talks to this reader: a written slot is no longer
        // waiting for it (the window knows this from "Check VEK status").
        setFieldValue(start.session->workspace().readers(), ReaderField::Status, kStatusOnline);
    }
    return start;
}
