#pragma once
// The table of vek02-cli's commands: name, usage, one-line summary and the
// options each takes with their meaning. The dispatcher builds each command's
// parser from it, and --help, the manual page, the bash completion and the
// README's command list are all printed from it.
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

struct OptionEntry {
    QStringList names;  // "port", or "h" and "help"
    QString valueName;  // empty for a flag
    QString description;
};

struct CommandEntry {
    QString name;       // the command's words: "vtd new"
    QString arguments;  // the usage line after the name
    QString summary;    // what the command does, one line
    QList<OptionEntry> options;
};

// Every command, in the order --help lists them.
const QList<CommandEntry>& commandTable();
// The entry named `name`; nullptr when there is none.
const CommandEntry* findCommandEntry(const QString& name);

// The option every command takes: -h, --help.
OptionEntry helpOptionEntry();
// A parser that knows the options of `entry` and --help, parsing single-dash
// words as long options like the commands do.
void addCommandOptions(QCommandLineParser& parser, const CommandEntry& entry);
