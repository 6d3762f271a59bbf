#include "cli/LinkCommands.h"

#include "cli/CommandLine.h"
#include "link/QtSerialPort.h"

int PortsCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    if (!parseCommandLine(parser, args, words().join(QLatin1Char(' ')), synopsis(), 0, 0, err))
        return kExitError;
    for (const QString& name : QtSerialPort::availablePortNames())
        out << name << '\n';
    return kExitOk;
}
