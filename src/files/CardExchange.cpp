/*
 * Runs the three exchange dialogs and holds the steps their exports and imports share. Each dialog
 * stops quietly unless a reader file is loaded. It starts in the reader's inactive folder when
 * that folder exists, and hands the chosen file, by its exact extension, to the export and import
 * methods. Those methods come back here to refuse busy targets, read text files, ask whether a
 * doubtful import should go on, archive the reader file, save with rollback to a TableSnapshot,
 * and log the report, in that order for imports.
 */
#include "files/CardExchange.h"

#include "common/FileErrorText.h"
#include "common/LogSink.h"
#include "common/OperatorQuestions.h"
#include "common/WholeFileWrite.h"
#include "data/CardTable.h"
#include "data/TableFile.h"
#include "exchange/AskImportAnyway.h"
#include "exchange/FileInUse.h"
#include "exchange/ImportReport.h"
#include "exchange/TextLines.h"
#include "files/ReaderFileSave.h"
#include "files/TableSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

CardExchange::CardExchange(FilesContext& context, FileViewer* viewer) : m_ctx(context), m_viewer(viewer) {}

// The order matches `proposed` in exportCardsAs, so the type index chosen in the dialog also picks
// the proposed name of that type.
QStringList CardExchange::fileTypeFilters()
{
    return {QStringLiteral("VTD File (*.vtd)"), QStringLiteral("CSV File (*.csv)"),
            QStringLiteral("EEP File (*.eep)")};
}

// True only when loading is not running, a file base is set and the card table has at least one
// stored row.
bool CardExchange::readerFileLoaded() const
{
    return !m_ctx.state.loadingInProgress && !m_ctx.state.CurrentFileBase.isEmpty()
           && m_ctx.cards.storedRowCount() > 0;
}

QString CardExchange::startFolder() const
{
    // The active folder path and the archive base are joined without a separator; when no such
    // folder exists yet, the dialogs open in the active folder itself.
    const QString inactive = m_ctx.state.activeFolderPath + m_ctx.state.archiveBase();
    return QFileInfo(inactive).isDir() ? inactive : m_ctx.state.activeFolderPath;
}

// True means the export must stop. A target that cannot be written is reported with its reason,
// and only a writable target is then checked for being held open elsewhere.
bool CardExchange::refuseTargetInUse(const QString& path)
{
    if (const QString problem = saveTargetProblem(path); !problem.isEmpty()) {
        m_ctx.questions.error(QStringLiteral("%1 cannot be written: %2. Nothing was replaced.")
                                  .arg(QDir::toNativeSeparators(path), problem));
        return true;
    }
    if (!isFileInUse(path))
        return false;
    m_ctx.questions.error(QStringLiteral("File is in use by another application!"));
    return true;
}

