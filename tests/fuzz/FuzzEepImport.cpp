// libFuzzer target: an EEP image read and put into a card table.
#include "SlotImportCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = splitTextLines(decodeLocalText(bytes));
    checkEepCompleteness(lines, kFuzzSlots);
    checkSlotImport(lines, parseCardsEep(lines));
    return 0;
}
