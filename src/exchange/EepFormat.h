#pragma once
// The EEP image of a reader's card area: one line per slot, "AAAA FC FF FF
// C1 C2 C3 FF FF" (address, function byte or FF, FF FF, the card number's
// three bytes most significant first or FF FF FF, FF FF), CR LF after every
// line, no heading. Slot ID i lies at 0100 + 8 x (i - 1).
#include "exchange/ParsedImport.h"

#include <QByteArray>

inline constexpr qint64 kFirstSlotAddress = 0x0100;
inline constexpr qint64 kSlotBytes = 8;
// The address of the last slot of a 2000-slot and of a 4000-slot reader.
inline constexpr qint64 kLastSmallReaderAddress = 0x3F78;
inline constexpr qint64 kLastLargeReaderAddress = 0x7DF8;

// The file's bytes; the addresses follow the records' order from 0100. A card
// number that three bytes cannot hold as a card (outside 1 to 16777214) is
// refused: its slot is written without a card and `log` gets a line naming it.
QByteArray writeCardsEep(const std::vector<SlotRecord>& records, QStringList* log = nullptr);

// Complete when the file has at least `rowCount` lines or its last non-empty
// line has an address at or after the last slot of a reader of that size
// (3F78 up to 2000 records, 7DF8 above). No non-empty line is not complete.
FileCompleteness checkEepCompleteness(const QStringList& lines, int rowCount);
QString eepIncompleteQuestion(const QString& fileName, const FileCompleteness& found, int rowCount);

// The changes of the file's lines: the address names the slot, the function
// byte FF gives no function, the card bytes FF FF FF an empty slot. A line
// whose address or card bytes are not hexadecimal, or whose address lies
// before 0100, or that holds a control character, is skipped with a log line
// naming it. A card number outside 1 to 16777214, or a function byte not
// starting with 0 or 4, is refused with a log line naming the line and leaves
// that field as it was.
ParsedImport parseCardsEep(const QStringList& lines);
