#pragma once
// The CSV card list of one reader: UTF-8 with a byte-order mark, CR LF after
// every line, ";" between fields without any quoting. Line 1 holds the
// reader's serial number, line 2 is empty, line 3 the heading, then one line
// per slot: ID;CardNoSaved;CardHolder;FuncVEK.
#include "exchange/ParsedImport.h"

#include <QByteArray>
#include <optional>

inline const QString kCsvHeading = QStringLiteral("ID;CardNoSaved;CardHolder;FuncVEK");

// The file's bytes. An occupied slot without a function code gets "40".
QByteArray writeCardsCsv(std::optional<qint64> serial, const std::vector<SlotRecord>& records);

// Complete when the file has at least `rowCount` lines and the first field of
// its last non-empty line is a whole number of at least `rowCount`. A last ID
// that is not a whole number, or no non-empty line, is not complete.
FileCompleteness checkCsvCompleteness(const QStringList& lines, int rowCount);
QString csvIncompleteQuestion(const QString& fileName, const FileCompleteness& found, int rowCount);

// The changes of the file's lines. Each line naming a slot by a whole-number
// ID sets its card number (empty: none), its person and, when the field is a
// storable function code, its function. A card number that is not a whole
// number from 1 to 16777214, or a function code of two hexadecimal digits not
// starting with 0 or 4, is refused with a log line naming the slot and leaves
// that field as it was. A line holding a control character is refused whole,
// as a line that cannot be read.
ParsedImport parseCardsCsv(const QStringList& lines);
