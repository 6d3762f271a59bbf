// The three imports of "Import As...".
#include "files/CardExchange.h"

#include "common/LogSink.h"
#include "common/OperatorQuestions.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "data/TableScopes.h"
#include "exchange/CsvFormat.h"
#include "exchange/EepFormat.h"
#include "files/CardSlotValues.h"
#include "files/ReaderValueStore.h"
#include "files/SlotsBeforeImport.h"
#include "files/TableEditScope.h"
#include "files/TableSnapshot.h"

#include <QDir>
#include <QFileInfo>

ImportOutcome CardExchange::importFromVtd(const QString& path)
{
    if (!readerFileLoaded())
        return ImportOutcome::Stopped;
    ReaderFilesState& state = m_ctx.state;
    // The archive copy is made before anything is loaded; when it cannot be written the import
    // ends with table and file as they were.
    const QString archive = archiveCurrentFile();
    if (archive.isEmpty())
        return ImportOutcome::NotSaved;
    m_ctx.questions.information(QStringLiteral("Current file is moved to inactive folder!") + QStringLiteral("\r\n")
                                + QDir::toNativeSeparators(QStringLiteral("../") + state.archiveBase()
                                                           + QStringLiteral("/") + QFileInfo(archive).fileName()));

    const TableSnapshot before(m_ctx.cards);
    const SlotsBeforeImport beforeImport(m_ctx.cards);
    // loadTable replaces the whole card table from the chosen file; the snapshot and slot state
    // taken just above are the way back and the base of the changed-slot count.
    const auto loaded = loadTable(m_ctx.cards, path, state.codePage);
    // A file that loads with no rows is refused like a failed load, since readerFileLoaded would
    // no longer hold for an empty table.
    if (!loaded.ok || m_ctx.cards.storedRowCount() == 0) {
        // Back to the reader's own content, so nothing half-read stays.
        before.restore(m_ctx.cards);
        m_ctx.reportError(loaded.ok ? QStringLiteral("File %1 holds no card slots.").arg(QDir::toNativeSeparators(path))
                                    : loaded.error);
        return ImportOutcome::Failed;
    }
    int changed = 0;
    {
        // The changed slots are marked inside an edit scope, and their count is kept for the log
        // and the status notice.
        TableEditScope editing(m_ctx.cards);
        changed = beforeImport.markChangedSlots(m_ctx.cards);
    }
    if (!saveOrRollBack(before))
        return ImportOutcome::NotSaved;
    const QFileInfo source(path);
    m_ctx.log.appendLine(QStringLiteral("> File: ") + source.fileName() + QStringLiteral(" imported."));
    m_ctx.log.appendLine(QStringLiteral("> Import report: ") + changedSlotsText(changed) + QLatin1Char('.'));
    noticeChangedSlots(path, changed);
    bool isNumber = false;
    // The serial comes from the reader's own file base, e.g. base 1234 gives 1234; a base that is
    // not a whole number leaves the serial as the imported file has it.
    const qint32 serial = state.CurrentFileBase.toInt(&isNumber);
    if (isNumber) {
        // The carrier row takes it too, or the file would bring the source
        // reader's serial number back on the next loading.
        setFieldValue(m_ctx.readers, ReaderField::VEKSerial, serial);
        ReaderValueStore(m_ctx).saveCarrierValue(CardField::VEKSerial, serial);
    }

    m_ctx.questions.information(QStringLiteral("File: ") + source.fileName()
                                + QStringLiteral(" is imported from folder:") + QStringLiteral("\r\n")
                                + QDir::toNativeSeparators(source.absolutePath() + QStringLiteral("/")));
    return ImportOutcome::Imported;
}

ImportOutcome CardExchange::importFromCsv(const QString& path)
{
    return importSlotFile(path, true);
}

ImportOutcome CardExchange::importFromEep(const QString& path)
{
    return importSlotFile(path, false);
}

ImportOutcome CardExchange::importSlotFile(const QString& path, bool csv)
{
    if (!readerFileLoaded())
        return ImportOutcome::Stopped;
    const int rowCount = m_ctx.cards.storedRowCount();
    // A card list has a line per slot and a few more (heading, empty lines).
    constexpr int kLinesBeyondSlots = 1000;
    // The line cap is the slot count plus 1000, e.g. 200 slots allow 1200 lines, so an oversized
    // file is refused before any parse. CSV is read as UTF-8, EEP with the local encoding.
    const auto lines = readLines(path, csv, qsizetype(rowCount) + kLinesBeyondSlots);
    if (!lines)
        return ImportOutcome::Failed;
    const QString fileName = QFileInfo(path).fileName();
    // An incomplete file is asked about as an error; any answer other than import stops with
    // nothing archived or changed.
    const FileCompleteness found = csv ? checkCsvCompleteness(*lines, rowCount) : checkEepCompleteness(*lines, rowCount);
    if (!found.complete) {
        const QString question = csv ? csvIncompleteQuestion(fileName, found, rowCount)
                                     : eepIncompleteQuestion(fileName, found, rowCount);
        if (!askImportAnyway(path, question, true))
            return ImportOutcome::Stopped;
    }
    // The whole file is read before the table changes.
    const ParsedImport parsed = csv ? parseCardsCsv(*lines) : parseCardsEep(*lines);
    return importChanges(path, parsed);
}

ImportOutcome CardExchange::importChanges(const QString& path, const ParsedImport& parsed)
{
    // Archiving comes after parsing and any question, so a stopped import leaves no archive copy.
    if (archiveCurrentFile().isEmpty())
        return ImportOutcome::NotSaved;
    QStringList log = parsed.log;
    ImportReport report = parsed.report;
    const TableSnapshot before(m_ctx.cards);
    const SlotsBeforeImport beforeImport(m_ctx.cards);
    {
        TableEditScope editing(m_ctx.cards);
        report.taken = applySlotChanges(m_ctx.cards, parsed.changes, m_ctx.state.codePage, log);
        // Changes whose slot ID the table lacks count as invalid too, e.g. 10 parsed changes of
        // which 8 found a slot add 2.
        report.invalid += int(parsed.changes.size()) - report.taken;
        report.changedSlots = beforeImport.markChangedSlots(m_ctx.cards);
    }
    if (!saveOrRollBack(before))
        return ImportOutcome::NotSaved;
    m_ctx.log.appendLine(QStringLiteral("> File: ") + QFileInfo(path).fileName() + QStringLiteral(" imported."));
    // The file line goes to the log ahead of the parse log and the report summary.
    logReport(path, log, report);
    return ImportOutcome::Imported;
}
