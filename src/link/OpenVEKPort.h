#pragma once
#include <QString>

class LogSink;
class SerialPort;

// Opens a port for a bus: closes it first when open (and lets it settle), sets
// the bus settings, tests whether the port can be opened at all, opens it and
// logs "Port " + name + " is opened". True when the port is open afterwards.
//
// A port that cannot be opened gives false; the caller writes its message,
// only a missing permission is explained here. A port that does not really run
// near the bus's baud rate (28800 is no standard rate) is reported, closed and
// gives false, so that no reader is talked to at a wrong rate. A rate within
// 2 % of the bus's rate is taken (a UART tolerates that much) and logged.
bool openVekPort(SerialPort& port, const QString& portName, bool isMbus, LogSink& log);
