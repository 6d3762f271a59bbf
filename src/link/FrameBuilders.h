#pragma once
#include <QString>

// Builders of the command frames. Each returns the complete frame: SOH, a
// space, the body of upper-case hexadecimal digits, EOT. Digit counts are
// minimums: a larger number makes the body longer.

// hex(code, 0): bus initialisation, reader search, reset, sub-page select, memory read.
QString shortFrame(qint64 code);
// hex(page code, 3) then hex(serial, 5): selects the reader for memory access.
QString selectFrame(qint64 pageCode, qint64 serial);
// prefix, hex(n, 8 - length(prefix) - length(suffix)), suffix; width 0 when
// both are empty. Version request (serial, "5", "C0"), card count (serial,
// "6", "C8"), memory write (location, "", data word).
QString prefixedFrame(qint64 n, const QString& prefix, const QString& suffix);
// "FFFFFF", hex(serial, 6), payload.
QString mbusFrame(qint64 serial, const QString& payload);
// Memory read at a location: "8000" after the location of slot 1, "2000" otherwise.
QString mbusReadFrame(qint64 serial, qint64 location);
// Memory write of `data` (hexadecimal digits) at a location.
QString mbusWriteFrame(qint64 serial, qint64 location, const QString& data);
