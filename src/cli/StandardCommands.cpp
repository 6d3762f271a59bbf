#include "cli/StandardCommands.h"

#include "cli/LinkCommands.h"
#include "cli/ReadersCommand.h"
#include "cli/VtdDumpCommand.h"
#include "cli/VtdFindCommand.h"
#include "cli/VtdInfoCommand.h"
#include "cli/VtdNewCommand.h"

void addStandardCommands(CommandDispatcher& dispatcher)
{
    dispatcher.add(std::make_unique<VtdNewCommand>());
    dispatcher.add(std::make_unique<VtdInfoCommand>());
    dispatcher.add(std::make_unique<VtdDumpCommand>());
    dispatcher.add(std::make_unique<VtdFindCommand>());
    dispatcher.add(std::make_unique<ReadersCommand>());
    dispatcher.add(std::make_unique<PortsCommand>());
    dispatcher.add(std::make_unique<ScanCommand>());
    dispatcher.add(std::make_unique<SearchCommand>());
    dispatcher.add(std::make_unique<ReadCardsCommand>());
    dispatcher.add(std::make_unique<ReadFunctionsCommand>());
    dispatcher.add(std::make_unique<GetParamsCommand>());
}
