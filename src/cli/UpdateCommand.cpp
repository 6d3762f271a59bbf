/*
 * Runs the card update of the reader over the link. For each slot the link reports, it prints
 * ID;OK or ID;FAILED at once. It exits by whether the operation succeeded, or exits 0 when there
 * were no cards to update.
 */
#include "cli/WriteCommands.h"

#include "cli/WriteCommandSetup.h"
#include "core/LinkOperations.h"

namespace {
const QString NoCardsToUpdate = QStringLiteral("No cards to update!");
}

int UpdateCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    WriteOptions w;
    // Takes no NAME=VALUE arguments, always stores into the folder's file, and refuses to start
    // without --folder.
    ReaderCommandStart start = startWriteCommand(
        *this, args, err, 0, w, [](const LinkOptions&) { return true; },
        [](const LinkOptions& o, const WriteOptions&) {
            return o.folderGiven ? QString() : QStringLiteral("--folder is needed: the marks are in the reader's file");
        });
    if (start.exitCode)
        return *start.exitCode;
    LinkSession& session = *start.session;
    LinkOperations& link = session.link();
    // The connection is kept so that it can be dropped after the run. Without that, later slot
    // writes on the same link would still print here.
    const auto printed = QObject::connect(&link, &LinkOperations::slotWritten, [&out](int id, bool confirmed) {
        out << id << (confirmed ? ";OK" : ";FAILED") << '\n';
        out.flush();
    });
    const bool ok = session.runOperation([&] { return link.updateCards(); });
    QObject::disconnect(printed);
    out.flush();
    // A failed run whose questions included the no-cards text had nothing to do. It is reported on
    // err and exits 0, and stats are then not printed.
    if (!ok && session.questions().askedTexts().contains(NoCardsToUpdate)) {
        err << command << ": " << NoCardsToUpdate << '\n';
        return kExitOk;
    }
    if (session.options().stats)
        session.printStats(err);
    return ok ? kExitOk : kExitFailed;
}
