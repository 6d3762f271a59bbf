/*
 * Registers each command object of the command-line program with the dispatcher; the plan commands
 * are added through addPlanCommands. The update-server command gets a keychain-backed secret store
 * and a QFile opened on standard input.
 */
#include "cli/AllCommands.h"

#include "cli/ExchangeCommands.h"
#include "cli/LinkCommands.h"
#include "cli/PlanCommands.h"
#include "cli/PrintCommand.h"
#include "cli/ReadersCommand.h"
#include "cli/SyncCommand.h"
#include "cli/UpdateServerCommand.h"
#include "cli/VtdDiffCommand.h"
#include "cli/VtdDumpCommand.h"
#include "cli/VtdFindCommand.h"
#include "cli/VtdInfoCommand.h"
#include "cli/VtdNewCommand.h"
#include "update/SecretStore.h"

#include <QFile>
#include "cli/WriteCommands.h"

// Order matters: commandNames and the group listings in CommandDispatcher::run follow the order of
// addition. When two commands match the same number of words, commandFor keeps the one added
// first.
void addAllCommands(CommandDispatcher& dispatcher)
{
    dispatcher.add(std::make_unique<VtdNewCommand>());
    dispatcher.add(std::make_unique<VtdInfoCommand>());
    dispatcher.add(std::make_unique<VtdDumpCommand>());
    dispatcher.add(std::make_unique<VtdDiffCommand>());
    dispatcher.add(std::make_unique<ExportCommand>());
    dispatcher.add(std::make_unique<ImportCommand>());
    dispatcher.add(std::make_unique<AppendCommand>());
    dispatcher.add(std::make_unique<VtdFindCommand>());
    dispatcher.add(std::make_unique<ReadersCommand>());
    dispatcher.add(std::make_unique<PortsCommand>());
    dispatcher.add(std::make_unique<ScanCommand>());
    dispatcher.add(std::make_unique<SearchCommand>());
    dispatcher.add(std::make_unique<ReadCardsCommand>());
    dispatcher.add(std::make_unique<ReadFunctionsCommand>());
    dispatcher.add(std::make_unique<DiffCommand>());
    dispatcher.add(std::make_unique<GetParamsCommand>());
    dispatcher.add(std::make_unique<PrintCommand>());
    // Static, so the stdin wrapper outlives this function and the command that holds its pointer;
    // the isOpen test keeps a second call from opening it again.
    static QFile standardInput;
    if (!standardInput.isOpen())
        standardInput.open(stdin, QIODevice::ReadOnly);
    dispatcher.add(std::make_unique<UpdateServerCommand>(std::make_unique<KeychainSecretStore>(), &standardInput));
    dispatcher.add(std::make_unique<WriteCardCommand>());
    dispatcher.add(std::make_unique<DeleteCardCommand>());
    dispatcher.add(std::make_unique<UpdateCommand>());
    dispatcher.add(std::make_unique<SetParamsCommand>());
    dispatcher.add(std::make_unique<SyncCommand>());
    addPlanCommands(dispatcher);
}
