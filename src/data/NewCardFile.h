#pragma once
// The content of a new reader data file: empty card slots, then the carrier
// values of a reader that has no parameters yet.
#include "data/Table.h"

// Appends rows with only `ID` set, `firstId` to `lastId`.
void appendEmptyCardSlots(Table& cards, int firstId, int lastId);
// Clears the card table and fills it with 2000 empty slots (IDs 1 to 2000);
// the first row is current.
void fillNewCardTable(Table& cards);
// The carrier values of a new file: the serial number (0 when not known yet),
// relay time 6, false, 0 and empty texts elsewhere; `Note` and `Version` stay null.
bool setNewFileCarrierDefaults(Table& cards, qint32 serial = 0);
