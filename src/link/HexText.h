#pragma once
#include "common/HexNumber.h" // HexToInt

#include <QString>
#include <optional>

class OperatorQuestions;

// hex(n, w): upper-case hexadecimal, padded on the left with zeros to at least
// `width` digits (0: as few as needed). A negative value is written as its
// 32-bit two's complement (-1 is FFFFFFFF).
QString hexText(qint64 value, int width = 0);

// The decimal text of HexToInt.
std::optional<QString> hexToDecText(const QString& text);
// Four binary digits per hexadecimal digit, most significant first.
std::optional<QString> hexToBin(const QString& text);
// A text of "0" and "1" as upper-case hexadecimal, padded on the left to whole
// groups of four. Any other character shows "This is not binary number!" and
// gives an empty text.
QString binToHex(const QString& bits, OperatorQuestions& questions);
// The software version as three dotted decimal numbers, one per hexadecimal
// digit of hex(v, 3): 0x205 is "2.0.5", 0x20A is "2.0.10"; empty for 0.
QString versionText(qint64 version);
