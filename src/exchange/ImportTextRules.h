#pragma once
// What an import takes from a line's text before any field means a card: no
// control character anywhere, and whole numbers in strict decimal only
// (hexadecimal fields are read with HexToInt of common/HexNumber.h; a line is
// split with separatedField of common/SeparatedField.h).
#include <QString>
#include <optional>

// True when `text` holds a control character (below 0x20, NUL and tab
// included). Such a line is refused whole: a NUL would cut a stored text
// short, and no field of a card list holds one.
bool hasControlCharacter(const QString& text);

// A whole number that fits 32 bits: an optional sign and decimal digits only,
// nothing around them; nullopt otherwise.
std::optional<qint32> parseWholeNumber32(const QString& text);
