/*
 * Implements get-params: it reads the parameters of one reader over the bus and prints them on the
 * output as NAME=value lines.
 */
#include "cli/LinkCommands.h"

#include "cli/ReaderCommandSetup.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/ReaderTable.h"

int GetParamsCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    ReaderCommandStart start =
        startReaderCommand(*this, args, err, [](const LinkOptions& o) { return ReaderFileUse{o.folderGiven}; });
    if (start.exitCode)
        return *start.exitCode;
    LinkSession& session = *start.session;
    // runOperation waits until the operation finishes or stalls, and either kind of failure ends
    // the command with 1.
    if (!session.runOperation([&] { return session.link().getParameters(); }))
        return kExitFailed;

    // The values are read back from the workspace's reader table after the operation, not taken
    // from a reply.
    const Table& r = session.workspace().readers();
    using namespace ReaderField;
    out << "Version=" << r.asInt(Version) << '\n'
        << "ASAdr=" << r.asInt(ASAdr) << '\n'
        << "RelayT=" << r.asInt(RelayT) << '\n'
        << "REX=" << r.asInt(REX) << '\n'
        << "FuncVEK_RcvOpenDoor=" << (r.asBool(FuncVEK_RcvOpenDoor) ? 1 : 0) << '\n';
    for (const char* field : {FreeProt1, FreeProt2, FreeProt3, FreeProt4})
        out << field << '=' << r.asText(field) << '\n';
    out << "MasterCard=" << r.asText(MasterCard) << '\n'
        << "DevMode=" << r.asText(DevMode) << '\n'
        << "DevMode_MSB=" << r.asText(DevMode_MSB) << '\n'
        << "IsStandalone=" << r.asText(IsStandalone) << '\n';
    // The stats go to err so that the output holds only the parameter lines.
    if (session.options().stats)
        session.printStats(err);
    return kExitOk;
}
