#pragma once
#include "settings/TimeOuts.h"

#include <QStringList>
#include <optional>

// The port types of "Select port type" (setting aUSBorSerial). Choosing one
// only presets the three time-out boxes.
namespace PortType {
constexpr int RS232 = 0;
constexpr int HlmbusUsb = 1;
constexpr int MbusUsb = 2;

// "RS232", "HLMBUS USB", "MBUS USB", in aUSBorSerial order.
const QStringList& names();
bool isValid(int portType);
} // namespace PortType

// The time-outs (ms) suited to a port type; nullopt for an unknown type.
std::optional<TimeOuts> timeOutPreset(int portType);
