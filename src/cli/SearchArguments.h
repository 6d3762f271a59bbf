#pragma once
// What the search commands (vtd find, readers --find) share: the field named
// by its item text, the exit code of a search that finds nothing, and a log
// that goes to the error stream.
#include "cli/ExitCodes.h"
#include "data/TableSearch.h"

#include <QTextStream>

// Nothing matches: nothing is printed.
inline constexpr int kExitNoMatch = kExitFailed;

// The entry of `fields` whose item text is `item`; nullptr after writing
// "<command>: unknown field ..." with the items to `err`.
const SearchField* searchFieldArgument(const QList<SearchField>& fields, const QString& item,
                                       const QString& command, QTextStream& err);
