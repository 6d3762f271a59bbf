/*
 * Reads the auto-fill dialog's texts, asks the operator before emptying names or when too many
 * rows are asked for, then writes numbered holder names into consecutive card rows. The number of
 * rows is compared with the rows left up to the last slot holding a card. The row walk runs with
 * display and row-change reactions paused, and the reaction runs once at the end.
 */
#include "data/AutoFillPerson.h"

#include "common/OperatorQuestions.h"
#include "data/CardTable.h"
#include "data/CodePageCheck.h"
#include "data/TableScopes.h"

#include <optional>

namespace {

// Surrounding blanks are ignored, so " 12 " gives 12; empty or non-numeric text gives nullopt.
std::optional<int> trimmedInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// `CardHolder` of `count` rows from the current one on; the walk stops after
// the last row.
void fillHolders(Table& cards, int count, std::optional<int> start, const QString& prefix, int repeat)
{
    DisplaySuspension frozen(cards);
    {
        RowChangeReactionPause paused(cards);
        // With repeat 1 and start 5, prefix "Key_": row 0 gets Key_5 (used becomes 1), row 1 gets
        // Key_5 (start becomes 6, used 0), row 2 gets Key_6.
        int used = 0; // times the current number has been given
        for (int row = 0; row < count; ++row) {
            cards.edit();
            if (start) {
                cards.setValue(CardField::CardHolder, FieldValue(prefix + QString::number(*start)));
                if (used < repeat) {
                    ++used;
                } else {
                    ++*start;
                    used = 0;
                }
            } else {
                // Without a start number every walked row gets a null holder, which empties the
                // name.
                cards.setValue(CardField::CardHolder, FieldValue());
            }
            cards.post();
            // At the last row next() fails, so fewer than `count` rows may be filled.
            if (!cards.next())
                break;
        }
    }
    // The pause has ended with its block, so the reaction runs once for the row left current.
    cards.runRowChangeReaction();
}

} // namespace

int lastFilledSlotId(const Table& cards)
{
    const int saved = cards.fieldIndex(CardField::CardNoSaved);
    const int id = cards.fieldIndex(CardField::ID);
    // Walking the stored rows from the end makes the first hit the last filled slot in table
    // order.
    for (int row = cards.storedRowCount() - 1; row >= 0; --row) {
        if (!isNull(cards.storedValue(row, saved)))
            return toInt(cards.storedValue(row, id));
    }
    return 0;
}

AutoFillResult autoFillPerson(Table& cards, OperatorQuestions& questions, const AutoFillRequest& request)
{
    AutoFillResult result;
    const std::optional<int> records = trimmedInt(request.records);
    if (!records) {
        questions.error(QStringLiteral("Please, add total number of records to change!"));
        return result;
    }
    result.records = *records;
    const std::optional<int> start = trimmedInt(request.startNumber);
    if (!start) {
        // A missing start number means names are erased; only the operator's OK lets that go on.
        // The prefix is checked only when names will be written.
        if (!questions.warningOkCancel(QStringLiteral("Start number is missing. This will delete person names?!")))
            return result;
    } else if (const auto refusal = unstorableTextMessage(request.prefix, request.codePage)) {
        // Stored as it is the name would not fit the data file.
        questions.error(*refusal);
        return result;
    }
    // On an empty table `filled` stays false, though `records` already holds the parsed count.
    if (cards.isEmpty())
        return result;

    // Last filled ID 10 with current ID 4 leaves 7 rows (4 to 10); a current row past the last
    // filled slot gives a negative value.
    const int remaining = lastFilledSlotId(cards) + 1 - cards.asInt(CardField::ID);
    if (result.records > remaining) {
        const QString text = QStringLiteral("Number of records to fill person is higher than total number of "
                                            "remained cards! [%1]/[%2]\r\nDo you want to correct this?")
                                 .arg(result.records)
                                 .arg(remaining);
        // No slot holding a card from here on leaves no row to fill, never fewer.
        if (questions.warningOkCancel(text))
            result.records = qMax(remaining, 0);
    }
    fillHolders(cards, result.records, start, request.prefix, request.repeat);
    result.filled = true;
    return result;
}
