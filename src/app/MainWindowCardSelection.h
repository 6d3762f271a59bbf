#pragma once
// The card grid's multi-selection (`SelectedCardRows`): the rows selected in
// the grid, which "Delete card(s)" and "Set function(s)" act on.
#include <QList>

class QTableView;
class Table;

namespace MainWindowCardSelection {
// "Select ALL cards to delete/set": the selection becomes every card row with
// a card number; the current row stays current.
void selectRowsWithCardNumber(QTableView& grid, const Table& cards);
// "Deselect ALL cards to delete/set": with more than one row selected, only
// the current row stays selected; a single selected row is left as it is.
void deselectAll(QTableView& grid);
// The `ID`s of the selected card rows, in table order (the grid may show
// them sorted); rows without an `ID` are left out.
QList<int> selectedIds(const QTableView& grid, const Table& cards);
} // namespace MainWindowCardSelection
