#pragma once
// The "Last card ID" label: the record number of the last slot holding a card.
#include "data/Table.h"

// Record number of the last row whose `CardNoSaved` is not 0 (null counting as
// 0), searching from the last row; 0 when there is none. Moves nothing.
int lastUsedSlot(const Table& cards);
// The label text: the decimal text of lastUsedSlot.
QString updateLastSavedCardId(const Table& cards);
// A click on the label: when its text is a whole number, locate the row with
// that `ID` (`ID` 1 for 0); any other text ("?" before a reader is selected)
// does nothing. Returns whether a row was located.
bool goToLastCardRow(Table& cards, const QString& labelText);
