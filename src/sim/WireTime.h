#pragma once
#include "sim/SimConfig.h"

#include <QtGlobal>

// How bytes travel on a bus: the baud rate and the bits a byte takes on the
// wire, start and stop bits included. The HLM:BUS runs 8N1 at 9600 baud, the
// M:BUS 8N2 (two stop bits) at 28800 baud.
struct LineFormat {
    int baudRate;
    int bitsPerByte;
};

constexpr LineFormat lineFormat(BusKind bus)
{
    return bus == BusKind::Hlm ? LineFormat{9600, 10} : LineFormat{28800, 11};
}

// Milliseconds that `bytes` bytes take on the wire of `bus`; fractional, so
// that the wire times of many frames add up without rounding.
constexpr double wireTimeMs(qsizetype bytes, BusKind bus)
{
    const LineFormat format = lineFormat(bus);
    return double(bytes) * format.bitsPerByte * 1000.0 / format.baudRate;
}
