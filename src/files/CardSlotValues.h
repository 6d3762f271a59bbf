#pragma once
// The card table's slots as the exchange formats see them, and the changes
// of an import put into the table. Every stored row counts, hidden ones too.
#include "exchange/SimpleAppend.h"
#include "exchange/SlotRecord.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Table;

std::vector<SlotRecord> collectSlotRecords(const Table& cards);
SlotRecord slotRecordAt(const Table& cards, int storedRow);
// `VEKSerial` of the carrier row (the first row); nullopt when null or no row.
std::optional<qint64> carrierSerial(const Table& cards);
// The decimal texts of every non-null `CardNoSaved`.
QSet<QString> savedCardNumberTexts(const Table& cards);
// The stored position after the last row whose `CardNoSaved` is not 0 (null
// counting as 0): where an append starts. 0 when no slot holds a card.
int firstRowAfterLastCard(const Table& cards);

// Puts the changes into the rows with their `ID`, in file order. A person
// that the code page cannot hold is refused with a log line. Returns how many
// changes found their slot; the log gets one line for the changes that named
// slots the table does not have.
// The table must be unfiltered and in the browse state.
int applySlotChanges(Table& cards, const std::vector<SlotChange>& changes, const QString& codePage,
                     QStringList& log);
// Fills the rows from stored position `firstRow` on with the cards, in order.
// The rows must exist (see planAppend's `freeSlots`).
void applyAppendedCards(Table& cards, int firstRow, const std::vector<AppendCard>& appended,
                        const QString& codePage, QStringList& log);
// Sets `IsCardChanged` to `value` on every row `wanted` accepts, with the
// display suspended; the current row stays.
void markCardRows(Table& cards, bool value, const std::function<bool(const Table&)>& wanted);
// The slots marked for change (`IsCardChanged`), counted over the stored rows.
int markedSlotCount(const Table& cards);
// The highest ID of a slot marked for change; 0 when none is.
int highestMarkedSlot(const Table& cards);
// The current row's `CardNoSaved` holds a number.
bool holdsCard(const Table& cards);
