#pragma once
#include <QtGlobal>
#include <optional>

class LogSink;

// Where a card slot lies in reader memory. The flat layout: parameter block at
// 0000, slot ID (1 to 4000) at 0100 + 8 * (ID - 1), 8 bytes each (function
// code, FF FF, three card-number bytes, FF FF).

// The HLM:BUS view of a slot: page code (810 + page), sub-page code
// (8110 + 16 * (bank - 1) + page, or -1 in bank 0) and a location in the page.
struct CardLocation {
    qint64 page = 0;
    qint64 subPage = -1;
    qint64 loc = 0;
};

// Page, sub-page and the read location of the slot's card number (byte 2 of
// the slot). nullopt, and nothing logged, for an ID outside 1 to 4000. With a
// log, writes the "Calculating locations:" block.
std::optional<CardLocation> calcCardLocation(int id, LogSink* log);
// The M:BUS address of slot ID; no range check. With a log, writes the
// "Calculating locations:" block.
qint64 CalcMbusLocation(int id, LogSink* log);

// Location of a write of the slot of a card-table row on the HLM:BUS: as
// calcCardLocation with logging, with `loc` the write location of the slot's
// first byte. A row without an ID, or one outside the slot area, logs
// "> ERROR calculating location!" and gives nullopt.
std::optional<CardLocation> hlmSlotWriteLocation(std::optional<int> rowId, LogSink& log);
// The M:BUS address of the slot of a card-table row, logged; the same error
// for a row without an ID or outside the slot area.
std::optional<qint64> MbusSlotLocation(std::optional<int> rowId, LogSink& log);
