#pragma once
// One command of vek02-cli. A command is named by one or more words
// ("vtd new") and gets the arguments after them.
#include <QStringList>
#include <QTextStream>

inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 2; // bad usage, or a file missing, unreadable or malformed

class CliCommand {
public:
    virtual ~CliCommand() = default;
    virtual QStringList words() const = 0;
    // The arguments after the words, and what the command does, for the usage text.
    virtual QString synopsis() const = 0;
    virtual int execute(const QStringList& args, QTextStream& out, QTextStream& err) = 0;
};
