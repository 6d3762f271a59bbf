// The last "Read All Cards" against the reader's file: what differs, and the
// marks that make "Update cards" write exactly that.
#include "core/LinkOperations.h"

#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "files/CardSlotValues.h"
#include "files/ReaderFileSave.h"

#include <QSet>

std::optional<QList<SlotDifference>> LinkOperations::readDifferences()
{
    const QString readFile = m_results.readCardsFileBase();
    if (readFile.isEmpty() || readFile != m_ws.state().CurrentFileBase)
        return std::nullopt;
    const Table& cards = m_ws.cards();
    const auto read = readSlots(cards, m_results.readCardsSlotCount(), m_results.readCardsFunctions());
    if (!read)
        return std::nullopt;
    return compareSlots(*read, savedSlots(cards), m_results.readCardsWithFunctions());
}

std::optional<QList<SlotDifference>> LinkOperations::markReadDifferences()
{
    const auto differences = readDifferences();
    if (!differences)
        return std::nullopt;
    QSet<int> ids;
    for (const SlotDifference& d : *differences)
        ids.insert(d.id);
    const auto differs = [&ids](const Table& cards) {
        return !cards.isNull(CardField::ID) && ids.contains(cards.asInt(CardField::ID));
    };
    Table& cards = m_ws.cards();
    markCardRows(cards, true, differs);
    markCardRows(cards, false,
                 [&differs](const Table& t) { return t.asBool(CardField::IsCardChanged) && !differs(t); });
    if (!saveReaderFile(m_ws.files()).ok)
        return std::nullopt;
    return differences;
}
