#pragma once
// What a card number entered for a slot must be, and how a pasted number is
// read. 16777215 (FFFFFF) marks an empty slot in reader memory, so a card
// number is a whole number from 1 to 16777214.
#include <QString>
#include <optional>

inline constexpr qint64 MaxCardNo = 16777215;

// `IsValidCardNo`: the text reads as a whole number of at least 1 and below MaxCardNo.
bool isValidCardNo(const QString& text);
// The plain decimal text of a valid card number ("+42" and "42" give "42");
// nullopt for a text isValidCardNo refuses.
std::optional<QString> cardNoText(const QString& text);
// A clipboard text that reads as a 32-bit whole number, as plain decimal: a
// signed decimal number, or a hexadecimal one after "$" or "0x" (0 to FFFFFFFF).
// "0042" gives "42", "$FF" and "0xff" give "255", "-5" stays "-5"; nullopt for
// any other text, which is pasted as it is.
std::optional<QString> pastedNumberAsDecimal(const QString& clipboardText);
