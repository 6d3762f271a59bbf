/*
 * Reads card slots out of the table for the exports and writes parsed imports and appended cards
 * back into it. Reads go over stored rows by position, so hidden rows count. The writers move the
 * table's cursor and edit and post row by row, leaving edit scopes and snapshots to their callers.
 * Holder text is checked against the code page first, and a refusal is logged instead of stored.
 * The two marked-slot helpers both count from one scan of IsCardChanged over the stored rows.
 */
#include "files/CardSlotValues.h"

#include "data/CardTable.h"
#include "data/CodePageCheck.h"
#include "data/Table.h"
#include "data/TableScopes.h"

#include <QList>
#include <algorithm>
#include <map>

namespace {
// A null field gives nullopt rather than 0, so an empty card number stays apart from card 0.
std::optional<qint64> optionalNumber(const FieldValue& v)
{
    if (isNull(v))
        return std::nullopt;
    return qint64(toInt(v));
}

// Sets the person unless the code page cannot hold it.
void setHolder(Table& cards, const QString& holder, int line, const QString& codePage, QStringList& log)
{
    if (const auto problem = unstorableTextMessage(holder, codePage)) {
        log << QStringLiteral("> ERROR: person on line %1 not taken: ").arg(line) + *problem;
        return;
    }
    cards.setValue(CardField::CardHolder, holder);
}

FieldValue cardValue(const std::optional<qint64>& cardNo)
{
    // A present number is stored as a 32-bit field value, a missing one as a null field.
    return cardNo ? FieldValue(qint32(*cardNo)) : FieldValue();
}
} // namespace

SlotRecord slotRecordAt(const Table& cards, int storedRow)
{
    SlotRecord slot;
    // A slot without an ID keeps the SlotRecord's default id.
    if (const auto id = optionalNumber(cards.storedValue(storedRow, cards.fieldIndex(CardField::ID))))
        slot.id = qint32(*id);
    slot.cardNo = optionalNumber(cards.storedValue(storedRow, cards.fieldIndex(CardField::CardNoSaved)));
    slot.holder = toText(cards.storedValue(storedRow, cards.fieldIndex(CardField::CardHolder)));
    slot.funcCode = toText(cards.storedValue(storedRow, cards.fieldIndex(CardField::FuncVEK)));
    return slot;
}

std::vector<SlotRecord> collectSlotRecords(const Table& cards)
{
    std::vector<SlotRecord> records;
    records.reserve(std::size_t(cards.storedRowCount()));
    for (int row = 0; row < cards.storedRowCount(); ++row)
        records.push_back(slotRecordAt(cards, row));
    return records;
}

std::optional<qint64> carrierSerial(const Table& cards)
{
    if (cards.storedRowCount() == 0)
        return std::nullopt;
    return optionalNumber(cards.storedValue(0, cards.fieldIndex(CardField::VEKSerial)));
}

QSet<QString> savedCardNumberTexts(const Table& cards)
{
    QSet<QString> texts;
    const int cardNo = cards.fieldIndex(CardField::CardNoSaved);
    for (int row = 0; row < cards.storedRowCount(); ++row)
        if (const FieldValue v = cards.storedValue(row, cardNo); !isNull(v))
            texts.insert(toText(v));
    return texts;
}

int firstRowAfterLastCard(const Table& cards)
{
    const int cardNo = cards.fieldIndex(CardField::CardNoSaved);
    // Scans from the end, so gaps before the last card stay unused, e.g. numbers 5, 0, 7, null,
    // null give 3.
    for (int row = cards.storedRowCount() - 1; row >= 0; --row)
        if (toInt(cards.storedValue(row, cardNo)) != 0)
            return row + 1;
    return 0;
}

