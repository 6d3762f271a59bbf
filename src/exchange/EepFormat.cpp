/*
 * Writes and reads the EEP image of a reader's card area. writeCardsEep gives the records
 * addresses in their own order, from 0100 in steps of 8, whatever their IDs, and logs any card it
 * must drop. checkEepCompleteness judges a short file by its line count or its last address.
 * parseCardsEep works out each slot's ID from the line's address and reads the function byte and
 * the three card bytes. It never sets a holder, because the format has none.
 */
#include "exchange/EepFormat.h"

#include "exchange/CardValueRules.h"
#include "exchange/ImportLines.h"
#include "exchange/ImportTextRules.h"
#include "common/HexNumber.h"

#include <limits>

namespace {
const QChar kSeparator = QLatin1Char(' ');
const QString kNoByte = QStringLiteral("FF");
const QString kNoCard = QStringLiteral("FFFFFF");

QString cardBytes(const std::optional<qint64>& cardNo)
{
    // No card is written as three FF bytes.
    if (!cardNo)
        return QStringLiteral("FF FF FF");
    const QString digits = hexText(*cardNo, 6);
    // The six hex digits are split into three space-separated pairs.
    return digits.mid(0, 2) + kSeparator + digits.mid(2, 2) + kSeparator + digits.mid(4, 2);
}
} // namespace

QByteArray writeCardsEep(const std::vector<SlotRecord>& records, QStringList* log)
{
    QStringList lines;
    lines.reserve(qsizetype(records.size()));
    qint64 address = kFirstSlotAddress;
    for (const SlotRecord& slot : records) {
        std::optional<qint64> cardNo = slot.cardNo;
        // A card number out of range is dropped rather than cut down to three bytes, so the slot
        // is written as empty.
        if (cardNo && !isStorableCardNumber(*cardNo)) {
            if (log)
                *log << QStringLiteral("> ERROR: card number %1 of slot %2 does not fit an EEP file; "
                                       "the slot is written without a card.")
                            .arg(*cardNo)
                            .arg(slot.id ? QString::number(*slot.id) : QString());
            cardNo.reset();
        }
        // The function code is written as it is stored; an empty code becomes FF.
        lines << hexText(address, 4) + kSeparator + (slot.funcCode.isEmpty() ? kNoByte : slot.funcCode)
                     + QStringLiteral(" FF FF ") + cardBytes(cardNo) + QStringLiteral(" FF FF");
        // For example, the third record lies at 0100 + 2 × 8 = 0110.
        address += kSlotBytes;
    }
    return joinCrLfLines(lines).toLatin1();
}

FileCompleteness checkEepCompleteness(const QStringList& lines, int rowCount)
{
    return checkCompleteness(lines, kSeparator, [rowCount](const FileCompleteness& found) {
        // A last ID that is not hex counts as address 0, so such a file can be complete only by
        // its line count.
        const qint64 lastAddress = HexToInt(found.lastId).value_or(0);
        // A rowCount of 2000 or less uses the mark of the 2000-slot reader.
        const qint64 mark = rowCount <= 2000 ? kLastSmallReaderAddress : kLastLargeReaderAddress;
        // Either condition is enough, unlike the CSV check, which needs both.
        return found.lineCount >= rowCount || lastAddress >= mark;
    });
}

QString eepIncompleteQuestion(const QString& fileName, const FileCompleteness& found, int rowCount)
{
    return importAnywayQuestion(
        shortFileFinding(fileName, QStringLiteral(" is: "), found, rowCount, QStringLiteral(" records.")),
        kMayLeadToErrorsNote);
}

ParsedImport parseCardsEep(const QStringList& lines)
{
    ParsedImport parsed;
    readImportLines(lines, parsed.report, parsed.log, [&parsed](const QString& line, int lineNo) {
        if (line.isEmpty())
            return ImportLine::WithoutCard;
        const auto address = HexToInt(separatedField(line, kSeparator, 1));
        const QString card = separatedField(line, kSeparator, 5) + separatedField(line, kSeparator, 6)
                             + separatedField(line, kSeparator, 7);
        const auto cardValue = HexToInt(card);
        // For example, address 0110 gives (0x110 − 0x100) / 8 + 1 = 3. An address between two
        // slots rounds down, so 0104 gives slot 1.
        const qint64 slotId = address ? (*address - kFirstSlotAddress) / kSlotBytes + 1 : 0;
        // The bound on the slot ID keeps the qint32 cast below from overflowing. A card field of
        // FFFFFF is accepted here even though it stands for no card.
        if (!address || *address < kFirstSlotAddress || slotId > std::numeric_limits<qint32>::max()
            || (card != kNoCard && !cardValue) || hasControlCharacter(line))
            return ImportLine::Unreadable;
        SlotChange change;
        change.line = lineNo;
        change.id = qint32(slotId);
        // Log lines name the file line, not the slot ID as in the CSV reader.
        const QString where = QString::number(lineNo);

        // FFFFFF clears the card. A hex value outside 1 to 16777214, such as 000000, is logged and
        // leaves setCardNo false, so the slot keeps its card.
        if (card == kNoCard) {
            change.setCardNo = true;
        } else if (isStorableCardNumber(*cardValue)) {
            change.setCardNo = true;
            change.cardNo = *cardValue;
        } else {
            parsed.log << wrongCardNumberLog(where);
        }

        const QString code = separatedField(line, kSeparator, 2);
        // FF clears the function, and a storable code is kept as written. Unlike the CSV reader,
        // every other value is logged, including one that is not hex.
        if (code == kNoByte) {
            change.setFuncCode = true;
        } else if (isStorableFuncCode(code)) {
            change.setFuncCode = true;
            change.funcCode = code;
        } else {
            parsed.log << wrongCardFunctionLog(where);
        }
        parsed.changes.push_back(change);
        return ImportLine::Read;
    });
    return parsed;
}
