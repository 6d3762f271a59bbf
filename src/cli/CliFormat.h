#pragma once
// How field values are printed: null as nothing, Boolean as 0/1, integers in
// decimal, texts as they are, except that a backslash, CR, LF, tab and the
// characters in `separators` are escaped with a backslash (\\, \r, \n, \t, \;)
// and other control characters as \xHH, so every value stays on its line and
// in its column and nothing of it reaches the terminal as a control.
#include "data/FieldValue.h"

QString cliValueText(const FieldValue& value, const QString& separators = QString());
