#pragma once
// The calculated-field handlers of the card table and the reader table.
#include "data/CalcRecord.h"

// FuncR_str and FuncVEK_str from FuncVEK; both stay null for a null or empty code.
void tblCardsCalcFields(CalcRecord& row);
// RelayT_Calc from RelayT and REX_calc from REX (each only when it has a
// value), Version_calc from Version (null counting as 0).
void tblVEKReadersCalcFields(CalcRecord& row);
