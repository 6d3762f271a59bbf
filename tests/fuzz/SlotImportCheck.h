#pragma once
// The part the CSV and EEP fuzz targets share: the parsed lines keep the
// import rules, and putting them into the card table leaves every slot sound.
#include "ExchangeInvariants.h"
#include "FuzzTable.h"
#include "files/CardSlotValues.h"

inline void checkSlotImport(const QStringList& lines, const ParsedImport& parsed)
{
    const QString fault = slotImportFault(lines, parsed);
    fuzzCheck(fault.isEmpty(), fault);
    Table& cards = fuzzTable();
    QStringList log;
    const int taken = applySlotChanges(cards, parsed.changes, QStringLiteral("windows-1252"), log);
    fuzzCheck(taken <= int(parsed.changes.size()), QStringLiteral("more taken than read"));
    checkFuzzTable(cards);
}
