// libFuzzer target: a CSV card list read and put into a card table.
#include "SlotImportCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = splitTextLines(decodeUtf8Text(bytes));
    checkCsvCompleteness(lines, kFuzzSlots);
    checkSlotImport(lines, parseCardsCsv(lines));
    return 0;
}
