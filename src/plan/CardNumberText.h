#pragma once
// Card numbers as they are typed: the plain number, or as printed on 26-bit
// cards, facility and number ("123/56789" or "123:56789" = 123 × 65536 + 56789).
#include <QString>
#include <optional>

// The card number `text` means; nullopt with `error` saying why when it is
// no card number (out of the card range 1 to 16777214 included).
std::optional<qint64> parseCardNumber(const QString& text, QString* error = nullptr);
// "123/56789" for 8117717.
QString facilityText(qint64 number);
// "8117717 (123/56789)"
QString cardNumberBothForms(qint64 number);
