#pragma once
#include "link/Bus.h"

#include <QString>

// What a line on the scan port says about the bus interface.
struct ScanAnswer {
    enum class Kind {
        Echo,       // the HLM:BUS interface repeats the search ".3F"
        Interface,  // an interface answered
        NoSignal,   // an HLM:BUS interface without video signal or M-wire ("08...")
        Ignored,    // anything else (on the HLM:BUS side: a serial that is no number)
    };
    Kind kind = Kind::Ignored;
    QString model;  // "IFX700", "IFX710" or "IFX721"
    QString serial; // decimal; "0" for the IFX721, which has none
};

// Evaluates a line received on the scan port while it runs at the baud rate
// of `side`. `answer` is the line trimmed of control characters and spaces
// (its first character is kept).
ScanAnswer evaluateScanAnswer(Bus side, const QString& answer);
