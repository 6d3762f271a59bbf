#pragma once
// A reader's parameter block between the tables: the reader table's current
// row and the card table's carrier row (the first row, which keeps the
// parameters in the reader's data file).
#include "common/ParamBlockValues.h"
#include "data/Table.h"

// The parameter values of the reader table's current row, as "Set parameters"
// edits them: nulls give 0, false or the empty text; an empty reader-mode
// field stays empty.
ParamBlockValues paramValuesOfReaderRow(const Table& readers);

// Puts `serial` and the parameters into the carrier row with `IsParamChanged`
// false (an empty reader-mode value as 0), leaving the slot fields, `Note` and
// `Version` alone, and returns to the row that was current. Moving to the
// carrier row and back runs the row-change reaction like any move. False when
// the table is empty.
bool putParamsInCarrier(Table& cards, qint32 serial, const ParamBlockValues& params);
