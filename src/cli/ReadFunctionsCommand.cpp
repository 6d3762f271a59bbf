/*
 * Reads the function of every card slot of one reader on the HLM:BUS and prints one
 * "slot;function" line for each slot read, in card table order.
 */
#include "cli/LinkCommands.h"

#include "cli/ReaderCommandSetup.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"

int ReadFunctionsCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    // The results go into the reader's file only when --folder was given.
    ReaderCommandStart start =
        startReaderCommand(*this, args, err, [](const LinkOptions& o) { return ReaderFileUse{o.folderGiven}; });
    if (start.exitCode)
        return *start.exitCode;
    LinkSession& session = *start.session;
    LinkOperations& link = session.link();
    // The bus is known only after the session start has scanned it, so this check comes after the
    // interface was found and the port opened.
    if (link.bus() != Bus::Hlm) {
        err << command << ": the functions are read on the HLM:BUS only\n";
        return kExitError;
    }
    if (!session.runOperation([&] { return link.readAllFunctions(); }))
        return kExitFailed;

    const Table& cards = session.workspace().cards();
    const int func = cards.fieldIndex(CardField::FuncVEK);
    const int id = cards.fieldIndex(CardField::ID);
    for (int row : cardRowsUpTo(cards, link.slotsRead()))
        out << toInt(cards.storedValue(row, id)) << ';' << toText(cards.storedValue(row, func)) << '\n';
    if (session.options().stats)
        session.printStats(err);
    return kExitOk;
}
