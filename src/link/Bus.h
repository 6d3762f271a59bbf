#pragma once
#include <QtGlobal>

// The two door buses. Which one is in use is a property of the working port's
// baud rate alone: every reader step looks at it and does nothing on any other rate.
enum class Bus { None, Hlm, Mbus };

inline constexpr qint32 HlmBaudRate = 9600;
inline constexpr qint32 MbusBaudRate = 28800;

// The largest reader serial a frame can address: five hexadecimal digits on
// the HLM:BUS, six on the M:BUS.
inline constexpr qint32 MaxHlmSerial = 0xFFFFF;
inline constexpr qint32 MaxMbusSerial = 0xFFFFFF;

constexpr Bus busOfBaudRate(qint32 baudRate)
{
    return baudRate == HlmBaudRate ? Bus::Hlm : baudRate == MbusBaudRate ? Bus::Mbus : Bus::None;
}
