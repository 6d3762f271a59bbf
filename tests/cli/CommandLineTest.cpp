// The command line as a script writer meets it: the command table, --help and
// --version, unknown commands and options, missing arguments and the exit codes.
#include "CliRun.h"

#include "cli/CommandDocs.h"
#include "cli/CommandHelp.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// One command line with the exit code it must end with and a piece of each stream's text. An empty
// out or err matches any output, because QString::contains of an empty string is true.
struct CommandLineCase {
    QStringList args;
    int exit;
    QString out; // printed on standard output (a part of it)
    QString err; // printed on standard error (a part of it)
};

// Gives the usage line the dispatcher prints for a command, taken from the command table, with its
// newline. The lookup's result is dereferenced at once, so only names from the table are passed
// here.
QString usageOf(const QString& name)
{
    return commandUsageLine(*findCommandEntry(name)) + QLatin1Char('\n');
}
} // namespace

TEST(cliCommandLine, EveryCaseGivesItsExitCodeAndText)
{
    // One folder serves all the cases. a.vtd in it is only written by the vtd new case near the
    // end, so the earlier cases that name it are judged by their usage errors alone.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.vtd"));
    // The cases run in list order and share the folder. vtd new writes a.vtd with serial 74565,
    // the next case reads that serial back with vtd info, and vtd find then searches the same file
    // for ID 99999, which ends in kExitFailed, not kExitError.
    const QList<CommandLineCase> cases = {
        {{"--version"}, kExitOk, "vek02-cli " VEK02_VERSION_TEXT "\n", ""},
        {{"-v"}, kExitOk, "vek02-cli " VEK02_VERSION_TEXT "\n", ""},
        {{"--help"}, kExitOk, "\n  read-cards --port NAME|PATH --serial N [--bus hlm|mbus] [--folder DIR] [--save]", ""},
        {{"--help"}, kExitOk, "\n      read a reader's cards: ID;CardNo (HLM:BUS)", ""},
        {{"-h"}, kExitOk, "Exit status:\n  0  done\n  1  failed", ""},
        {{"read-cards", "--help"}, kExitOk, "  --last-card N     the answer to an old reader's", ""},
        {{"vtd", "new", "-h"}, kExitOk, usageOf("vtd new") + "\nwrite a new data file", ""},
        {{"help", "vtd", "find"}, kExitOk, usageOf("vtd find"), ""},
        {{"--help", "export"}, kExitOk, usageOf("export"), ""},
        {{"--version", "ports"}, kExitError, "", "vek02-cli: --version takes no arguments\n"},
        // --help wins over everything else on the line, and touches nothing.
        {{"vtd", "new", file, "--help"}, kExitOk, "  --force     replace an existing file\n", ""},
        {{}, kExitError, "", "vek02-cli: no command given\n" + programUsageLine() + "\n"},
        {{"frob"}, kExitError, "", "vek02-cli: unknown command 'frob'\n" + programUsageLine() + "\n"},
        {{"vtd", "frob", file}, kExitError, "", "vek02-cli: unknown command 'vtd frob'\n"},
        // A group alone lists its commands; with --help on standard output.
        {{"vtd", "--help"}, kExitOk, "Commands of vek02-cli vtd:\n  vek02-cli vtd new FILE", ""},
        {{"plan", "-h"}, kExitOk, "\n  vek02-cli plan revoke ", ""},
        {{"vtd"}, kExitError, "", "vek02-cli: vtd needs one of its commands: new, info, dump, diff, find\n"},
        {{"--frob"}, kExitError, "", "vek02-cli: unknown option '--frob'\n"},
        {{"read-cards", "--port", "p", "--bogus"}, kExitError, "",
         "read-cards: Unknown option 'bogus'.\n" + usageOf("read-cards")},
        {{"vtd", "info", file, "--force"}, kExitError, "", "vtd info: Unknown option 'force'.\n" + usageOf("vtd info")},
        {{"scan", "--port"}, kExitError, "", "scan: Missing value after '--port'.\n"},
        // Required arguments.
        {{"vtd", "new"}, kExitError, "", "vtd new: missing argument\n" + usageOf("vtd new")},
        {{"vtd", "new", file, "b.vtd"}, kExitError, "", "vtd new: too many arguments\n"},
        {{"vtd", "find", file, "x"}, kExitError, "", "vtd find: --field is missing\n"},
        {{"scan"}, kExitError, "", "scan: --port is needed\n"},
        {{"read-cards", "--port", "p"}, kExitError, "", "read-cards: --port and --serial are needed\n"},
        {{"write-card", "--port", "p", "--serial", "1", "--slot", "3"}, kExitError, "",
         "write-card: --slot and --card are needed\n"},
        {{"sync", "--folder", dir.path()}, kExitError, "", "sync: --port is needed\n"},
        {{"sync", "--port", "p"}, kExitError, "", "sync: --folder is needed"},
        {{"sync", "--port", "p", "--port", "q", "--port", "p", "--folder", dir.path()}, kExitError, "",
         "sync: port given twice: p\n"},
        {{"sync", "--port", "p", "--folder", dir.path(), "--serial", "5"}, kExitError, "",
         "sync: Unknown option 'serial'."},
        // One port spelled twice is one port.
        {{"sync", "--port", dir.path(), "--port", dir.path() + "/.", "--folder", dir.path()}, kExitError, "",
         "sync: port given twice: " + dir.path() + "/. is " + dir.path() + "\n"},
        {{"diff", "--port", "p", "--serial", "1"}, kExitError, "", "diff: --folder is needed"},
        // Every number is checked against its range before a port or a file is opened.
        {{"search", "--port", "p", "--wait", "2147484"}, kExitError, "", "search: --wait takes a number from 0 to 3600\n"},
        {{"sync", "--port", "p", "--folder", dir.path(), "--wait", "-1"}, kExitError, "",
         "sync: --wait takes a number from 0 to 3600\n"},
        {{"scan", "--port", "p", "--timeouts", "40,40,600001"}, kExitError, "",
         "scan: --timeouts takes a number from 1 to 600000 (ms), three of them: P,R,W\n"},
        {{"scan", "--port", "p", "--timeouts", "40,40"}, kExitError, "", "scan: --timeouts takes three numbers"},
        {{"read-cards", "--port", "p", "--serial", "16777216"}, kExitError, "",
         "read-cards: --serial takes a number from 1 to 16777215\n"},
        {{"read-cards", "--port", "p", "--serial", "1048576", "--bus", "hlm"}, kExitError, "",
         "read-cards: --serial takes a number from 1 to 1048575 on the HLM:BUS\n"},
        {{"read-cards", "--port", "p", "--serial", "1", "--last-card", "2001"}, kExitError, "",
         "read-cards: --last-card takes a number from 1 to 2000\n"},
        {{"write-card", "--port", "p", "--serial", "1", "--slot", "4001", "--card", "5"}, kExitError, "",
         "write-card: --slot takes a slot ID from 1 to 4000\n"},
        {{"write-card", "--port", "p", "--serial", "1", "--slot", "3", "--card", "16777215"}, kExitError, "",
         "write-card: --card takes a card number from 1 to 16777214 (0: no card)\n"},
        {{"write-card", "--port", "p", "--serial", "1", "--slot", "3", "--card", "5", "--func", "50"}, kExitError, "",
         "write-card: --func takes a function code from 00 to 0F or 40 to 4F\n"},
        {{"vtd", "new", file, "--serial", "16777216"}, kExitError, "",
         "vtd new: --serial takes a number from 0 to 16777215\n"},
        {{"readers", "--folder", dir.path(), "--code-page", "bogus"}, kExitError, "",
         "readers: --code-page: unknown code page bogus\n"},
        {{"update-server"}, kExitError, "", "update-server: give --ini FILE\n"},
        {{"export", file, dir.filePath("out.csv")}, kExitError, "", "export: give exactly one of --csv, --eep, --vtd\n"},
        // Optional arguments, and a file that is not there.
        {{"vtd", "new", file, "--serial", "74565"}, kExitOk, "", ""},
        {{"vtd", "info", file, "--code-page", "windows-1252"}, kExitOk, "VEKSerial=74565\n", ""},
        {{"vtd", "find", file, "--field", "ID", "99999"}, kExitFailed, "", ""},
        {{"vtd", "dump", dir.filePath("missing.vtd")}, kExitError, "", "missing.vtd"},
    };
    // Each case gets a fresh dispatcher through runCli, so nothing carries from one command line
    // to the next except the files in the folder.
    for (const CommandLineCase& c : cases) {
        const CliRun run = runCli(c.args);
        // The command line as typed is prefixed to each failure, so a broken case can be told
        // apart from the others in the list.
        const std::string line = c.args.join(' ').toStdString();
        EXPECT_EQ(run.exit, c.exit) << line << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(c.out)) << line << "\n" << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << line << "\n" << run.err.toStdString();
        // Bad usage has two lines at most: the message and, for option errors, the usage line. An
        // example is "read-cards: Unknown option 'bogus'." followed by the read-cards usage. A
        // third newline, or anything on standard output, fails the case.
        if (c.exit == kExitError) { // bad usage is on stderr only, in a few lines
            EXPECT_TRUE(run.out.isEmpty() && run.err.count(QLatin1Char('\n')) <= 2) << line;
        }
        // Any line that asks for help writes nothing to standard error, even one with a file or
        // another command next to the flag.
        if (c.args.contains(QStringLiteral("--help")) || c.args.contains(QStringLiteral("-h"))) {
            EXPECT_TRUE(run.err.isEmpty()) << line;
        }
    }
    // The too-many-arguments case names b.vtd as a second file; it is refused before anything is
    // written, so that file never appears.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.vtd"))));
}

