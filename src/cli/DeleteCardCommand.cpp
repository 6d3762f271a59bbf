/*
 * Deletes one card in a reader: startWriteCommand parses the options into `w` and opens the
 * session, then the delete runs as one session operation, and OK is printed only when that
 * operation reports success.
 */
#include "cli/WriteCommands.h"

#include "cli/WriteCommandSetup.h"
#include "core/LinkOperations.h"

namespace {
// The refusal check given to startWriteCommand: an empty text when --slot was given, otherwise the
// problem it reports.
QString needSlot(const LinkOptions&, const WriteOptions& w)
{
    return w.slot ? QString() : QStringLiteral("--slot is needed");
}
} // namespace

int DeleteCardCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    WriteOptions w;
    ReaderCommandStart start = startWriteCommand(
        *this, args, err, 0, w, [](const LinkOptions& o) { return o.folderGiven; }, needSlot);
    if (start.exitCode)
        return *start.exitCode;
    LinkSession& session = *start.session;
    if (!session.runOperation([&] { return session.link().deleteCard(*w.slot); }))
        return kExitFailed;
    out << "OK\n";
    return kExitOk;
}
