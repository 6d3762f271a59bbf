/*
 * Plans the appending of a simple semicolon-separated card list. prescanAppend looks once over the
 * file for an export heading and the first duplicate, and the question helpers word what it found.
 * planAppend then walks every line through readImportLines and collects the cards to place, in
 * file order, together with the report and the log. Each line is tested in a fixed order: number
 * and control characters, duplicate, storable range, free slot.
 */
#include "exchange/SimpleAppend.h"

#include "exchange/CardValueRules.h"
#include "exchange/CsvFormat.h"
#include "exchange/ImportLines.h"
#include "exchange/ImportTextRules.h"

namespace {
const QChar kSeparator = QLatin1Char(';');
}

AppendPrescan prescanAppend(const QStringList& lines, const QSet<QString>& existing)
{
    AppendPrescan found;
    int lineNo = 0;
    for (const QString& line : lines) {
        ++lineNo;
        // The heading is matched against the whole line, so a heading with anything added is not
        // recognised.
        if (line == kCsvHeading)
            found.exportFormat = true;
        const QString f1 = separatedField(line, kSeparator, 1);
        // Card numbers are compared as texts, so 0123 does not match 123.
        if (existing.contains(f1)) {
            found.firstDuplicate = f1;
            found.firstDuplicateLine = lineNo;
            break;
        }
    }
    return found;
}

QString appendExportFormatQuestion(const QString& fileName)
{
    return importAnywayQuestion(QStringLiteral("Format found in file ") + fileName
                                    + QStringLiteral(" is as it was exported with VEK02?"),
                                QStringLiteral("NOTE: possible wrong format, use \"Import As\"!"));
}

QString appendDuplicateQuestion(const QString& fileName, const AppendPrescan& found)
{
    return importAnywayQuestion(QStringLiteral("Duplicate card ") + found.firstDuplicate
                                    + QStringLiteral(" found in file ") + fileName + QStringLiteral(" on row: ")
                                    + QString::number(found.firstDuplicateLine),
                                QStringLiteral("NOTE: duplicate card(s) will not be imported!"));
}

QString appendDuplicateTotalMessage(int duplicates)
{
    return QStringLiteral("Total ") + QString::number(duplicates)
           + QStringLiteral(" duplicate cards found and not imported!");
}

QString appendTableFullMessage(int notAdded)
{
    return QStringLiteral("The card table is full: %1 card(s) of the file were not added.").arg(notAdded);
}

AppendPlan planAppend(const QStringList& lines, const QSet<QString>& existing, int freeSlots)
{
    AppendPlan plan;
    readImportLines(lines, plan.report, plan.log, [&](const QString& line, int lineNo) {
        const QString f1 = separatedField(line, kSeparator, 1);
        const auto cardNo = parseWholeNumber32(f1);
        // A line without a number or with a control character is unreadable, unless it is empty or
        // exactly the CSV heading; those two count as lines without a card.
        if (!cardNo || hasControlCharacter(line))
            return line.isEmpty() || line == kCsvHeading ? ImportLine::WithoutCard
                                                         : ImportLine::Unreadable;
        // The duplicate test comes before the range and free-slot tests, so a known card is
        // counted as a duplicate even when it is out of range or the table is full.
        if (existing.contains(f1))
            return ImportLine::Duplicate;
        const QString where = QString::number(lineNo);
        if (!isStorableCardNumber(*cardNo)) {
            plan.log << wrongCardNumberLog(where);
            return ImportLine::Refused;
        }
        // Once freeSlots cards are planned, every later new, valid card counts as not added: with
        // freeSlots 2, the third such card is counted this way.
        if (int(plan.cards.size()) >= freeSlots)
            return ImportLine::NoFreeSlot;
        AppendCard card;
        card.line = lineNo;
        card.cardNo = *cardNo;
        // An empty or missing second field leaves holder at nullopt, so the slot keeps its person.
        if (const QString f2 = separatedField(line, kSeparator, 2); !f2.isEmpty())
            card.holder = f2;
        const QString f3 = separatedField(line, kSeparator, 3);
        // When the third field is not storable but is two hex digits, a log line is written; in
        // either case the card is still taken, with funcCode at nullopt.
        if (isStorableFuncCode(f3))
            card.funcCode = f3;
        else if (isTwoHexDigits(f3))
            plan.log << wrongCardFunctionLog(where);
        plan.cards.push_back(card);
        return ImportLine::Read;
    });
    // The lambda returns Read without counting anything, so taken is set here; each planned card
    // stands for one line.
    plan.report.taken = int(plan.cards.size());
    return plan;
}
