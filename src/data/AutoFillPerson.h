#pragma once
// "Auto-fill person": numbered person names (Key_1, Key_1, Key_2, ...) into a
// run of card rows from the current one on. Person names live only in the
// data file, so no row is marked for a write.
#include "data/Table.h"

class OperatorQuestions;

// The `ID` of the last row, in table order, whose `CardNoSaved` is not null;
// 0 when no row has one.
int lastFilledSlotId(const Table& cards);

// What the dialog's boxes hold when OK is clicked.
struct AutoFillRequest {
    QString records;     // number of rows to fill
    QString startNumber; // empty or not a number: the names are emptied
    QString prefix;
    int repeat = 0;      // each number is used repeat + 1 times in a row
    QString codePage = QString::fromLatin1(vtd::kDefaultCodePage);
};

struct AutoFillResult {
    bool filled = false;
    // The number of rows as finally used; differs from the request when the
    // operator let it be corrected to the number of slots left.
    int records = 0;
};

// Asks its questions through `questions`, then fills `CardHolder` of the rows
// from the current one on (stopping after the last row); the current row is
// then the one after the last filled. Nothing is changed when the number of
// records is missing, the operator cancels the emptying of names, or the
// prefix holds a character the code page cannot store.
AutoFillResult autoFillPerson(Table& cards, OperatorQuestions& questions, const AutoFillRequest& request);