// The table and the commands are one list: each command has its help, and each
// option the help names is one the command accepts.
TEST(cliCommandLine, TheTableDescribesEveryCommandAndItsOptions)
{
    // A dispatcher is filled as the program fills it, so its registered commands can be compared
    // with the table the help is made from.
    CommandDispatcher dispatcher;
    addAllCommands(dispatcher);
    QStringList tableNames;
    for (const CommandEntry& entry : commandTable())
        tableNames << entry.name;
    QStringList commandNames = dispatcher.commandNames();
    // Both lists are sorted and joined before the comparison, so order does not matter and a
    // mismatch prints both full lists, showing which name is missing or extra.
    tableNames.sort();
    commandNames.sort();
    EXPECT_EQ(commandNames.join(", ").toStdString(), tableNames.join(", ").toStdString());

    for (const CommandEntry& entry : commandTable()) {
        // Group commands such as "vtd new" are named by two words, so the entry name is split into
        // separate arguments before --help is added.
        const CliRun help = runCli(entry.name.split(' ') + QStringList{"--help"});
        EXPECT_EQ(help.exit, kExitOk) << entry.name.toStdString();
        // Every command's help starts with its usage line, a blank line and its summary, and ends
        // with the shared exit-code text.
        EXPECT_TRUE(help.out.startsWith(commandUsageLine(entry) + "\n\n" + entry.summary + "\n"))
            << help.out.toStdString();
        EXPECT_TRUE(help.out.endsWith(exitCodeText()));
        // Every "{option}" of the usage line names one of the command's options.
        EXPECT_FALSE(help.out.contains('{') || help.out.contains('}')) << help.out.toStdString();
        for (const OptionEntry& option : entry.options) {
            // The option label must stand in the option list indented by two spaces and followed
            // by one space, as the list lays it out.
            EXPECT_TRUE(help.out.contains("  " + optionLabel(option) + " ")) << help.out.toStdString();
            EXPECT_FALSE(option.description.isEmpty());
            // The command's own parser knows the option too. Three stray
            // arguments stop every command as bad usage before it opens a
            // port or a file, but after its options were parsed.
            QStringList args = entry.name.split(' ') + QStringList{"--" + option.names.constLast()};
            // A value-taking option gets a path that does not exist, so even a command that read
            // the value would find no file to open.
            if (!option.valueName.isEmpty())
                args << QStringLiteral("/nonexistent/x");
            // Three stray positionals make every command end with kExitError. The check is that
            // the error is about the arguments and not an Unknown option, which shows the
            // command's parser took the option.
            const CliRun run = runCli(args + QStringList{"p1", "p2", "p3"});
            EXPECT_EQ(run.exit, kExitError) << args.join(' ').toStdString();
            EXPECT_FALSE(run.err.contains("Unknown option")) << args.join(' ').toStdString();
        }
    }
}

