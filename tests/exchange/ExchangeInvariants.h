/*
 * Each check decodes the bytes the way the program does, splits them into lines and runs the
 * parser. It returns the text of the first broken rule, or an empty string when all hold.
 */
#pragma once
// What must hold for any input of the exchange parsers, whatever its bytes:
// every line is accounted for, and nothing a reader cannot store is taken.
// Shared by the mutation test and the fuzz targets; an empty text is no fault.
#include "exchange/CardValueRules.h"
#include "exchange/CsvFormat.h"
#include "exchange/EepFormat.h"
#include "exchange/SimpleAppend.h"
#include "exchange/TextLines.h"

// Every line must be read and land in exactly one of changes, invalid or withoutCard. Changes must
// come in strictly rising line order within the file. Only values that are set and present are
// checked for storability, since a set but empty value clears a field.
inline QString slotImportFault(const QStringList& lines, const ParsedImport& parsed)
{
    const ImportReport& r = parsed.report;
    if (r.linesRead != lines.size())
        return QStringLiteral("lines read %1 of %2").arg(r.linesRead).arg(lines.size());
    if (qsizetype(parsed.changes.size()) + r.invalid + r.withoutCard != r.linesRead)
        return QStringLiteral("lines not accounted for");
    int previousLine = 0;
    for (const SlotChange& c : parsed.changes) {
        if (c.line <= previousLine || c.line > lines.size())
            return QStringLiteral("change of line %1 out of order").arg(c.line);
        previousLine = c.line;
        if (c.setCardNo && c.cardNo && !isStorableCardNumber(*c.cardNo))
            return QStringLiteral("card number %1 taken on line %2").arg(*c.cardNo).arg(c.line);
        if (c.setFuncCode && c.funcCode && !isStorableFuncCode(*c.funcCode))
            return QStringLiteral("function %1 taken on line %2").arg(*c.funcCode).arg(c.line);
    }
    return QString();
}

inline QString csvImportFault(const QByteArray& bytes, int rowCount)
{
    const QStringList lines = splitTextLines(decodeUtf8Text(bytes));
    const FileCompleteness found = checkCsvCompleteness(lines, rowCount);
    // CSV completeness must count every line, trailing empty ones included.
    if (found.lineCount != lines.size())
        return QStringLiteral("completeness counted %1 lines").arg(found.lineCount);
    return slotImportFault(lines, parseCardsCsv(lines));
}

inline QString eepImportFault(const QByteArray& bytes, int rowCount)
{
    const QStringList lines = splitTextLines(decodeLocalText(bytes));
    // The EEP completeness result is discarded, because here the call only has to return on any
    // input.
    checkEepCompleteness(lines, rowCount);
    return slotImportFault(lines, parseCardsEep(lines));
}

// A duplicate found by the prescan must lie within the file, and every line must be accounted for.
// No more cards than free slots may be planned, and each planned card must be storable, with its
// function code checked only when present.
inline QString appendPlanFault(const QStringList& lines, const QSet<QString>& existing, int freeSlots,
                               const AppendPlan& plan)
{
    const AppendPrescan found = prescanAppend(lines, existing);
    if (found.firstDuplicateLine > lines.size())
        return QStringLiteral("duplicate beyond the file");
    if (!plan.report.accountsForEveryLine() || plan.report.linesRead != lines.size())
        return QStringLiteral("lines not accounted for");
    if (int(plan.cards.size()) > freeSlots)
        return QStringLiteral("more cards than free slots");
    for (const AppendCard& c : plan.cards) {
        if (!isStorableCardNumber(c.cardNo))
            return QStringLiteral("card number %1 taken").arg(c.cardNo);
        if (c.funcCode && !isStorableFuncCode(*c.funcCode))
            return QStringLiteral("function %1 taken").arg(*c.funcCode);
    }
    return QString();
}

inline QString appendFault(const QByteArray& bytes, const QSet<QString>& existing, int freeSlots)
{
    const QStringList lines = splitTextLines(decodeUtf8Text(bytes));
    return appendPlanFault(lines, existing, freeSlots, planAppend(lines, existing, freeSlots));
}
