#pragma once
// Which card numbers and function codes an import may put into a slot: only
// what a reader can store, so nothing else ever reaches a reader write.
#include <QString>

// The card numbers a reader slot can hold (FFFFFF marks an empty slot).
inline constexpr qint64 kFirstCardNumber = 1;
inline constexpr qint64 kLastCardNumber = 16777214;

inline bool isStorableCardNumber(qint64 number)
{
    return number >= kFirstCardNumber && number <= kLastCardNumber;
}

// Exactly two hexadecimal digits, either case.
bool isTwoHexDigits(const QString& text);
// Two hexadecimal digits starting with "0" or "4": a function code a slot
// may take, kept as written (a lower-case digit stays lower case).
bool isStorableFuncCode(const QString& text);
