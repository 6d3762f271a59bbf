#pragma once
// A new reader's data file whose first `marked` slots hold card 200000 + ID
// with function 41, marked for change: what the update benches write.
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"

inline bool writeMarkedReaderFile(const QString& path, qint32 serial, int marked)
{
    auto cards = makeCardTable();
    fillNewCardTable(*cards);
    if (!setNewFileCarrierDefaults(*cards, serial))
        return false;
    for (bool more = cards->first(); more; more = cards->next()) {
        const int id = cards->asInt(CardField::ID);
        if (id > marked)
            break;
        cards->edit();
        cards->setValue(CardField::CardNoSaved, FieldValue(qint32(200000 + id)));
        cards->setValue(CardField::FuncVEK, QStringLiteral("41"));
        cards->setValue(CardField::IsCardChanged, true);
        cards->post();
    }
    return saveTable(*cards, path).ok;
}
