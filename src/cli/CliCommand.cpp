#include "cli/CliCommand.h"

#include "cli/CommandTable.h"

QString CliCommand::synopsis() const
{
    const CommandSpec* spec = findCommandSpec(words().join(QLatin1Char(' ')));
    return spec ? spec->arguments : QString();
}
