/*
 * Registers the standard set of commands with a dispatcher, each as a new heap object handed over
 * by unique pointer.
 */
#include "cli/StandardCommands.h"

#include "cli/LinkCommands.h"
#include "cli/ReadersCommand.h"
#include "cli/VtdDumpCommand.h"
#include "cli/VtdInfoCommand.h"
#include "cli/VtdNewCommand.h"
#include "cli/WriteCommands.h"

// Adds fourteen commands, one per add call. Nothing here checks whether a command was already
// added, so calling this twice on one dispatcher repeats every add.
void addStandardCommands(CommandDispatcher& dispatcher)
{
    dispatcher.add(std::make_unique<VtdNewCommand>());
    dispatcher.add(std::make_unique<VtdInfoCommand>());
    dispatcher.add(std::make_unique<VtdDumpCommand>());
    dispatcher.add(std::make_unique<ReadersCommand>());
    dispatcher.add(std::make_unique<PortsCommand>());
    dispatcher.add(std::make_unique<ScanCommand>());
    dispatcher.add(std::make_unique<SearchCommand>());
    dispatcher.add(std::make_unique<ReadCardsCommand>());
    dispatcher.add(std::make_unique<ReadFunctionsCommand>());
    dispatcher.add(std::make_unique<GetParamsCommand>());
    dispatcher.add(std::make_unique<WriteCardCommand>());
    dispatcher.add(std::make_unique<DeleteCardCommand>());
    dispatcher.add(std::make_unique<UpdateCommand>());
    dispatcher.add(std::make_unique<SetParamsCommand>());
}
