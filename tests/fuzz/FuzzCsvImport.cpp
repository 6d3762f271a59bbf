// libFuzzer target: a CSV card list read and put into a card table.
#include "ExchangeInvariants.h"
#include "FuzzTable.h"
#include "files/CardSlotValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = splitTextLines(decodeUtf8Text(bytes));
    checkCsvCompleteness(lines, kFuzzSlots);
    const ParsedImport parsed = parseCardsCsv(lines);
    const QString fault = slotImportFault(lines, parsed);
    fuzzCheck(fault.isEmpty(), fault);
    Table& cards = fuzzTable();
    QStringList log;
    const int taken = applySlotChanges(cards, parsed.changes, true, QStringLiteral("windows-1252"), log);
    fuzzCheck(taken <= int(parsed.changes.size()), QStringLiteral("more taken than read"));
    checkFuzzTable(cards);
    return 0;
}
