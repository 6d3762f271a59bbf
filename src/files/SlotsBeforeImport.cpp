#include "files/SlotsBeforeImport.h"

#include "data/CardTable.h"
#include "data/FuncCode.h"
#include "data/Table.h"
#include "files/CardSlotValues.h"

namespace {
// What the reader is given for a slot: 0 is no card, as an empty number is,
// and a slot without a function gets the default code; the letter case of a
// code does not matter. The person goes with the slot in the data file.
bool sameSlotContent(const SlotRecord& a, const SlotRecord& b)
{
    const auto card = [](const SlotRecord& s) { return s.cardNo.value_or(0); };
    const auto func = [](const SlotRecord& s) {
        return s.funcCode.isEmpty() ? DefaultFuncCode : s.funcCode.toUpper();
    };
    return card(a) == card(b) && a.holder == b.holder && func(a) == func(b);
}
} // namespace

SlotsBeforeImport::SlotsBeforeImport(const Table& cards)
{
    const int mark = cards.fieldIndex(CardField::IsCardChanged);
    for (int row = 0; row < cards.storedRowCount(); ++row) {
        const SlotRecord slot = slotRecordAt(cards, row);
        if (slot.id)
            m_slots.insert(*slot.id, {slot, toBool(cards.storedValue(row, mark))});
    }
}

int SlotsBeforeImport::markChangedSlots(Table& cards) const
{
    const int mark = cards.fieldIndex(CardField::IsCardChanged);
    int changed = 0;
    for (bool more = cards.first(); more; more = cards.next()) {
        const SlotRecord now = slotRecordAt(cards, cards.storedIndexOf(cards.recNo() - 1));
        if (!now.id)
            continue;
        const Slot before = m_slots.value(*now.id);
        const bool differs = !sameSlotContent(before.content, now);
        changed += differs ? 1 : 0;
        const bool wanted = differs || before.marked;
        if (toBool(cards.value(mark)) == wanted)
            continue;
        cards.edit();
        cards.setValue(mark, wanted);
        cards.post();
    }
    return changed;
}
