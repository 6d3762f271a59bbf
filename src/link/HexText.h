#pragma once
#include "common/HexNumber.h" // HexToInt, hexText, versionText

#include <QString>
#include <optional>

class OperatorQuestions;

// The decimal text of HexToInt.
std::optional<QString> hexToDecText(const QString& text);
// Four binary digits per hexadecimal digit, most significant first.
std::optional<QString> hexToBin(const QString& text);
// A text of "0" and "1" as upper-case hexadecimal, padded on the left to whole
// groups of four. Any other character shows "This is not binary number!" and
// gives an empty text.
QString binToHex(const QString& bits, OperatorQuestions& questions);
