#pragma once
// What the import fuzz targets share: a small card table to import into, the
// checks on it afterwards, and the stop on a broken rule.
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "exchange/CardValueRules.h"
#include "files/TableSnapshot.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>

inline constexpr int kFuzzSlots = 40;

// A fault stops the run, so libFuzzer keeps the input that caused it.
inline void fuzzCheck(bool holds, const QString& what)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken rule: %s\n", qPrintable(what));
    std::abort();
}

inline std::unique_ptr<Table> buildFuzzTable()
{
    auto cards = makeCardTable();
    appendEmptyCardSlots(*cards, 1, kFuzzSlots);
    for (int id = 1; id <= 10; ++id) {
        cards->moveToRecNo(id);
        cards->edit();
        cards->setValue(CardField::CardNoSaved, 100 + id);
        cards->post();
    }
    return cards;
}

// The table of kFuzzSlots slots, cards in slots 1 to 10, as it was before
// the last input: made once and put back for every input.
inline Table& fuzzTable()
{
    static const std::unique_ptr<Table> cards = buildFuzzTable();
    static const TableSnapshot fresh(*cards);
    fresh.restore(*cards);
    return *cards;
}

// Every slot is still there, in order, and holds nothing a reader cannot store.
inline void checkFuzzTable(const Table& cards)
{
    fuzzCheck(cards.storedRowCount() == kFuzzSlots, QStringLiteral("slot count changed"));
    const int id = cards.fieldIndex(CardField::ID);
    const int cardNo = cards.fieldIndex(CardField::CardNoSaved);
    const int func = cards.fieldIndex(CardField::FuncVEK);
    for (int row = 0; row < kFuzzSlots; ++row) {
        fuzzCheck(toInt(cards.storedValue(row, id)) == row + 1, QStringLiteral("slot %1 moved").arg(row + 1));
        const FieldValue number = cards.storedValue(row, cardNo);
        fuzzCheck(isNull(number) || isStorableCardNumber(toInt(number)),
                  QStringLiteral("slot %1 holds card %2").arg(row + 1).arg(toInt(number)));
        const FieldValue code = cards.storedValue(row, func);
        fuzzCheck(isNull(code) || isStorableFuncCode(toText(code)),
                  QStringLiteral("slot %1 holds function %2").arg(row + 1).arg(toText(code)));
    }
}
