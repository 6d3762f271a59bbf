#pragma once
// Reading the fields of a line of an exchange file: splitting at a separator
// and the strict decimal form the import rules accept (hexadecimal fields are
// read with the link's HexToInt).
#include <QString>
#include <optional>

// The n-th field (counting from 1) of `text` split at `separator`; a field
// beyond the last separator is the rest of the text, a field that does not
// exist is empty. A separator at the very end adds no field.
QString GetField(const QString& text, QChar separator, int n);

// True when `text` holds a control character (below 0x20, NUL and tab
// included). Such a line is refused whole: a NUL would cut a stored text
// short, and no field of a card list holds one.
bool hasControlCharacter(const QString& text);

// A whole number that fits 32 bits: an optional sign and decimal digits only,
// nothing around them; nullopt otherwise.
std::optional<qint32> parseWholeNumber32(const QString& text);
