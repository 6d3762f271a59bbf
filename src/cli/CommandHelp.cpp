/*
 * Builds the help, usage and exit-status texts of the command-line program from the command table
 * and kExitCodes. Option and exit-status lists pass through twoColumns, which pads their labels to
 * a shared width. commandUsageError writes the problem and the usage line, then returns kExitError
 * so a command can return it directly.
 */
#include "cli/CommandHelp.h"

#include "cli/ExitCodes.h"
#include "Vek02Version.h"

#include <algorithm>

namespace {
// Two columns: the labels padded to the widest one (at most `cap`).
QString twoColumns(const QList<std::pair<QString, QString>>& rows, qsizetype cap = 28)
{
    // Width is the longest label, capped at cap; a longer label keeps its length and moves its
    // meaning to the next line. Example with cap 28: labels of 10 and 40 characters give width 28,
    // the first gets 18 spaces of padding, and the second a newline and 28 spaces.
    qsizetype width = 0;
    for (const auto& row : rows)
        width = std::max(width, std::min(row.first.size(), cap));
    QString text;
    for (const auto& [label, meaning] : rows) {
        text += QStringLiteral("  ") + label;
        text += label.size() > width ? QStringLiteral("\n  ") + QString(width, QLatin1Char(' '))
                                     : QString(width - label.size(), QLatin1Char(' '));
        text += QStringLiteral("  ") + meaning + QLatin1Char('\n');
    }
    return text;
}
} // namespace

QString programVersionLine()
{
    return QStringLiteral("%1 %2").arg(QLatin1String(kCliProgramName), QStringLiteral(VEK02_VERSION));
}

QString commandUsageLine(const CommandEntry& entry)
{
    QString line = QStringLiteral("Usage: %1 %2").arg(QLatin1String(kCliProgramName), entry.name);
    if (!entry.usage.isEmpty())
        line += QLatin1Char(' ') + usageArguments(entry);
    return line;
}

int commandUsageError(const CommandEntry& entry, const QString& problem, QTextStream& err)
{
    err << entry.name << ": " << problem << '\n' << commandUsageLine(entry) << '\n';
    return kExitError;
}

QString programUsageLine()
{
    return QStringLiteral("Usage: %1 COMMAND [ARGUMENTS]").arg(QLatin1String(kCliProgramName));
}

QString commandHelpText(const CommandEntry& entry)
{
    QList<std::pair<QString, QString>> rows;
    // --help is added to each command's options, since the dispatcher answers it for every
    // command.
    for (const OptionEntry& option : entry.options + QList<OptionEntry>{helpOptionEntry()})
        rows.append({optionLabel(option), option.description});
    // Layout: usage line, summary, options and exit status, separated by blank lines.
    return commandUsageLine(entry) + QStringLiteral("\n\n") + entry.summary + QStringLiteral("\n\nOptions:\n")
           + twoColumns(rows) + QLatin1Char('\n') + exitCodeText();
}

QString exitCodeText()
{
    QList<std::pair<QString, QString>> rows;
    for (const ExitCodeMeaning& exit : kExitCodes)
        rows.append({QString::number(exit.code), QString::fromLatin1(exit.meaning)});
    return QStringLiteral("Exit status:\n") + twoColumns(rows);
}

QString programDescription()
{
    return QStringLiteral("Reads and writes door-access card readers on a serial bus and their data files (.vtd),\n"
                          "with the operations of the window program vek02.");
}

QString programHelpText()
{
    // Each command's usage, and what it does on the line below.
    QString commands;
    for (const CommandEntry& entry : commandTable()) {
        commands += QStringLiteral("  ") + entry.name;
        if (!entry.usage.isEmpty())
            commands += QLatin1Char(' ') + usageArguments(entry);
        commands += QStringLiteral("\n      ") + entry.summary + QLatin1Char('\n');
    }
    const QString name = QLatin1String(kCliProgramName);
    // The second and third usage lines are indented seven spaces, the width of "Usage: ", so the
    // program names line up.
    return programUsageLine() + QLatin1Char('\n')
           + QStringLiteral("       %1 COMMAND --help\n       %1 --version\n\n").arg(name)
           + programDescription() + QStringLiteral("\n\nCommands:\n") + commands
           + QStringLiteral("\nOptions:\n")
           + twoColumns({{QStringLiteral("-h, --help"), QStringLiteral("print this help; after a command, its help")},
                         {QStringLiteral("-v, --version"), QStringLiteral("print the program's version")}})
           + QLatin1Char('\n') + exitCodeText();
}