TEST(cliCommandLine, ManualPageAndCompletionNameEveryCommandAndOption)
{
    // Both texts are built by the program; each table entry and each of its options must appear in
    // both.
    const QString man = manPageText();
    const QString completion = bashCompletionText();
    // The manual page opens with its title line, the program name written with a roff escaped
    // hyphen.
    EXPECT_TRUE(man.startsWith(".TH VEK02\\-CLI 1 "));
    // The exit-status section has a tagged paragraph per code: code 0 in bold, then its meaning
    // "done".
    EXPECT_TRUE(man.contains(".SH \"EXIT STATUS\"\n.TP\n\\fB0\\fR\ndone\n"));
    for (const CommandEntry& entry : commandTable()) {
        QString manName = entry.name;
        // Every hyphen becomes the roff escape, so read-cards is looked for as read\-cards in bold
        // after a .TP line.
        manName.replace('-', "\\-");
        EXPECT_TRUE(man.contains(".TP\n\\fB" + manName + "\\fR")) << entry.name.toStdString();
        // A group command is completed word by word, so only the words after the group name are
        // looked for. "vtd new" gives "new", and a plain name stays as it is.
        const QString words = entry.name.contains(' ') ? entry.name.section(' ', 1) : entry.name;
        // Some compgen -W word list must hold those words as a whole word; escape keeps any
        // special character in them literal inside the pattern.
        EXPECT_TRUE(QRegularExpression("compgen -W \"[^\"]*\\b" + QRegularExpression::escape(words) + "\\b")
                        .match(completion)
                        .hasMatch())
            << entry.name.toStdString();
        // Each command has a case branch in the completion script that sets its options. The match
        // starts at the quoted full name, spaces included.
        const qsizetype at = completion.indexOf("    \"" + entry.name + "\") options=\"");
        ASSERT_GE(at, 0) << entry.name.toStdString();
        // Only that one line, from the branch to its line end, is searched, so an option listed
        // for another command does not count.
        const QString options = completion.mid(at).section('\n', 0, 0);
        for (const OptionEntry& option : entry.options) {
            // Completion must offer each option under its last name, the same name the parser test
            // above passes.
            EXPECT_TRUE(options.contains("--" + option.names.constLast())) << options.toStdString();
            QString manOption = optionLabel(option);
            manOption.replace('-', "\\-");
            // The manual must show each option label in bold at the end of its line, with hyphens
            // escaped as in the command names.
            EXPECT_TRUE(man.contains("\\fB" + manOption + "\\fR\n")) << manOption.toStdString();
        }
    }
}

