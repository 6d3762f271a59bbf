/*
 * Finds the last card slot in use and moves to a slot through the "Last card ID" label.
 */
#include "data/LastCardId.h"

#include "data/CardTable.h"

int lastUsedSlot(const Table& cards)
{
    const int saved = cards.fieldIndex(CardField::CardNoSaved);
    // Searching from the end stops at the first row found; row index 4 gives record number 5.
    for (int row = cards.recordCount() - 1; row >= 0; --row) {
        if (toInt(cards.valueAt(row, saved)) != 0)
            return row + 1;
    }
    return 0;
}

QString updateLastSavedCardId(const Table& cards)
{
    return QString::number(lastUsedSlot(cards));
}

bool goToLastCardRow(Table& cards, const QString& labelText)
{
    bool ok = false;
    const qint32 id = labelText.toInt(&ok);
    if (!ok)
        return false;
    // The label reads 0 when no slot is used, and that case goes to the first slot.
    return cards.locate(CardField::ID, id == 0 ? 1 : id);
}
