#pragma once
#include <QString>
#include <optional>

// Splitting free protocols and the master card into 16-bit words for writing
// them into the parameter block, and joining free-protocol words read back.

// Half 1 or 2 of a free protocol: "0000" unless the text has 4 or 8 digits; a
// 4-digit protocol is the words 0000 and itself, an 8-digit one its two halves.
QString splitFreeProt(const QString& text, int half);
// Half 1 ("00" + the first two digits of hex(value, 6)) or half 2 (its last
// four digits) of a decimal master-card text; "0000" for an empty text.
// nullopt when the text is not a number that fits in three bytes.
std::optional<QString> splitMasterCard(const QString& text, int half);
// The free protocol held by an 8-digit text read back: empty when the value,
// taken as a signed 32-bit number, is not above 0 (erased memory FFFFFFFF is no
// protocol); the last four digits when the first four are "0000"; else all
// eight. nullopt when the text is not hexadecimal.
std::optional<QString> freeProtFromWords(const QString& text);
