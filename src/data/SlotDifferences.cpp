/*
 * Builds slot lists from a card table and compares them slot by slot. savedSlots and readSlots
 * each turn a card table into a SlotContents list: the first from the saved columns, the second
 * from the read column plus separately passed function codes. compareSlots walks two such lists up
 * to the longer one and tags each differing slot add, remove, change or function. countDifferences
 * folds those tags into three counters, which differenceSummary and updateConsequences turn into
 * text, while differenceHeader and differenceLine give semicolon-separated rows.
 */
#include "data/SlotDifferences.h"

#include "data/CardTable.h"
#include "data/FuncCode.h"

namespace {

SlotContent slotAt(const SlotContents& entries, qsizetype index)
{
    // Past the end gives an empty card and function, so a shorter list compares as empty slots
    // instead of reading out of range.
    return index < entries.size() ? entries[index] : SlotContent{};
}

QString cardText(const FieldValue& value)
{
    // A number 0 becomes empty text, so "no card" and 0 compare alike; 74565 becomes "74565".
    const qint32 number = toInt(value);
    return number == 0 ? QString() : QString::number(number);
}

// Stored row of every slot ID from 1 to `count`; -1 where the table has none.
QList<int> rowsOfSlots(const Table& cards, int count)
{
    QList<int> rows(count, -1);
    const int id = cards.fieldIndex(CardField::ID);
    for (int row = 0; row < cards.storedRowCount(); ++row) {
        const FieldValue v = cards.storedValue(row, id);
        // Null IDs and IDs outside 1..count are skipped, and a later row with the same ID
        // overwrites an earlier one; with count 3 and IDs 2, 5, 2 in rows 0 to 2, the result is
        // [-1, 2, -1].
        if (!isNull(v) && toInt(v) >= 1 && toInt(v) <= count)
            rows[toInt(v) - 1] = row;
    }
    return rows;
}

} // namespace

QString slotActionText(SlotAction action)
{
    switch (action) {
    case SlotAction::Add:
        return QStringLiteral("add");
    case SlotAction::Remove:
        return QStringLiteral("remove");
    case SlotAction::Change:
        return QStringLiteral("change");
    case SlotAction::Function:
        return QStringLiteral("function");
    }
    return QString();
}

QString differenceLine(const SlotDifference& d)
{
    // The id fills %1 first; the multi-argument arg then fills %2 to %4 in one pass. For example,
    // {3, "", "17", Add} gives "3;;17;add".
    return QStringLiteral("%1;%2;%3;%4").arg(d.id).arg(d.firstCard, d.secondCard, slotActionText(d.action));
}

QString differenceHeader(const QString& firstName, const QString& secondName)
{
    return QStringLiteral("ID;%1;%2;ACTION").arg(firstName, secondName);
}

QList<SlotDifference> compareSlots(const SlotContents& first, const SlotContents& second, bool withFunctions)
{
    QList<SlotDifference> differences;
    const qsizetype slotCount = std::max(first.size(), second.size());
    for (qsizetype i = 0; i < slotCount; ++i) {
        const SlotContent a = slotAt(first, i);
        const SlotContent b = slotAt(second, i);
        std::optional<SlotAction> action;
        if (a.card != b.card) {
            // Cards compare as exact text: an empty first with a filled second is Add, a filled
            // first with an empty second is Remove, two different filled cards are Change.
            action = a.card.isEmpty() ? SlotAction::Add : b.card.isEmpty() ? SlotAction::Remove : SlotAction::Change;
        } else if (withFunctions && !a.card.isEmpty()
                   && a.function.compare(b.function, Qt::CaseInsensitive) != 0) {
            // Function codes count only when both slots hold the same non-empty card; "vek" and
            // "VEK" match.
            action = SlotAction::Function;
        }
        // Slot ids are 1-based, so index 0 is reported as slot 1.
        if (action)
            differences.append({int(i + 1), a.card, b.card, *action});
    }
    return differences;
}

DifferenceCounts countDifferences(const QList<SlotDifference>& differences)
{
    DifferenceCounts counts;
    for (const SlotDifference& d : differences) {
        if (d.action == SlotAction::Add)
            ++counts.add;
        else if (d.action == SlotAction::Remove)
            ++counts.remove;
        else
            ++counts.change;
    }
    return counts;
}

QString differenceSummary(const QList<SlotDifference>& differences, const QString& first)
{
    const DifferenceCounts c = countDifferences(differences);
    // After %1 to %4 are filled, the three %5 take `first`; 1 add, 2 remove and 1 change with "the
    // reader" reads "4 slots differ: 1 to add to the reader, 2 to remove from the reader, 1 to
    // change in the reader".
    return QStringLiteral("%1 slots differ: %2 to add to %5, %3 to remove from %5, %4 to change in %5")
        .arg(differences.size())
        .arg(c.add)
        .arg(c.remove)
        .arg(c.change)
        .arg(first);
}

QStringList updateConsequences(const DifferenceCounts& counts, const QString& serial)
{
    const auto cards = [](int n) {
        // Only exactly 1 is singular; zero counts never reach this, because each line is added
        // only for a count above 0.
        return n == 1 ? QStringLiteral("1 card will be") : QStringLiteral("%1 cards will be").arg(n);
    };
    QStringList lines;
    if (counts.remove > 0)
        lines << QStringLiteral("%1 deleted from reader %2").arg(cards(counts.remove), serial);
    if (counts.add > 0)
        lines << QStringLiteral("%1 written to reader %2").arg(cards(counts.add), serial);
    if (counts.change > 0)
        lines << QStringLiteral("%1 overwritten on reader %2").arg(cards(counts.change), serial);
    return lines;
}

SlotContents savedSlots(const Table& cards)
{
    const int id = cards.fieldIndex(CardField::ID);
    const int saved = cards.fieldIndex(CardField::CardNoSaved);
    const int func = cards.fieldIndex(CardField::FuncVEK);
    SlotContents entries;
    for (int row = 0; row < cards.storedRowCount(); ++row) {
        const FieldValue slotId = cards.storedValue(row, id);
        const QString card = cardText(cards.storedValue(row, saved));
        // Rows with a null or sub-1 ID, or with card 0 or null, leave their slot empty.
        if (isNull(slotId) || toInt(slotId) < 1 || card.isEmpty())
            continue;
        const qsizetype index = toInt(slotId) - 1;
        if (index >= entries.size())
            entries.resize(index + 1);
        const QString code = toText(cards.storedValue(row, func)).trimmed().toUpper();
        // A later row with the same slot ID overwrites the earlier one.
        entries[index] = {card, code.isEmpty() ? DefaultFuncCode : code};
    }
    return entries;
}

std::optional<SlotContents> readSlots(const Table& cards, int count, const QStringList& functions)
{
    const int read = cards.fieldIndex(CardField::CardNoRead);
    SlotContents entries;
    entries.reserve(count);
    const QList<int> rows = rowsOfSlots(cards, count);
    for (int i = 0; i < count; ++i) {
        // One missing slot makes the whole result nullopt instead of a partial list.
        if (rows[i] < 0)
            return std::nullopt;
        // functions.value(i) is empty past the list's end; read codes get no default code, unlike
        // savedSlots.
        entries.append({cardText(cards.storedValue(rows[i], read)), functions.value(i).trimmed().toUpper()});
    }
    return entries;
}