bool CardExchange::writeExport(const QString& path, const QByteArray& bytes)
{
    // Written beside the target and renamed over it, so an existing file is
    // replaced only by a whole new one.
    const QString problem = writeWholeFile(path, bytes);
    if (problem.isEmpty())
        return true;
    m_ctx.reportError(QStringLiteral("File %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), problem));
    return false;
}

std::optional<QStringList> CardExchange::readLines(const QString& path, bool utf8, qsizetype maxLines)
{
    QFile file(path);
    // The input check runs first; when it finds a problem the open is skipped and the report gives
    // that problem, otherwise it gives the open's own error.
    if (const QString problem = inputFileProblem(path); !problem.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_ctx.reportError(QStringLiteral("File %1 cannot be read: %2")
                              .arg(QDir::toNativeSeparators(path), problem.isEmpty() ? file.errorString() : problem));
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes =
        maxLines < 0 ? std::optional<QByteArray>(file.readAll()) : readAtMostLines(file, maxLines);
    if (!bytes) {
        m_ctx.reportError(QStringLiteral("File %1 is not a card list: it has more than %2 lines.")
                              .arg(QDir::toNativeSeparators(path))
                              .arg(maxLines));
        return std::nullopt;
    }
    // `utf8` picks the decoding: the append and the CSV import pass true, the EEP import false,
    // which decodes with the local encoding.
    return splitTextLines(utf8 ? decodeUtf8Text(*bytes) : decodeLocalText(*bytes));
}

bool CardExchange::askImportAnyway(const QString& path, const QString& text, bool asError)
{
    // `asError` only chooses how the question is shown; the answer alone decides the result.
    switch (::askImportAnyway(m_ctx.questions, text, asError ? QuestionKind::Error : QuestionKind::Warning)) {
    case ImportAnswer::Import:
        return true;
    case ImportAnswer::OpenAndExit:
        // Showing the file still ends the import; without a viewer this answer just ends it.
        if (m_viewer)
            m_viewer->openInEditor(path);
        return false;
    case ImportAnswer::Exit:
        break;
    }
    return false;
}

QString CardExchange::archiveCurrentFile()
{
    return archiveReaderFile(m_ctx);
}

bool CardExchange::saveOrRollBack(const TableSnapshot& before)
{
    if (saveReaderFile(m_ctx).ok)
        return true;
    // The reader's file is replaced only by a whole image, so it still holds
    // the table as `before` has it (or another program's change, which this
    // table has not seen and did not replace).
    before.restore(m_ctx.cards);
    return false;
}

void CardExchange::logReport(const QString& path, const QStringList& lines, const ImportReport& report)
{
    for (const QString& line : lines)
        m_ctx.log.appendLine(line);
    m_ctx.log.appendLine(report.logLine());
    noticeChangedSlots(path, report.changedSlots);
}

void CardExchange::noticeChangedSlots(const QString& path, int changedSlots)
{
    const QString fileName = QFileInfo(path).fileName();
    m_ctx.notice(QStringLiteral("Import of %1: %2").arg(fileName, changedSlotsText(changedSlots)));
}

void CardExchange::exportCardsAs()
{
    if (!readerFileLoaded())
        return;
    const QString base = m_ctx.state.CurrentFileBase;
    const QStringList proposed = {base + QStringLiteral(".vtd"), base + QStringLiteral(".csv"),
                                  base + QStringLiteral(".eep")};
    const auto chosen = m_ctx.questions.saveFileOfType(QStringLiteral("Export file to..."), startFolder(),
                                                       fileTypeFilters(), proposed, m_exportType);
    if (!chosen || chosen->isEmpty())
        return;
    const QFileInfo target(QDir(startFolder()).absoluteFilePath(*chosen));
    const QString path = target.absoluteFilePath();
    // The extension is compared exactly: "X.VTD" exports nothing.
    if (path.endsWith(QLatin1String(".vtd"))) {
        // A new name in the active folder makes a new reader file. The
        // reader's own file name is not new, whatever type was shown.
        const bool newName = target.fileName() != proposed.value(m_exportType)
                             && target.fileName() != m_ctx.state.CurrentFileName
                             && target.fileName() != proposed.first();
        // Together with a name unlike the reader's own names, this decides whether the export
        // becomes a new reader row; a VTD written anywhere else is an ordinary copy.
        const bool inActiveFolder =
            QDir(target.absolutePath()) == QDir(m_ctx.state.activeFolderPath);
        exportToVtd(path, newName && inActiveFolder);
    }
    if (path.endsWith(QLatin1String(".csv")))
        exportToCsv(path);
    if (path.endsWith(QLatin1String(".eep")))
        exportToEep(path);
}

void CardExchange::importCardsAs()
{
    if (!readerFileLoaded())
        return;
    const auto chosen = m_ctx.questions.openFileOfType(QStringLiteral("Import file from..."), startFolder(),
                                                       fileTypeFilters(), m_importType);
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = QDir(startFolder()).absoluteFilePath(*chosen);
    // A name that is not an existing file, such as a folder or a typed name that does not exist,
    // imports nothing.
    if (!QFileInfo(path).isFile())
        return;
    if (path.endsWith(QLatin1String(".vtd")))
        importFromVtd(path);
    if (path.endsWith(QLatin1String(".csv")))
        importFromCsv(path);
    if (path.endsWith(QLatin1String(".eep")))
        importFromEep(path);
    m_ctx.updateLastSavedCardId();
    // The inactive folder may hold its first archive now ("Restore...").
    m_ctx.updateBtnState();
}

void CardExchange::appendCardsFromChosenFile()
{
    if (!readerFileLoaded())
        return;
    const auto chosen = m_ctx.questions.openFileName(QStringLiteral("Add new data from..."), startFolder(),
                                                     QStringLiteral("TXT File (*.txt);;CSV File (*.csv)"));
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = QDir(startFolder()).absoluteFilePath(*chosen);
    // The extension test is exact, so capitalised extensions add nothing; both list types are read
    // the same way, as UTF-8.
    const bool listType = path.endsWith(QLatin1String(".txt")) || path.endsWith(QLatin1String(".csv"));
    if (!listType || !QFileInfo(path).isFile())
        return;
    appendFromTextFile(path);
    m_ctx.updateLastSavedCardId();
    m_ctx.updateBtnState();
}
