#pragma once
// What the two search boxes of the main window do with their text and field
// list; the search itself runs in the core (TableSearchOperations).
#include "data/TableSearch.h"

#include <functional>

class QLineEdit;
class QValidator;

namespace MainWindowSearchBox {
// A field picked in the field list (cbSearchField1Select, cbSearchField2Select):
// the box's hint is hidden, then the box takes digits only or any characters
// and shows the field's hint as the table says; its text stays. `digits` is
// the box's own digits-only validator (digitsValidator), kept for the next
// digits-only field.
void applyField(QLineEdit& box, QValidator& digits, const SearchField& field);
// A validator that takes digits only, owned by `box` and not set on it.
QValidator* digitsValidator(QLineEdit& box);
// The box's text changed (SearchBox1Change, SearchBox2Change): a text that is
// just "0" is emptied, so no search starts with 0 while "10" can be typed.
void emptyLoneZero(QLineEdit& box, const QString& text);
// Enter in the box runs `search` (SearchBox1InvokeSearch, SearchBox2InvokeSearch)
// whatever the text, also a text a digits-only field would not take (it stays
// when the field changes), so the search can say why it finds nothing.
void searchOnEnter(QLineEdit& box, std::function<void()> search);
// After a search that found nothing: "not found" at the box and its text
// selected, so the next typing replaces it. The text of the notice, or empty
// when the search found its row.
QString showOutcome(QLineEdit& box, SearchOutcome outcome);
} // namespace MainWindowSearchBox
