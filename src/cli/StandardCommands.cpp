#include "cli/StandardCommands.h"

#include "cli/ReadersCommand.h"
#include "cli/VtdDumpCommand.h"
#include "cli/VtdInfoCommand.h"
#include "cli/VtdNewCommand.h"

void addStandardCommands(CommandDispatcher& dispatcher)
{
    dispatcher.add(std::make_unique<VtdNewCommand>());
    dispatcher.add(std::make_unique<VtdInfoCommand>());
    dispatcher.add(std::make_unique<VtdDumpCommand>());
    dispatcher.add(std::make_unique<ReadersCommand>());
}
