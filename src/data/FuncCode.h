#pragma once
// The function code of a card slot: two characters, "4" (R contact on) or "0"
// (off) followed by one hexadecimal digit, the function number 0..15. It is the
// hexadecimal text of the byte the reader stores for the slot.
#include <QString>
#include <QStringList>

struct FuncCode {
    bool rActive = true;
    int funcNo = 0;
    bool operator==(const FuncCode&) const = default;
};

inline const QString DefaultFuncCode = QStringLiteral("40");

// `funcNo` must be 0..15 (the item index of the function list).
QString makeFuncCode(bool rActive, int funcNo);
// Never fails: a code whose second character is not a hexadecimal digit (or
// that is shorter than two characters) reads as R on, function 0.
FuncCode splitFuncCode(const QString& code);
// Display text of a function number; empty outside 0..15.
QString funcNoText(int funcNo);

// The sixteen items of the function list boxes, index = function number.
QStringList funcListItems();
// Hint of the card search box for the "R/Card function" field, CR LF separated.
QString funcCodeHint();
