// What the window adds to the writing commands: the card rows selected in the
// card grid.
#include "app/TForm1.h"

#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "data/CardTable.h"

#include <QItemSelectionModel>
#include <QTableView>

QList<int> TForm1::selectedCardIds() const
{
    Table& cards = m_core.tables().tblCards();
    const int idField = cards.fieldIndex(CardField::ID);
    QList<int> ids;
    for (const QModelIndex& index : m_cardGrid->selectionModel()->selectedRows()) {
        const FieldValue id = cards.valueAt(index.row(), idField);
        if (!isNull(id))
            ids << toInt(id);
    }
    // Without a selection, the current row.
    if (ids.isEmpty() && !cards.isEmpty() && !cards.isNull(CardField::ID))
        ids << cards.asInt(CardField::ID);
    return ids;
}
