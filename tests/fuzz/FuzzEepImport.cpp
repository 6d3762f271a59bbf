// libFuzzer target: an EEP image read and put into a card table.
#include "ExchangeInvariants.h"
#include "FuzzTable.h"
#include "files/CardSlotValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString fault = eepImportFault(bytes, kFuzzSlots);
    fuzzCheck(fault.isEmpty(), fault);
    const ParsedImport parsed = parseCardsEep(splitTextLines(decodeLocalText(bytes)));
    Table& cards = fuzzTable();
    QStringList log;
    const int taken = applySlotChanges(cards, parsed.changes, false, QStringLiteral("windows-1252"), log);
    fuzzCheck(taken <= int(parsed.changes.size()), QStringLiteral("more taken than read"));
    checkFuzzTable(cards);
    return 0;
}
