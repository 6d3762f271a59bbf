#pragma once
#include "link/Bus.h"

#include <QDateTime>
#include <QString>

// The operation-log line written before a frame is sent:
// "> " + local date and time + " Sending: " + the frame without control characters.
QString sendingLogLine(const QString& frame, const QDateTime& when);
// The line written instead before a memory read: the trimmed frame on the
// HLM:BUS, hex(location, 4) on the M:BUS.
QString eepromLocationLogLine(Bus bus, const QString& frame, qint64 location);
