#include "cli/CliCommand.h"

#include "cli/CommandTable.h"

QString CliCommand::synopsis() const
{
    const CommandEntry* entry = findCommandEntry(words().join(QLatin1Char(' ')));
    return entry ? entry->arguments : QString();
}