// The README's "Command line" section is the program's --help.
TEST(cliCommandLine, TheReadmeShowsTheHelp)
{
    // The README is read from the source tree, so the test compares that text with the help the
    // code builds.
    QFile readme(QStringLiteral(VEK02_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype section = text.indexOf(QStringLiteral("\n## Command line\n"));
    ASSERT_GE(section, 0);
    // The help is the first text code block after the heading; a block before the heading is not
    // looked at.
    const qsizetype block = text.indexOf(QStringLiteral("```text\n"), section);
    ASSERT_GE(block, 0);
    // Eight is the length of the opening fence "```text" with its newline, so start is the first
    // character of the help.
    const qsizetype start = block + 8;
    // The block ends at the next closing fence, and everything between must equal programHelpText
    // exactly, trailing newline included. If no closing fence follows, the negative length makes
    // mid take the rest of the file and the comparison fails.
    EXPECT_EQ(text.mid(start, text.indexOf(QStringLiteral("```\n"), start) - start), programHelpText());
}

TEST(cliCommandLine, TheProgramPrintsItsVersionAndExitCodes)
{
    // Unlike the cases above, these run the built program as its own process, so the real exit
    // code and the exact bytes of each stream are checked.
    const QString program = QStringLiteral(VEK02_CLI_PROGRAM);
    QProcess cli;
    cli.start(program, {"--version"});
    ASSERT_TRUE(cli.waitForFinished());
    EXPECT_EQ(cli.exitCode(), kExitOk);
    EXPECT_EQ(cli.readAllStandardOutput(), QByteArray("vek02-cli " VEK02_VERSION_TEXT "\n"));
    // The same QProcess is started again once the first run has finished.
    cli.start(program, {"ports", "--frob"});
    ASSERT_TRUE(cli.waitForFinished());
    EXPECT_EQ(cli.exitCode(), kExitError);
    // An option error ends with the command's usage line; for ports that line names nothing after
    // the command.
    EXPECT_EQ(cli.readAllStandardError(), QByteArray("ports: Unknown option 'frob'.\nUsage: vek02-cli ports\n"));
}
