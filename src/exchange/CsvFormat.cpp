/*
 * Writes and reads a reader's card list as CSV. writeCardsCsv builds the three head lines and one
 * line per slot, then prepends the byte-order mark. checkCsvCompleteness and csvIncompleteQuestion
 * judge a short file and word the question to the operator. parseCardsCsv hands each line to
 * readImportLines through a callback, and the callback's ImportLine result tells whether the line
 * held a slot, held no card, or could not be read.
 */
#include "exchange/CsvFormat.h"

#include "exchange/CardValueRules.h"
#include "exchange/ImportLines.h"
#include "exchange/ImportTextRules.h"

namespace {
const QChar kSeparator = QLatin1Char(';');
const QString kSerialHead = QStringLiteral("VEKSerial;");
const QString kDefaultCode = QStringLiteral("40");

// The lines an exported file has besides its slot lines.
bool isExportHeadLine(const QString& line)
{
    // The serial line is matched by its prefix because the serial number follows the separator.
    return line.startsWith(kSerialHead) || line == kCsvHeading;
}
} // namespace

QByteArray writeCardsCsv(std::optional<qint64> serial, const std::vector<SlotRecord>& records)
{
    QStringList lines;
    lines.reserve(qsizetype(records.size()) + 3);
    // The serial field stays empty when there is no serial.
    lines << kSerialHead + (serial ? QString::number(*serial) : QString()) << QString() << kCsvHeading;
    for (const SlotRecord& slot : records) {
        QString code = slot.funcCode;
        // Only an occupied slot gets the default "40"; an empty slot keeps an empty code field.
        if (code.isEmpty() && slot.cardNo)
            code = kDefaultCode;
        lines << (slot.id ? QString::number(*slot.id) : QString()) + kSeparator
                     + (slot.cardNo ? QString::number(*slot.cardNo) : QString()) + kSeparator + slot.holder
                     + kSeparator + code;
    }
    return QByteArray("\xEF\xBB\xBF") + joinCrLfLines(lines).toUtf8();
}

FileCompleteness checkCsvCompleteness(const QStringList& lines, int rowCount)
{
    return checkCompleteness(lines, kSeparator, [rowCount](const FileCompleteness& found) {
        const auto lastId = parseWholeNumber32(found.lastId);
        // Both conditions must hold. For example, with rowCount 2000, a file of 2003 lines whose
        // last ID is 1999 is not complete.
        return found.lineCount >= rowCount && lastId && *lastId >= rowCount;
    });
}

QString csvIncompleteQuestion(const QString& fileName, const FileCompleteness& found, int rowCount)
{
    return importAnywayQuestion(
        shortFileFinding(fileName, QStringLiteral(" is "), found, rowCount, QStringLiteral(" records")),
        kMayLeadToErrorsNote);
}

ParsedImport parseCardsCsv(const QStringList& lines)
{
    ParsedImport parsed;
    readImportLines(lines, parsed.report, parsed.log, [&parsed](const QString& line, int lineNo) {
        const QString f1 = separatedField(line, kSeparator, 1);
        const auto id = parseWholeNumber32(f1);
        // A line without a whole-number ID counts as an error only when it is neither empty nor a
        // head line, so the head lines of an exported file pass as lines without a card.
        if (!id || hasControlCharacter(line))
            return line.isEmpty() || isExportHeadLine(line) ? ImportLine::WithoutCard
                                                            : ImportLine::Unreadable;
        SlotChange change;
        change.line = lineNo;
        change.id = *id;

        const QString f2 = separatedField(line, kSeparator, 2);
        const auto cardNo = parseWholeNumber32(f2);
        // An empty field clears the card, because setCardNo is set with no number. A value that is
        // out of range or not a number leaves setCardNo false, so the slot keeps its card.
        if (f2.isEmpty()) {
            change.setCardNo = true;
        } else if (cardNo && isStorableCardNumber(*cardNo)) {
            change.setCardNo = true;
            change.cardNo = *cardNo;
        } else {
            parsed.log << wrongCardNumberLog(f1);
        }

        // The holder is always set, even to empty text.
        change.setHolder = true;
        change.holder = separatedField(line, kSeparator, 3);

        const QString f4 = separatedField(line, kSeparator, 4);
        if (isStorableFuncCode(f4)) {
            change.setFuncCode = true;
            change.funcCode = f4;
        } else if (isTwoHexDigits(f4)) {
            parsed.log << wrongCardFunctionLog(f1);
        }
        parsed.changes.push_back(change);
        return ImportLine::Read;
    });
    return parsed;
}
