#pragma once
// A reader's data file (.vtd) as the program makes it ("Create file"): the
// empty slots of a small reader (or up to `slotCount`), the carrier values of a
// new reader with its serial number; then what a test puts into the rows.
// Header only: the tests that use it link the data library.
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"

#include <functional>
#include <memory>

class ReaderFileBuilder {
public:
    explicit ReaderFileBuilder(qint32 serial, int slotCount = kSmallReaderSlots)
        : m_cards(makeCardTable())
    {
        fillNewCardTable(*m_cards);
        if (slotCount > kSmallReaderSlots)
            appendEmptyCardSlots(*m_cards, kSmallReaderSlots + 1, slotCount);
        m_ok = setNewFileCarrierDefaults(*m_cards, serial);
    }

    // `field` of slot `id` (slot 1 is also the carrier row of the reader's values).
    ReaderFileBuilder& set(qint32 id, const char* field, const FieldValue& value)
    {
        m_ok = m_ok && m_cards->locate(CardField::ID, FieldValue(id))
               && setFieldValue(*m_cards, field, value);
        return *this;
    }
    // Slots first..last hold the saved card numbers firstCard, firstCard + 1, ...
    ReaderFileBuilder& cards(qint32 firstId, qint32 lastId, qint32 firstCard)
    {
        for (qint32 id = firstId; id <= lastId; ++id)
            set(id, CardField::CardNoSaved, firstCard + (id - firstId));
        return *this;
    }
    // Anything else, on the table itself.
    ReaderFileBuilder& edit(const std::function<void(Table&)>& change)
    {
        if (change)
            change(*m_cards);
        return *this;
    }

    Table& table() { return *m_cards; }

    // Writes the file; false when a row was missing or the file cannot be written.
    bool write(const QString& path)
    {
        return m_ok && saveTable(*m_cards, path).ok;
    }

private:
    std::unique_ptr<Table> m_cards;
    bool m_ok = true;
};
