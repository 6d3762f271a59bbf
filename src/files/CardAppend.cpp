// "Add data...": a simple card list appended after the last card.
#include "files/CardExchange.h"

#include "common/LogSink.h"
#include "common/OperatorQuestions.h"
#include "exchange/SimpleAppend.h"
#include "files/CardSlotValues.h"
#include "files/SlotsBeforeImport.h"
#include "files/TableEditScope.h"
#include "files/TableSnapshot.h"

#include <QFileInfo>

ImportOutcome CardExchange::appendFromTextFile(const QString& path)
{
    // Stops before reading anything when no reader file is loaded.
    if (!readerFileLoaded())
        return ImportOutcome::Stopped;
    const auto lines = readLines(path, true);
    if (!lines)
        return ImportOutcome::Failed;
    const QString fileName = QFileInfo(path).fileName();
    const QSet<QString> existing = savedCardNumberTexts(m_ctx.cards);
    // The prescan only decides what to ask: an export-format file is a warning, a duplicate card
    // number an error, and any answer other than import ends here with the table untouched.
    const AppendPrescan found = prescanAppend(*lines, existing);
    if (found.exportFormat && !askImportAnyway(path, appendExportFormatQuestion(fileName), false))
        return ImportOutcome::Stopped;
    if (found.firstDuplicateLine > 0 && !askImportAnyway(path, appendDuplicateQuestion(fileName, found), true))
        return ImportOutcome::Stopped;
    const int firstRow = firstRowAfterLastCard(m_ctx.cards);
    // The free slots are the stored rows after the last card, e.g. 10 rows with the last card at
    // row 2 give firstRow 3 and 7 free slots; cards beyond them are counted as not added.
    const AppendPlan plan = planAppend(*lines, existing, m_ctx.cards.storedRowCount() - firstRow);
    QStringList log = plan.log;
    if (plan.cards.empty()) {
        // Nothing changes: no archive copy, no save; the report says why.
        reportAppendProblems(plan, log);
        logReport(path, log, plan.report);
        return ImportOutcome::NothingTaken;
    }
    // Only once there is something to add is the reader file archived; a failed archive leaves
    // table and file as they were.
    if (archiveCurrentFile().isEmpty())
        return ImportOutcome::NotSaved;
    const TableSnapshot before(m_ctx.cards);
    const SlotsBeforeImport beforeImport(m_ctx.cards);
    ImportReport report = plan.report;
    {
        TableEditScope editing(m_ctx.cards);
        applyAppendedCards(m_ctx.cards, firstRow, plan.cards, m_ctx.state.codePage, log);
        report.changedSlots = beforeImport.markChangedSlots(m_ctx.cards);
    }
    if (!saveOrRollBack(before))
        return ImportOutcome::NotSaved;
    // The problem boxes come only after a successful save, so a failed save shows just its own
    // error.
    reportAppendProblems(plan, log);
    logReport(path, log, report);
    return ImportOutcome::Imported;
}

void CardExchange::reportAppendProblems(const AppendPlan& plan, QStringList& log)
{
    // Duplicates get only a box; cards beyond the free slots also get a log line.
    if (plan.report.duplicates > 0)
        m_ctx.questions.error(appendDuplicateTotalMessage(plan.report.duplicates));
    if (plan.report.notAdded > 0) {
        log << QStringLiteral("> ERROR: ") + appendTableFullMessage(plan.report.notAdded);
        m_ctx.questions.error(appendTableFullMessage(plan.report.notAdded));
    }
}
