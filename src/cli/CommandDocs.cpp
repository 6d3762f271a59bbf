/*
 * Generates the roff manual page and the bash completion script from the command table, so both
 * show the same commands and options as the help text. manPageText passes all table text through
 * roffText. bashCompletionText splits command names into first words and the second words of
 * two-word commands. It then emits one case per group and one option case per command.
 */
#include "cli/CommandDocs.h"

#include "cli/CommandHelp.h"
#include "cli/ExitCodes.h"
#include "Vek02Version.h"

#include <QMap>

namespace {
// Text for roff: backslashes and minus signs escaped, no line taken for a request.
QString roffText(const QString& text)
{
    // Backslashes are escaped before minus signs, because the \- added next would otherwise be
    // doubled; a-b\c becomes a\-b\ec.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    escaped.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    QStringList lines = escaped.split(QLatin1Char('\n'));
    // roff reads a line that starts with a dot or an apostrophe as a request; the zero-width \& in
    // front keeps it as text.
    for (QString& line : lines)
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\'')))
            line.prepend(QStringLiteral("\\&"));
    return lines.join(QLatin1Char('\n'));
}

QString roffBold(const QString& text)
{
    return QStringLiteral("\\fB") + roffText(text) + QStringLiteral("\\fR");
}

// Every option word of a command, --help included, for the completion.
QString optionWords(const CommandEntry& entry)
{
    QStringList words;
    // Each option gives --<its last name>; names {o, output} give --output.
    for (const OptionEntry& option : entry.options + QList<OptionEntry>{helpOptionEntry()})
        words << QStringLiteral("--") + option.names.constLast();
    return words.join(QLatin1Char(' '));
}
} // namespace

QString manPageText()
{
    const QString program = QLatin1String(kCliProgramName);
    QString page = QStringLiteral(".TH VEK02\\-CLI 1 \"\" \"%1\" \"User Commands\"\n").arg(roffText(programVersionLine()));
    page += QStringLiteral(".SH NAME\n%1 \\- read and write door\\-access card readers and their data files\n")
                .arg(roffText(program));
    // Three synopsis forms separated by .br: a command with arguments, a command with --help, and
    // --version alone.
    page += QStringLiteral(".SH SYNOPSIS\n%1 \\fICOMMAND\\fR [\\fIARGUMENTS\\fR]\n.br\n"
                           "%1 \\fICOMMAND\\fR %2\n.br\n%1 %3\n")
                .arg(roffBold(program), roffBold(QStringLiteral("--help")), roffBold(QStringLiteral("--version")));
    page += QStringLiteral(".SH DESCRIPTION\n") + roffText(programDescription()) + QLatin1Char('\n');
    page += QStringLiteral(".SH COMMANDS\n");
    for (const CommandEntry& entry : commandTable()) {
        page += QStringLiteral(".TP\n") + roffBold(entry.name);
        // A command without usage text shows only its bold name in the tag line.
        if (!entry.usage.isEmpty())
            page += QLatin1Char(' ') + roffText(usageArguments(entry));
        page += QLatin1Char('\n') + roffText(entry.summary) + QLatin1Char('\n');
        if (entry.options.isEmpty())
            continue;
        // .RS and .RE indent the option list under its command.
        page += QStringLiteral(".RS\n");
        for (const OptionEntry& option : entry.options)
            page += QStringLiteral(".TP\n") + roffBold(optionLabel(option)) + QLatin1Char('\n')
                    + roffText(option.description) + QLatin1Char('\n');
        page += QStringLiteral(".RE\n");
    }
    page += QStringLiteral(".SH OPTIONS\n.TP\n%1\nprint the program's help; after a command, the command's usage "
                           "and options\n.TP\n%2\nprint the program's version\n")
                .arg(roffBold(QStringLiteral("-h, --help")), roffBold(QStringLiteral("-v, --version")));
    page += QStringLiteral(".SH \"EXIT STATUS\"\n");
    // One tagged paragraph per entry of kExitCodes, the same list exitCodeText prints.
    for (const ExitCodeMeaning& exit : kExitCodes)
        page += QStringLiteral(".TP\n") + roffBold(QString::number(exit.code)) + QLatin1Char('\n')
                + roffText(QString::fromLatin1(exit.meaning)) + QLatin1Char('\n');
    page += QStringLiteral(".SH \"SEE ALSO\"\n\\fBvek02\\fR(1), \\fBvek02\\-sim\\fR(1)\n");
    return page;
}

QString bashCompletionText()
{
    // First words, and the second words of the commands named by two.
    QStringList firstWords;
    // QMap orders the groups by first word, while firstWords keeps the table's order.
    QMap<QString, QStringList> secondWords;
    for (const CommandEntry& entry : commandTable()) {
        const QStringList words = entry.name.split(QLatin1Char(' '));
        if (!firstWords.contains(words[0]))
            firstWords << words[0];
        if (words.size() > 1)
            secondWords[words[0]] << words[1];
    }
    // In the script, next is the index of the last command word; options are offered only after it
    // and only for a word starting with -, and file names otherwise.
    QString script = QStringLiteral(
        "# bash completion for vek02-cli, generated from its command table\n"
        "_vek02_cli()\n"
        "{\n"
        "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" command=\"${COMP_WORDS[1]}\" next=1\n"
        "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
        "        COMPREPLY=($(compgen -W \"%1 --help --version\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    case \"$command\" in\n")
                         .arg(firstWords.join(QLatin1Char(' ')));
    // Example: entries vtd new and vtd info make a vtd branch that offers "new info" at word 2,
    // then sets command to vtd plus the typed word and next=2.
    for (auto it = secondWords.cbegin(); it != secondWords.cend(); ++it)
        script += QStringLiteral("    %1)\n"
                                 "        if [ \"$COMP_CWORD\" -eq 2 ]; then\n"
                                 "            COMPREPLY=($(compgen -W \"%2\" -- \"$cur\"))\n"
                                 "            return\n"
                                 "        fi\n"
                                 "        command=\"%1 ${COMP_WORDS[2]}\"\n"
                                 "        next=2 ;;\n")
                      .arg(it.key(), it.value().join(QLatin1Char(' ')));
    script += QStringLiteral("    esac\n"
                             "    local options=\"\"\n"
                             "    case \"$command\" in\n");
    // Each case label is a full command name, matching the command variable built above.
    for (const CommandEntry& entry : commandTable())
        script += QStringLiteral("    \"%1\") options=\"%2\" ;;\n").arg(entry.name, optionWords(entry));
    script += QStringLiteral("    esac\n"
                             "    if [ \"$COMP_CWORD\" -gt \"$next\" ] && [[ \"$cur\" == -* ]]; then\n"
                             "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
                             "    else\n"
                             "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
                             "    fi\n"
                             "}\n"
                             "complete -o filenames -F _vek02_cli vek02-cli\n");
    return script;
}
