/*
 * Fills the card table for a new reader file. It first makes the empty slots, then writes the
 * default parameter values into the carrier row. The display stays suspended while the rows are
 * added.
 */
#include "data/NewCardFile.h"

#include "data/CardTable.h"
#include "data/ReaderParamValues.h"
#include "data/TableScopes.h"

void appendEmptyCardSlots(Table& cards, int firstId, int lastId)
{
    DisplaySuspension suspended(cards);
    for (qint32 id = firstId; id <= lastId; ++id)
        cards.appendRecord({{CardField::ID, id}});
}

void fillNewCardTable(Table& cards)
{
    DisplaySuspension suspended(cards);
    cards.clear();
    // The nested suspension inside appendEmptyCardSlots is released before first() moves to the
    // first row.
    appendEmptyCardSlots(cards, 1, kSmallReaderSlots);
    cards.first();
}

bool setNewFileCarrierDefaults(Table& cards, qint32 serial)
{
    // Only RelayT is set on purpose; every other parameter keeps the default of ParamBlockValues.
    ParamBlockValues params;
    params.RelayT = kDefaultRelayT;
    return putParamsInCarrier(cards, serial, params);
}
