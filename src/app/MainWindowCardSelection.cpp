/*
 * Works on the card grid's selection in terms of the card table's rows. The grid's model may be a
 * sorting proxy over the table, so each function maps between the grid's rows and the table's
 * before it selects or reads. Selecting goes from table row to shown index, and reading the IDs
 * goes from shown index back to table row.
 */
#include "app/MainWindowCardSelection.h"

#include "data/CardRowsWithNumber.h"
#include "data/CardTable.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>
#include <QTableView>

namespace MainWindowCardSelection {

namespace {
// Null when the grid shows the table model directly; callers then use the indexes unmapped.
const QAbstractProxyModel* sortedFace(const QTableView& grid)
{
    return qobject_cast<const QAbstractProxyModel*>(grid.model());
}
} // namespace

void selectRowsWithCardNumber(QTableView& grid, const Table& cards)
{
    // The table's rows are the grid model's source rows; the grid may show them sorted.
    QAbstractItemModel* shown = grid.model();
    const QAbstractProxyModel* sorted = sortedFace(grid);
    const QAbstractItemModel* table = sorted ? sorted->sourceModel() : shown;
    // Each selection range spans the whole shown row, from column 0 to the last column.
    const int lastColumn = shown->columnCount() - 1;
    QItemSelection selection;
    for (const int row : cardRowsWithNumber(cards)) {
        const QModelIndex source = table->index(row, 0);
        const QModelIndex first = sorted ? sorted->mapFromSource(source) : source;
        // A table row that the proxy does not show maps to an invalid index and is skipped.
        if (first.isValid())
            selection.select(first, shown->index(first.row(), lastColumn));
    }
    // ClearAndSelect replaces the old selection in one step and leaves the current index where it
    // was.
    grid.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void deselectAll(QTableView& grid)
{
    QItemSelectionModel* selection = grid.selectionModel();
    if (selection->selectedRows().size() <= 1)
        return;
    const QModelIndex current = selection->currentIndex();
    if (current.isValid())
        selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection->clearSelection();
}

QList<int> selectedIds(const QTableView& grid, const Table& cards)
{
    const QAbstractProxyModel* sorted = sortedFace(grid);
    const int idField = cards.fieldIndex(CardField::ID);
    QList<int> rows;
    for (const QModelIndex& index : grid.selectionModel()->selectedRows())
        rows << (sorted ? sorted->mapToSource(index) : index).row();
    // Sorting the table rows gives the IDs in table order, whatever order the grid shows or the
    // rows were selected in.
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    for (const int row : std::as_const(rows)) {
        const FieldValue id = cards.valueAt(row, idField);
        if (!isNull(id))
            ids << toInt(id);
    }
    return ids;
}

} // namespace MainWindowCardSelection
