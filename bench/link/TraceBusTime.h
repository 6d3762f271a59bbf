#pragma once
#include "sim/SimConfig.h"

#include <QString>

// The bus time of the frames in a `vek02-sim -v` trace.
struct TraceBusTime {
    double ms = 0.0;   // the sum of the frames' wire times
    int commands = 0;  // command frames received
    int replies = 0;   // reply lines put on the wire
};

TraceBusTime traceBusTime(const QString& trace, BusKind bus);
