#include "exchange/CsvFormat.h"

#include "exchange/CardValueRules.h"
#include "exchange/FieldText.h"
#include "exchange/TextLines.h"

namespace {
const QChar kSeparator = QLatin1Char(';');
const QString kSerialHead = QStringLiteral("VEKSerial;");
const QString kDefaultCode = QStringLiteral("40");

// The lines an exported file has besides its slot lines.
bool isExportHeadLine(const QString& line)
{
    return line.startsWith(kSerialHead) || line == kCsvHeading;
}
} // namespace

QByteArray writeCardsCsv(std::optional<qint64> serial, const std::vector<SlotRecord>& records)
{
    QStringList lines;
    lines.reserve(qsizetype(records.size()) + 3);
    lines << kSerialHead + (serial ? QString::number(*serial) : QString()) << QString() << kCsvHeading;
    for (const SlotRecord& slot : records) {
        QString code = slot.funcCode;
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
    FileCompleteness found;
    found.lineCount = int(lines.size());
    const QString last = lastNonEmptyLine(lines);
    if (last.isEmpty())
        return found;
    found.lastId = separatedField(last, kSeparator, 1);
    const auto lastId = parseWholeNumber32(found.lastId);
    found.complete = found.lineCount >= rowCount && lastId && *lastId >= rowCount;
    return found;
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
    parsed.report.linesRead = int(lines.size());
    int lineNo = 0;
    for (const QString& line : lines) {
        ++lineNo;
        const QString f1 = separatedField(line, kSeparator, 1);
        const auto id = parseWholeNumber32(f1);
        if (!id || hasControlCharacter(line)) {
            if (line.isEmpty() || isExportHeadLine(line)) {
                ++parsed.report.withoutCard;
            } else {
                ++parsed.report.invalid;
                parsed.log << unreadableLineLog(lineNo);
            }
            continue;
        }
        SlotChange change;
        change.line = lineNo;
        change.id = *id;

        const QString f2 = separatedField(line, kSeparator, 2);
        const auto cardNo = parseWholeNumber32(f2);
        if (f2.isEmpty()) {
            change.setCardNo = true;
        } else if (cardNo && isStorableCardNumber(*cardNo)) {
            change.setCardNo = true;
            change.cardNo = *cardNo;
        } else {
            parsed.log << wrongCardNumberLog(f1);
        }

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
    }
    return parsed;
}
