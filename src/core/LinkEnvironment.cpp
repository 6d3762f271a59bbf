/*
 * Lists the system's serial ports through QtSerialPort, the default source.
 */
#include "core/LinkEnvironment.h"

#include "link/QtSerialPort.h"

QStringList LinkEnvironment::systemPortNames() const
{
    return QtSerialPort::availablePortNames();
}
