#pragma once
// What a reader's data file keeps marked for the next write, read back from
// disk. Header only: the tests that use it link the data library.
#include "data/CardTable.h"
#include "data/TableFile.h"

#include <QList>
#include <QString>

// The IDs of the slots marked for change, in slot order; {-1} when the file
// cannot be loaded.
inline QList<int> markedSlots(const QString& path)
{
    auto cards = makeCardTable();
    if (!loadTable(*cards, path).ok)
        return {-1};
    QList<int> marked;
    for (bool more = cards->first(); more; more = cards->next())
        if (cards->asBool(CardField::IsCardChanged))
            marked << cards->asInt(CardField::ID);
    return marked;
}

// Whether the carrier row marks the reader's parameters for writing; false
// when the file cannot be loaded.
inline bool parametersMarked(const QString& path)
{
    auto cards = makeCardTable();
    return loadTable(*cards, path).ok && cards->locate(CardField::ID, FieldValue(1))
           && cards->asBool(CardField::IsParamChanged);
}
