// libFuzzer target: a simple card list appended after the last card.
#include "ExchangeInvariants.h"
#include "FuzzTable.h"
#include "files/CardSlotValues.h"

// Each input is a UTF-8 card list. Its append plan must pass appendPlanFault against the saved
// card numbers and free slots before it is applied.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Table& cards = fuzzTable();
    const QSet<QString> existing = savedCardNumberTexts(cards);
    const int firstRow = firstRowAfterLastCard(cards);
    // Only the slots after the last card can take new cards.
    const int freeSlots = kFuzzSlots - firstRow;
    const QStringList lines = splitTextLines(decodeUtf8Text(bytes));
    const AppendPlan plan = planAppend(lines, existing, freeSlots);
    const QString fault = appendPlanFault(lines, existing, freeSlots, plan);
    fuzzCheck(fault.isEmpty(), fault);
    QStringList log;
    applyAppendedCards(cards, firstRow, plan.cards, QStringLiteral("windows-1252"), log);
    checkFuzzTable(cards);
    // The new cards must fill exactly the rows after the old last card.
    fuzzCheck(firstRowAfterLastCard(cards) == firstRow + int(plan.cards.size()),
              QStringLiteral("the cards did not go after the last one"));
    return 0;
}
