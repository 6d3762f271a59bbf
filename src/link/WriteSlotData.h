#pragma once
#include <QString>
#include <optional>

// The data written into one card slot. A slot record is the function code,
// FF FF, three card-number bytes, FF FF.

// One slot as the card table holds it.
struct CardSlot {
    int id = 0;
    QString cardNo;   // decimal; empty or "0" is no card
    QString funcCode; // two characters; empty gives the default code "40"
};

// The three 2-byte words of the first six bytes of a slot (HLM:BUS).
struct SlotWords {
    QString part1;
    QString part2;
    QString part3;
};

// Why a slot must not be written: its card number is not one a card can have
// (1 to 16777214; none is fine) or its function code is not two hexadecimal
// digits beginning with 0 or 4 (empty is fine). Such values can come in with
// an import; written as they are they would corrupt the slot or its
// neighbour. The "> ERROR" log line naming the slot, or nullopt for a slot
// that may be written.
std::optional<QString> slotWriteRefusal(const CardSlot& slot);

// The 16 digits of a slot (M:BUS). No card is FFFFFF; with `deleteRun` a slot
// without a card gets the function code FF. Only for slots that pass
// slotWriteRefusal.
QString slotRecord(const CardSlot& slot, bool deleteRun);
// The same as three words at the slot's write location (HLM:BUS).
SlotWords slotWords(const CardSlot& slot, bool deleteRun);

// A deleted slot: "FFFFFFFFFFFFFFFF" and three words "FFFF".
QString deletedSlotRecord();
SlotWords deletedSlotWords();
