#pragma once
// Hexadecimal texts, read and written: the reader link's frames and replies,
// the simulator's, and the exchange files' addresses and card values are all
// written this way.
#include <QString>
#include <optional>

// The value of one hexadecimal digit, either case; -1 for any other character.
int hexDigitValue(QChar c);

// The value of a hexadecimal text without prefix, either case; nullopt when
// the text is empty, not hexadecimal or longer than 15 digits.
std::optional<qint64> HexToInt(const QString& text);

// Upper-case hexadecimal, padded on the left with zeros to at least `width`
// digits (0: as few as needed). A negative value is written as its 32-bit
// two's complement (-1 is FFFFFFFF).
QString hexText(qint64 value, int width = 0);

// The software version as three dotted decimal numbers, one per hexadecimal
// digit of hexText(v, 3), the first three where there are more: 0x205 is
// "2.0.5", 0x20A is "2.0.10", 0x1234 is "1.2.3"; empty for 0.
QString versionText(qint64 version);
