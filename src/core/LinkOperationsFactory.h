#pragma once
#include <QString>
#include <functional>
#include <memory>

class AppCore;
class LinkOperations;
class SerialPort;

// Makes a serial port: the program's are real ports, tests and the headless
// tools may give in-process ones.
using SerialPortFactory = std::function<std::unique_ptr<SerialPort>()>;

// The real serial ports of the program.
SerialPortFactory qtSerialPorts();

// The link operations of the application core: the working port and the scan
// port from `ports`, over the core's tables, settings, flags, timers, log and
// questions. What they show goes out as LinkOperations' signals.
std::unique_ptr<LinkOperations> createLinkOperations(AppCore& core, const SerialPortFactory& ports);

// Another link of the core, on the bus interface at `port`: its own two
// ports from `ports`, sequencer, operations and target, over the core's tables
// (the reader it works on is the one selected when its operation starts), log,
// questions, timers and time-outs. Its port box holds `port`, selected; the
// settings' last port is left alone. Several run side by side, one per bus.
std::unique_ptr<LinkOperations> createBusLink(AppCore& core, const QString& port, const SerialPortFactory& ports);
