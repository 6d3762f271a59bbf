#pragma once
#include "link/ParamBlock.h"

class Table;

// The parameter values of the reader table's current row, as "Set parameters"
// edits them: nulls give 0, false or the empty text; an empty reader-mode
// field stays empty.
ParamBlockValues paramValuesOfReaderRow(const Table& readers);
