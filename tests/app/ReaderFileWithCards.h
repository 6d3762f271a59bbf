#pragma once
// A reader data file for the window tests: reader 100, 2000 slots, of which
// slots 1 to 3 hold cards 1001 to 1003.
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"

#include <QTest>

inline void writeReaderFile(const QString& path)
{
    auto cards = makeCardTable();
    fillNewCardTable(*cards);
    QVERIFY(setNewFileCarrierDefaults(*cards, 100));
    for (int id = 1; id <= 3; ++id) {
        QVERIFY(cards->locate(CardField::ID, FieldValue(qint32(id))));
        cards->edit();
        cards->setValue(CardField::CardNoSaved, FieldValue(qint32(1000 + id)));
        cards->post();
    }
    QVERIFY(saveTable(*cards, path).ok);
}
