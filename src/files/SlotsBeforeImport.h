#pragma once
// The card table's slots as an import finds them, to tell afterwards which
// slots the import changed. Only those are set for change (`IsCardChanged`),
// so the next card update writes what now differs from the reader and
// nothing else: importing an unchanged export marks no slot. A slot that was
// set for change before the import stays set.
#include "exchange/SlotRecord.h"

#include <QHash>

class Table;

class SlotsBeforeImport {
public:
    // Takes every stored row of `cards`, hidden ones too.
    explicit SlotsBeforeImport(const Table& cards);

    // Sets `IsCardChanged` on every row whose card number, person or function
    // differs from the slot with its `ID` before (a slot the table did not
    // have counts as empty) or that was set before, and clears it on every
    // other row: the marks of a table read from another reader's file do not
    // tell what this reader holds. Returns how many slots the import changed.
    // The table must be unfiltered and in the browse state.
    int markChangedSlots(Table& cards) const;

private:
    struct Slot {
        SlotRecord content;
        bool marked = false;
    };
    QHash<qint32, Slot> m_slots;
};
