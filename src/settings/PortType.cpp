/*
 * Names the three port types in aUSBorSerial order and maps each to its preset time-outs.
 */
#include "settings/PortType.h"

const QStringList& PortType::names()
{
    static const QStringList list{QStringLiteral("RS232"), QStringLiteral("HLMBUS USB"),
                                  QStringLiteral("MBUS USB")};
    return list;
}

bool PortType::isValid(int portType)
{
    return portType >= RS232 && portType <= MbusUsb;
}

std::optional<TimeOuts> timeOutPreset(int portType)
{
    // Any other number, a negative one included, falls out of the switch and gives nullopt.
    switch (portType) {
    case PortType::RS232: return TimeOuts{500, 400, 400};
    case PortType::HlmbusUsb: return TimeOuts{300, 300, 300};
    case PortType::MbusUsb: return TimeOuts{250, 225, 225};
    }
    return std::nullopt;
}
