/*
 * Routes a command-line argument list to one registered command. run first answers an empty list
 * and the program's help and version. It then turns a leading help word into a trailing --help and
 * rejects any other leading option. Next, commandFor picks the command whose words form the
 * longest matching prefix. A bare group word such as vtd lists or names that group's commands.
 * Otherwise the remaining arguments are parsed against the command's table entry, their count is
 * checked, and execute runs with the parser.
 */
#include "cli/CommandDispatcher.h"

#include "cli/CommandHelp.h"

#include <QRegularExpression>

namespace {
bool isOneOf(const QString& arg, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&arg](const char* name) { return arg == QLatin1String(name); });
}

// The words an unknown command line names: two when the first begins
// several commands ("vtd"), else one.
QString unknownCommandName(const QStringList& args)
{
    // run never passes an empty list here. For vtd frob the name is "vtd frob", because an entry
    // begins with "vtd "; for frob x it is just frob.
    const QString first = args.constFirst();
    for (const CommandEntry& entry : commandTable())
        if (entry.name.startsWith(first + QLatin1Char(' ')))
            return args.mid(0, 2).join(QLatin1Char(' '));
    return first;
}
} // namespace

void CommandDispatcher::add(std::unique_ptr<CliCommand> command)
{
    m_commands.push_back(std::move(command));
}

QStringList CommandDispatcher::commandNames() const
{
    QStringList names;
    for (const auto& command : m_commands)
        names << command->name();
    return names;
}

CliCommand* CommandDispatcher::commandFor(const QStringList& args, qsizetype* words) const
{
    CliCommand* best = nullptr;
    *words = 0;
    for (const auto& command : m_commands) {
        const QStringList commandWords = command->name().split(QLatin1Char(' '));
        // The test is strictly greater, so among equally long matches the first one added wins.
        // Example: args [vtd, new, f.vtd] match a command named vtd new with *words 2, which
        // leaves [f.vtd].
        if (commandWords.size() > *words && args.mid(0, commandWords.size()) == commandWords) {
            best = command.get();
            *words = commandWords.size();
        }
    }
    return best;
}

int CommandDispatcher::run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString program = QLatin1String(kCliProgramName);
    if (args.isEmpty()) {
        err << program << ": no command given\n" << programUsageLine() << '\n';
        return kExitError;
    }
    if (args.size() == 1 && isOneOf(args[0], {"--help", "-h", "help"})) {
        out << programHelpText();
        return kExitOk;
    }
    if (args.size() == 1 && isOneOf(args[0], {"--version", "-v"})) {
        out << programVersionLine() << '\n';
        return kExitOk;
    }
    // "help COMMAND" and "--help COMMAND" are "COMMAND --help".
    const QStringList commandArgs = isOneOf(args[0], {"help", "--help", "-h"})
                                        ? args.mid(1) + QStringList{QStringLiteral("--help")}
                                        : args;
    // Reached when a version flag comes with other words, e.g. -v x, or help -v, which becomes
    // [-v, --help].
    if (isOneOf(commandArgs[0], {"--version", "-v"})) {
        err << program << ": " << commandArgs[0] << " takes no arguments\n" << programUsageLine() << '\n';
        return kExitError;
    }
    if (commandArgs[0].startsWith(QLatin1Char('-'))) {
        err << program << ": unknown option '" << commandArgs[0] << "'\n" << programUsageLine() << '\n';
        return kExitError;
    }
    qsizetype words = 0;
    CliCommand* command = commandFor(commandArgs, &words);
    // "vtd" or "plan" with --help lists the commands of that group; alone it
    // names them.
    if (!command && (commandArgs.size() == 1 || isOneOf(commandArgs[1], {"--help", "-h"}))) {
        const QString group = commandArgs[0] + QLatin1Char(' ');
        QString list;
        QStringList names;
        for (const auto& member : m_commands) {
            if (!member->name().startsWith(group))
                continue;
            names << member->name().mid(group.size());
            // The "Usage: " prefix is cut so each entry reads like a line of the program help.
            list += QStringLiteral("  ") + commandUsageLine(member->entry()).remove(QRegularExpression("^Usage: ")) +
                    QStringLiteral("\n      ") + member->entry().summary + QLatin1Char('\n');
        }
        if (commandArgs.size() == 2 && !list.isEmpty()) {
            out << "Commands of " << program << ' ' << commandArgs[0] << ":\n" << list;
            return kExitOk;
        }
        if (!names.isEmpty()) {
            err << program << ": " << commandArgs[0] << " needs one of its commands: " << names.join(QStringLiteral(", "))
                << "\n" << "See '" << program << ' ' << commandArgs[0] << " --help'.\n";
            return kExitError;
        }
    }
    if (!command) {
        err << program << ": unknown command '" << unknownCommandName(commandArgs) << "'\n"
            << programUsageLine() << '\n';
        return kExitError;
    }
    const CommandEntry& entry = command->entry();
    QCommandLineParser parser;
    addCommandOptions(parser, entry);
    // QCommandLineParser skips the first element as the program name, so the entry name goes first
    // and the words commandFor matched are dropped.
    if (!parser.parse(QStringList{entry.name} + commandArgs.mid(words)))
        return commandUsageError(entry, parser.errorText(), err);
    // --help is checked before the argument count, so a command's help works without its required
    // arguments.
    if (parser.isSet(QStringLiteral("help"))) {
        out << commandHelpText(entry);
        return kExitOk;
    }
    const qsizetype arguments = parser.positionalArguments().size();
    if (arguments < entry.minArguments)
        return commandUsageError(entry, QStringLiteral("missing argument"), err);
    // kAnyArgumentCount lifts only the upper bound; the minimum always applies.
    if (entry.maxArguments != kAnyArgumentCount && arguments > entry.maxArguments)
        return commandUsageError(entry, QStringLiteral("too many arguments"), err);
    return command->execute(parser, out, err);
}
