#pragma once
// How field values are printed: null as nothing, Boolean as 0/1, integers in
// decimal, texts as they are, except that a backslash, CR, LF and the
// characters in `separators` are escaped with a backslash (\\, \r, \n, \;) so
// every value stays on its line and in its column.
#include "data/FieldValue.h"

QString cliValueText(const FieldValue& value, const QString& separators = QString());
