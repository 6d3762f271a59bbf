#pragma once
// One command of vek02-cli. A command is named by one or more words
// ("vtd new") and gets the arguments after them.
#include "cli/ExitCodes.h"

#include <QStringList>
#include <QTextStream>

class CliCommand {
public:
    virtual ~CliCommand() = default;
    virtual QStringList words() const = 0;
    // The arguments after the words, as the command table's usage line has them.
    QString synopsis() const;
    virtual int execute(const QStringList& args, QTextStream& out, QTextStream& err) = 0;
};
