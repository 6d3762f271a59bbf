/*
 * Helpers shared by the command classes, both driven by the command's table entry.
 */
#include "cli/CliCommand.h"

#include "cli/CommandHelp.h"

#include <algorithm>

bool CliCommand::isGiven(const QCommandLineParser& args, const QString& option) const
{
    const QList<OptionEntry>& options = entry().options;
    // The parser is asked only about options the entry declares; any other option counts as not
    // given.
    const bool takes = std::any_of(options.begin(), options.end(),
                                   [&option](const OptionEntry& o) { return o.names.contains(option); });
    return takes && args.isSet(option);
}

int CliCommand::usageError(const QString& problem, QTextStream& err) const
{
    return commandUsageError(entry(), problem, err);
}
