/*
 * Reads every card slot of one reader over the link and prints one "slot;card number" line for
 * each slot read, adding the slot's function code on the M:BUS. With --save the read cards are
 * then stored in the reader's file, and with --stats the link statistics go to the error stream.
 */
#include "cli/LinkCommands.h"

#include "cli/ReaderCommandSetup.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"

int ReadCardsCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    // The reader's file in the folder is stored to only when --save is given.
    ReaderCommandStart start =
        startReaderCommand(*this, args, err, [](const LinkOptions& o) { return ReaderFileUse{o.save}; });
    if (start.exitCode)
        return *start.exitCode;
    LinkSession& session = *start.session;
    LinkOperations& link = session.link();
    if (!session.runOperation([&] { return link.readAllCards(); }))
        return kExitFailed;

    const QStringList functions = link.readFunctionCodes();
    const bool mbus = link.bus() == Bus::Mbus;
    const Table& cards = session.workspace().cards();
    const int cardNo = cards.fieldIndex(CardField::CardNoRead);
    const int id = cards.fieldIndex(CardField::ID);
    for (int row : cardRowsUpTo(cards, link.slotsRead())) {
        const int slot = toInt(cards.storedValue(row, id));
        out << slot << ';' << toText(cards.storedValue(row, cardNo));
        // Slot IDs start at 1 but the code list starts at 0, so slot 1 takes entry 0; value()
        // gives an empty text for a slot that has no code.
        if (mbus)
            out << ';' << functions.value(slot - 1);
        out << '\n';
    }
    out.flush();

    if (session.options().save) {
        session.questions().script = {true}; // --save is the operator's OK
        if (!link.saveReadCards(false)) {
            err << command << ": the read cards could not be saved\n";
            return kExitFailed;
        }
    }
    if (session.options().stats)
        session.printStats(err);
    return kExitOk;
}
