/*
 * Turns a card-table slot into the hex text a reader stores: 16 digits for the M:BUS, or three
 * 4-digit words for the HLM:BUS. It also checks whether a slot may be written at all. A missing
 * card becomes FFFFFF. An empty function code becomes 40, or FF for a card-less slot in a delete
 * run.
 */
#include "link/WriteSlotData.h"

#include "link/HexText.h"

#include <QRegularExpression>

namespace {

// One below FFFFFF (16777215), which marks a slot with no card.
constexpr qint64 MaxCardNo = 16777214;
const QString NoCardDigits = QStringLiteral("FFFFFF");
const QString DefaultFuncCode = QStringLiteral("40");
const QString DeletedFuncCode = QStringLiteral("FF");

bool hasNoCard(const QString& cardNo)
{
    const QString text = cardNo.trimmed();
    return text.isEmpty() || text == QLatin1String("0");
}

std::optional<qint64> cardNumber(const QString& cardNo)
{
    bool ok = false;
    const qint64 value = cardNo.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString cardDigits(const CardSlot& slot)
{
    // Dereferences without a check, so the card number must already have passed slotWriteRefusal.
    return hasNoCard(slot.cardNo) ? NoCardDigits : hexText(*cardNumber(slot.cardNo), 6);
}

QString funcDigits(const CardSlot& slot, bool deleteRun)
{
    if (deleteRun && hasNoCard(slot.cardNo))
        return DeletedFuncCode;
    return slot.funcCode.isEmpty() ? DefaultFuncCode : slot.funcCode.toUpper();
}

} // namespace

std::optional<QString> slotWriteRefusal(const CardSlot& slot)
{
    if (!hasNoCard(slot.cardNo)) {
        const auto number = cardNumber(slot.cardNo);
        if (!number || *number < 1 || *number > MaxCardNo)
            return QStringLiteral("> ERROR: Slot %1 not written, card number %2 is outside 1-16777214!")
                .arg(slot.id)
                .arg(slot.cardNo);
    }
    // First digit 0 or 4, second any hex digit: "4a" passes (sent as "4A"), "80" is refused.
    static const QRegularExpression code(QStringLiteral("^[04][0-9A-Fa-f]$"));
    if (!slot.funcCode.isEmpty() && !code.match(slot.funcCode).hasMatch())
        return QStringLiteral("> ERROR: Slot %1 not written, function code \"%2\" is not valid!")
            .arg(slot.id)
            .arg(slot.funcCode);
    return std::nullopt;
}

QString slotRecord(const CardSlot& slot, bool deleteRun)
{
    return funcDigits(slot, deleteRun) + QStringLiteral("FFFF") + cardDigits(slot) + QStringLiteral("FFFF");
}

SlotWords slotWords(const CardSlot& slot, bool deleteRun)
{
    const QString card = cardDigits(slot);
    // The three words are the record's first 12 digits: "40FF", "FF" plus the first two card
    // digits, then the last four.
    return {funcDigits(slot, deleteRun) + QStringLiteral("FF"), QStringLiteral("FF") + card.left(2),
            card.mid(2, 4)};
}

QString deletedSlotRecord()
{
    return QStringLiteral("FFFFFFFFFFFFFFFF");
}

SlotWords deletedSlotWords()
{
    const QString erased = QStringLiteral("FFFF");
    return {erased, erased, erased};
}