int applySlotChanges(Table& cards, const std::vector<SlotChange>& changes, const QString& codePage,
                     QStringList& log)
{
    // Grouping by ID keeps file order within a slot: two changes for slot 4 are applied in one
    // edit, a later value replacing an earlier one, and both count as taken.
    std::map<qint32, std::vector<const SlotChange*>> byId;
    for (const SlotChange& change : changes)
        byId[change.id].push_back(&change);

    int taken = 0;
    const int id = cards.fieldIndex(CardField::ID);
    // The scan stops once every ID has found its row; found entries are erased, so whatever is
    // left named no slot.
    for (bool more = cards.first(); more && !byId.empty(); more = cards.next()) {
        const FieldValue rowId = cards.value(id);
        if (isNull(rowId))
            continue;
        const auto found = byId.find(toInt(rowId));
        if (found == byId.end())
            continue;
        cards.edit();
        for (const SlotChange* change : found->second) {
            if (change->setCardNo)
                cards.setValue(CardField::CardNoSaved, cardValue(change->cardNo));
            if (change->setHolder)
                setHolder(cards, change->holder, change->line, codePage, log);
            if (change->setFuncCode)
                cards.setValue(CardField::FuncVEK, change->funcCode ? FieldValue(*change->funcCode) : FieldValue());
            ++taken;
        }
        cards.post();
        byId.erase(found);
    }
    int withoutSlot = 0;
    for (const auto& [slotId, list] : byId)
        withoutSlot += int(list.size());
    if (withoutSlot > 0)
        log << QStringLiteral("> ERROR: %1 line(s) name slots the card table does not have; skipped.")
                   .arg(withoutSlot);
    return taken;
}

void applyAppendedCards(Table& cards, int firstRow, const std::vector<AppendCard>& appended,
                        const QString& codePage, QStringList& log)
{
    // Stored position firstRow is passed as record number firstRow + 1; the loop ends at the first
    // row that cannot be reached.
    if (appended.empty() || !cards.moveToRecNo(firstRow + 1))
        return;
    for (std::size_t i = 0; i < appended.size(); ++i) {
        if (i > 0 && !cards.next())
            return;
        const AppendCard& card = appended[i];
        cards.edit();
        cards.setValue(CardField::CardNoSaved, card.cardNo);
        if (card.holder)
            setHolder(cards, *card.holder, card.line, codePage, log);
        if (card.funcCode)
            cards.setValue(CardField::FuncVEK, *card.funcCode);
        cards.post();
    }
}

namespace {
// The IDs of the slots marked for change, over the stored rows.
QList<int> markedIds(const Table& cards)
{
    const int idField = cards.fieldIndex(CardField::ID);
    const int markField = cards.fieldIndex(CardField::IsCardChanged);
    QList<int> ids;
    for (int row = 0; row < cards.storedRowCount(); ++row) {
        const FieldValue id = cards.storedValue(row, idField);
        if (!isNull(id) && toBool(cards.storedValue(row, markField)))
            ids << int(toInt(id));
    }
    return ids;
}
} // namespace

int markedSlotCount(const Table& cards)
{
    return int(markedIds(cards).size());
}

int highestMarkedSlot(const Table& cards)
{
    const QList<int> ids = markedIds(cards);
    // E.g. marked IDs 4, 12, 7 give 12.
    return ids.isEmpty() ? 0 : *std::max_element(ids.begin(), ids.end());
}

void markCardRows(Table& cards, bool value, const std::function<bool(const Table&)>& wanted)
{
    // Display and row-change reactions are held off for the whole pass, and the bookmark puts the
    // cursor back where it was.
    DisplaySuspension frozen(cards);
    RowChangeReactionPause paused(cards);
    const Bookmark current = cards.bookmark();
    for (bool more = cards.first(); more; more = cards.next()) {
        if (!wanted(cards))
            continue;
        cards.edit();
        cards.setValue(CardField::IsCardChanged, value);
        cards.post();
    }
    cards.gotoBookmark(current);
}

bool holdsCard(const Table& cards)
{
    return !cards.isNull(CardField::CardNoSaved);
}
