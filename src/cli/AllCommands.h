#pragma once
#include "cli/CommandDispatcher.h"

// Registers every command of vek02-cli.
void addAllCommands(CommandDispatcher& dispatcher);
