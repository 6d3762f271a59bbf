#pragma once
// The entries of the `plan` commands in vek02-cli's command table.
#include "cli/CommandTable.h"

QList<CommandEntry> planCommandEntries();
