#pragma once
// The card rows that "Select ALL cards to delete/set" selects in the card grid.
#include "data/Table.h"

#include <QList>

// The visible rows (0-based, in table order) whose `CardNoSaved` is not null.
QList<int> cardRowsWithNumber(const Table& cards);
