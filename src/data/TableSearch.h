#pragma once
// The search of the two search boxes over the reader and card tables: for the
// field the operator picks, how a row matches the typed text, where the search
// starts, and whether the box takes digits only. The window, vek02-cli and the
// tests run the same findRow().
#include "common/LogSink.h"
#include "data/Table.h"

#include <QList>

enum class SearchMatch {
    Contains,           // the typed text occurs in the field's text
    ContainsIgnoreCase, // the same, letter case ignored
    BeginsWith,         // the field's text begins with the typed text
    Equal,              // the field's text equals the typed text
    EqualIgnoreCase,
    Version,            // VersionFromText(typed text) equals the field
    RelaySeconds,       // the typed whole number of seconds times 2 equals the field
    BooleanOne,         // the field equals (typed text == "1")
};

struct SearchField {
    QString item;  // the field list's item text
    QString field; // the table field searched
    SearchMatch match = SearchMatch::Contains;
    bool fromFirstRow = false; // else from the row after the current one
    bool digitsOnly = false;   // the box takes digits only
    QString hint;              // the box's hint while the field is picked; empty for none
};

// `cbSearchField1`, over the reader table, in item order.
const QList<SearchField>& readerSearchFields();
// `cbSearchField2`, over the card table, in item order.
const QList<SearchField>& cardSearchFields();
// The entry whose item text is `item` (exactly); nullptr when none.
const SearchField* searchFieldByItem(const QList<SearchField>& fields, const QString& item);

// Hint of the Boolean search fields.
QString booleanSearchHint();

// The version number a dotted text names: the first three parts, each written
// in hexadecimal and joined, read as one hexadecimal number ("2.0.6" gives
// 0x206). 0 when any of the three is missing or not a whole number.
qint32 VersionFromText(const QString& text);

enum class SearchOutcome {
    Found,      // a matching row is current
    NotFound,   // none matches; nothing moved
    NotANumber, // the field needs a whole number and the text is none: nothing searched
};

// The search of a search box (SearchBox1InvokeSearch, SearchBox2InvokeSearch):
// looks for a matching row where the field's rule starts; when none is found
// there, the current row is not the first and a row before it matches, goes to
// the first row (display suspended) and looks again from it. A found row becomes current, which runs
// the table's row-change reaction. A null field never matches. When the text
// is not the number the field needs, nothing moves and `log` gets the reason.
// With `includeCurrent` the current row is looked at first whatever the
// field's rule (a search from the command line, where no row was current
// before, starts on the first row and must not skip it).
SearchOutcome findRow(Table& table, const SearchField& field, const QString& text, LogSink* log = nullptr,
                      bool includeCurrent = false);
