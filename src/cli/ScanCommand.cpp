/*
 * Finds the interface on one port and prints its model and serial number, then "M:BUS" when the
 * scan found that bus, or "HLM:BUS" for any other bus.
 */
#include "cli/LinkCommands.h"

#include "cli/LinkSession.h"
#include "core/LinkOperations.h"
#include "link/ScanAnswer.h"

int ScanCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    auto options = readPortOptions(*this, args, err);
    if (!options)
        return kExitError;
    // Any bus option is dropped, so the bus printed is the one the scan reports.
    options->bus.reset(); // this command is the scan
    LinkSession session(command, *options, err);
    if (!session.isReady())
        return kExitError;
    if (!session.findInterface())
        return kExitFailed;
    const ScanAnswer& found = session.link().foundInterface();
    out << found.model << ' ' << found.serial << ' '
        << (session.link().scanBus() == Bus::Mbus ? "M:BUS" : "HLM:BUS") << '\n';
    return kExitOk;
}
