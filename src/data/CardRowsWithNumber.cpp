/*
 * Lists the visible card rows that hold a saved card number.
 */
#include "data/CardRowsWithNumber.h"

#include "data/CardTable.h"

QList<int> cardRowsWithNumber(const Table& cards)
{
    QList<int> rows;
    const int field = cards.fieldIndex(CardField::CardNoSaved);
    // recordCount counts the visible rows, so rows hidden by a filter are not listed.
    for (int row = 0; row < cards.recordCount(); ++row)
        if (!isNull(cards.valueAt(row, field)))
            rows << row;
    return rows;
}
