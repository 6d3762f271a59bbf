#pragma once
// The table of vek02-cli's commands: name, usage, one-line summary, how many
// arguments it takes and the options it takes with their meaning. The
// dispatcher builds each command's parser from it, and --help, the manual
// page, the bash completion and the README's command list are all printed
// from it.
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

// Each command of the table; a command class names its entry by this.
enum class CommandId {
    VtdNew, VtdInfo, VtdDump, VtdDiff, VtdFind, Export, Import, Append, Print, Readers, Ports, Scan, Search,
    ReadCards, Diff, ReadFunctions, GetParams, WriteCard, DeleteCard, Update, SetParams, Sync, UpdateServer,
    PlanInit, PlanImport, PlanExport, PlanGrant, PlanRevoke, PlanShow, PlanHistory, PlanCompile, PlanCompare,
};

struct OptionEntry {
    QStringList names;    // "port", or "h" and "help"
    QString valueName;    // empty for a flag
    QString description;
    QString defaultValue{}; // what the command reads when the option is not given
};

// No upper bound on the arguments a command takes.
inline constexpr int kAnyArgumentCount = -1;

struct CommandEntry {
    CommandId id;
    QString name;       // the command's words: "vtd new"
    // The usage line after the name. "{port}" stands for the option "port" as
    // help labels it ("--port NAME|PATH"); see usageArguments().
    QString usage;
    QString summary;    // what the command does, one line
    QList<OptionEntry> options;
    int minArguments = 0; // positional arguments, after the options are taken out
    int maxArguments = 0; // or kAnyArgumentCount
};

// Every command, in the order --help lists them.
const QList<CommandEntry>& commandTable();
// The entry of the command `id`.
const CommandEntry& commandEntry(CommandId id);
// The entry named `name` on a command line; nullptr when there is none.
const CommandEntry* findCommandEntry(const QString& name);

// "--port NAME|PATH" or "-h, --help": an option as help lists it.
QString optionLabel(const OptionEntry& option);
// The usage line of `entry` after its name, each "{option}" written out.
QString usageArguments(const CommandEntry& entry);

// The options of the commands that talk to the bus named in `names`, in the
// order of that list of options.
QList<OptionEntry> linkOptionEntries(std::initializer_list<const char*> names);

// The option every command takes: -h, --help.
OptionEntry helpOptionEntry();
// A parser that knows the options of `entry` and --help, parsing single-dash
// words as long options.
void addCommandOptions(QCommandLineParser& parser, const CommandEntry& entry);
