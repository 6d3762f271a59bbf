/*
 * Prints each serial port name the system reports, one per line, and always exits with kExitOk.
 */
#include "cli/LinkCommands.h"

#include "link/QtSerialPort.h"

int PortsCommand::execute(const QCommandLineParser&, QTextStream& out, QTextStream&)
{
    for (const QString& name : QtSerialPort::availablePortNames())
        out << name << '\n';
    return kExitOk;
}
