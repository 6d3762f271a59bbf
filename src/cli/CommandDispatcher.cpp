#include "cli/CommandDispatcher.h"

void CommandDispatcher::add(std::unique_ptr<CliCommand> command)
{
    m_commands.push_back(std::move(command));
}

int CommandDispatcher::run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("help"))) {
        out << usage();
        return kExitOk;
    }
    CliCommand* best = nullptr;
    qsizetype bestWords = 0;
    for (const auto& command : m_commands) {
        const QStringList words = command->words();
        if (words.size() > bestWords && args.mid(0, words.size()) == words) {
            best = command.get();
            bestWords = words.size();
        }
    }
    if (!best) {
        err << (args.isEmpty() ? QStringLiteral("No command given.\n")
                               : QStringLiteral("Unknown command: %1\n").arg(args.join(QLatin1Char(' '))))
            << usage();
        return kExitError;
    }
    return best->execute(args.mid(bestWords), out, err);
}

QString CommandDispatcher::usage() const
{
    QString text = QStringLiteral("Usage: vek02-cli COMMAND [ARGUMENTS]\nCommands:\n");
    for (const auto& command : m_commands)
        text += QStringLiteral("  %1 %2\n").arg(command->words().join(QLatin1Char(' ')), command->synopsis());
    return text;
}
