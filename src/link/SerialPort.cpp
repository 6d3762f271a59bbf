/*
 * Builds a port's line settings from the bus; the M:BUS overrides the baud rate and the stop bits.
 */
#include "link/SerialPort.h"

SerialSettings busSerialSettings(Bus bus)
{
    SerialSettings s;
    if (bus == Bus::Mbus) {
        s.baudRate = MbusBaudRate;
        s.stopBits = 2;
    }
    return s;
}
