// What the window adds to the writing commands: the card rows selected in the
// card grid.
#include "app/TForm1.h"

#include "app/MainWindowCardSelection.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "data/CardTable.h"

QList<int> TForm1::selectedCardIds() const
{
    Table& cards = m_core.tables().tblCards();
    QList<int> ids = MainWindowCardSelection::selectedIds(*m_cardGrid, cards);
    // Without a selection, the current row.
    if (ids.isEmpty() && !cards.isEmpty() && !cards.isNull(CardField::ID))
        ids << cards.asInt(CardField::ID);
    return ids;
}
