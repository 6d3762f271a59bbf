#pragma once
// Reading hexadecimal texts: the reader link's replies and the exchange
// files' addresses and card values are both written this way.
#include <QString>
#include <optional>

// The value of one hexadecimal digit, either case; -1 for any other character.
int hexDigitValue(QChar c);

// The value of a hexadecimal text without prefix, either case; nullopt when
// the text is empty, not hexadecimal or longer than 15 digits.
std::optional<qint64> HexToInt(const QString& text);
