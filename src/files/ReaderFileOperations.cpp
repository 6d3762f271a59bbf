#include "files/ReaderFileOperations.h"

#include "common/FileErrorText.h"
#include "common/LogSink.h"
#include "common/OperatorQuestions.h"
#include "data/CardTable.h"
#include "data/CodePageCheck.h"
#include "data/ReaderTable.h"
#include "data/SlotDifferences.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "data/TableScopes.h"
#include "files/BackupStamp.h"
#include "files/DataFileName.h"
#include "files/FileOperationInputs.h"
#include "files/ReaderFileSave.h"
#include "files/ReaderValueStore.h"
#include "vtd/WriterLock.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {
const QString kVtdFilter = QStringLiteral("VTD File (*.vtd)");
// The question before a restore lists this many differing slots at most.
constexpr int kRestoreLinesShown = 20;

// What a restore of `copy` does to the slots of `current`: the summary and
// the differing slots under their column names.
QString restoreQuestion(const QString& copyName, const Table& current, const Table& copy)
{
    const auto differences = compareSlots(savedSlots(current), savedSlots(copy), true);
    QStringList lines{QStringLiteral("Restore cards from %1?").arg(copyName),
                      differenceSummary(differences, QStringLiteral("the file"))};
    if (!differences.isEmpty())
        lines << differenceHeader(QStringLiteral("IN_FILE"), QStringLiteral("IN_COPY"));
    for (qsizetype i = 0; i < differences.size() && i < kRestoreLinesShown; ++i)
        lines << differenceLine(differences[i]);
    if (differences.size() > kRestoreLinesShown)
        lines << QStringLiteral("... %1 more").arg(differences.size() - kRestoreLinesShown);
    return lines.join(QStringLiteral("\r\n"));
}

// One rename in the file system, so the folder watch sees one move; refuses to
// replace an existing file. Empty when moved, else why not.
QString moveFileNoReplace(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return QStringLiteral("%1 exists").arg(QFileInfo(to).fileName());
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), error);
    return error ? errnoText(error.value()) : QString();
}

QString cleanFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool isSameFolder(const QString& a, const QString& b)
{
    return cleanFolder(a) == cleanFolder(b);
}
} // namespace

bool ReaderFileOperations::readerFileSelected() const
{
    return !m_ctx.state.loadingInProgress && !m_ctx.readers.isEmpty() && !m_ctx.state.CurrentFileBase.isEmpty();
}

bool ReaderFileOperations::moveCurrentFile(const QString& target)
{
    // Not while another program is changing the file: its save would bring
    // the file back under the old name.
    vtd::WriterLock lock(m_ctx.state.currentFilePath());
    if (!lock.acquire(lockWaitLog(m_ctx))) {
        m_ctx.reportError(lock.error());
        return false;
    }
    m_ctx.cards.close();
    m_ctx.state.IgnoreNextFolderEvent = true;
    const QString problem = moveFileNoReplace(m_ctx.state.currentFilePath(), target);
    m_ctx.deliverFolderChanges();
    // The move's notification has been handled by now; when nothing moved none
    // comes, and the flag must not swallow the next change made by someone else.
    m_ctx.state.IgnoreNextFolderEvent = false;
    if (!problem.isEmpty()) {
        // The card table stays closed until a reader row is selected again.
        const QString text = QStringLiteral("%1 is not moved to %2: %3")
                                 .arg(m_ctx.state.CurrentFileName,
                                      QDir(m_ctx.state.activeFolderPath).relativeFilePath(target), problem);
        m_ctx.log.appendLine(QStringLiteral("> ERROR: ") + text);
        m_ctx.notice(text);
    }
    return problem.isEmpty();
}

void ReaderFileOperations::afterLastReaderRemoved()
{
    // No reader is selected any more: nothing may go on acting on the
    // removed file's cards.
    m_ctx.cards.clear();
    m_ctx.state.clearCurrentFile();
    m_ctx.updateLastSavedCardId();
    m_ctx.updateBtnState();
}

void ReaderFileOperations::createFile()
{
    ReaderFilesState& state = m_ctx.state;
    if (state.loadingInProgress)
        return;
    const auto chosen = m_ctx.questions.saveFileName(QStringLiteral("Input new file name"),
                                                     state.activeFolderPath, kVtdFilter);
    if (!chosen || chosen->isEmpty())
        return;
    const QFileInfo chosenFile(QDir(state.activeFolderPath).absoluteFilePath(*chosen));
    if (!isSameFolder(chosenFile.absolutePath(), state.activeFolderPath)) {
        m_ctx.questions.error(QStringLiteral("A new file can only be created in the active folder %1.")
                                  .arg(QDir::toNativeSeparators(state.activeFolderPath)));
        return;
    }
    const QString fileName = withVtdExtension(chosenFile.fileName());
    if (const QString problem = dataFileNameProblem(fileName); !problem.isEmpty()) {
        m_ctx.questions.error(problem);
        return;
    }
    // The dialog asked about the name as typed; the name completed with
    // ".vtd", in any letter case, may still be a reader's file. It is never
    // replaced by an empty table.
    if (const QString existing = existingNameIgnoringCase(state.activeFolderPath, fileName); !existing.isEmpty()) {
        m_ctx.questions.error(QStringLiteral("File %1 already exists, it is not replaced.").arg(existing));
        return;
    }

    // The new row is hidden while only online readers are shown, and the
    // values stored into the new file come from it; so the filter goes off.
    if (m_ctx.readers.isFiltered())
        m_ctx.readers.setFiltered(false);
    m_store.addReaderWithNewFile(readerRowForNewFile(fileName), state.activeFolderPath + fileName);
}

void ReaderFileOperations::renameFile()
{
    if (!readerFileSelected())
        return;
    const auto input = m_inputs.askNewFileName();
    if (!input)
        return;
    // Changes of the folder made before this one are handled first.
    m_ctx.deliverFolderChanges();
    if (!readerFileSelected())
        return;
    const QString newName = withVtdExtension(input->aNewFN);
    if (const QString problem = dataFileNameProblem(newName); !problem.isEmpty()) {
        m_ctx.questions.error(problem);
        return;
    }
    ReaderFilesState& state = m_ctx.state;
    if (!moveCurrentFile(state.activeFolderPath + newName))
        return;

    state.setCurrentFile(newName);
    m_ctx.cards.open();
    if (const auto loaded = loadTable(m_ctx.cards, state.currentFilePath(), state.codePage); !loaded.ok) {
        m_ctx.cards.clear();
        m_ctx.reportError(loaded.error);
    }
    setFieldValue(m_ctx.readers, ReaderField::VtdFileN, state.CurrentFileName);
    bool isNumber = false;
    const qint32 serial = state.CurrentFileBase.toInt(&isNumber);
    if (input->aSNChange && isNumber)
        setFieldValue(m_ctx.readers, ReaderField::VEKSerial, serial);
}

void ReaderFileOperations::removeFile()
{
    if (!readerFileSelected())
        return;
    ReaderFilesState& state = m_ctx.state;
    if (!m_ctx.questions.warningOkCancel(QStringLiteral("Remove file: ") + state.CurrentFileName
                                         + QStringLiteral(" to inactive folder?")))
        return;
    // Changes of the folder made before this one are handled first.
    m_ctx.deliverFolderChanges();
    if (!readerFileSelected())
        return;
    const QString removedName = state.CurrentFileName;
    QString error;
    const QString archive = prepareArchivePath(state.activeFolderPath, state.archiveBase(), m_ctx.now(), error);
    if (archive.isEmpty()) {
        m_ctx.reportError(error);
        return;
    }
    if (!moveCurrentFile(archive))
        return;
    m_ctx.cards.open();
    m_ctx.readers.deleteCurrent();
    if (m_ctx.readers.isEmpty())
        afterLastReaderRemoved();
    m_ctx.questions.information(QStringLiteral("File: ") + removedName
                                + QStringLiteral(" is removed to inactive folder"));
}

bool ReaderFileOperations::canRestore() const
{
    if (!readerFileSelected() || m_ctx.cards.isEmpty())
        return false;
    return !QDir(m_ctx.state.inactiveFolder())
                .entryList({QStringLiteral("*.vtd")}, QDir::Files)
                .isEmpty();
}

void ReaderFileOperations::restoreFromArchive()
{
    if (!readerFileSelected() || m_ctx.cards.isEmpty())
        return;
    ReaderFilesState& state = m_ctx.state;
    const QString inactiveFolder = state.activeFolderPath + state.archiveBase();
    const auto chosen = m_ctx.questions.openFileName(QStringLiteral("Restore cards from..."),
                                                     inactiveFolder, kVtdFilter);
    if (!chosen || chosen->isEmpty())
        return;
    const QString chosenPath = QDir(inactiveFolder).absoluteFilePath(*chosen);
    const QString chosenName = QFileInfo(chosenPath).fileName();
    // The chosen copy is deleted afterwards: a reader file of the active
    // folder (this reader's own included) must never be the source.
    if (isSameFolder(QFileInfo(chosenPath).absolutePath(), state.activeFolderPath)) {
        m_ctx.questions.error(QStringLiteral("File: ") + chosenName
                              + QStringLiteral(" is a reader file of the active folder, not an archived copy."));
        return;
    }

    // The operator sees what the copy changes before the files are swapped.
    auto copy = makeCardTable();
    if (const auto read = loadTable(*copy, chosenPath, state.codePage); !read.ok) {
        m_ctx.reportError(read.error);
        return;
    }
    if (!m_ctx.questions.confirmYesNo(restoreQuestion(chosenName, m_ctx.cards, *copy)))
        return;

    if (archiveReaderFile(m_ctx).isEmpty())
        return;
    if (const auto loaded = loadTable(m_ctx.cards, chosenPath, state.codePage); !loaded.ok) {
        // Back to the reader's own content, so nothing half-read gets saved.
        loadTable(m_ctx.cards, state.currentFilePath(), state.codePage);
        m_ctx.reportError(loaded.error);
        return;
    }
    if (!saveReaderFile(m_ctx).ok)
        return;
    QFile::remove(chosenPath);
    m_ctx.questions.information(QStringLiteral("File: ") + chosenName
                                + QStringLiteral(" is restored from inactive folder"));
    m_ctx.updateLastSavedCardId();
}

void ReaderFileOperations::editSerial()
{
    Table& readers = m_ctx.readers;
    if (!readerFileSelected() || !m_ctx.cards.isOpen())
        return;
    // The reader whose number changes; with only online readers shown it
    // leaves the list, so it is held by this mark rather than by the selection.
    const Bookmark reader = readers.bookmark();
    const auto aNewVEKSN = m_inputs.askNewSerialNumber();
    if (!aNewVEKSN)
        return;

    const bool filterWasOn = readers.isFiltered();
    QStringList serials;
    {
        DisplaySuspension suspended(readers);
        RowChangeReactionPause paused(readers);
        if (filterWasOn)
            readers.setFiltered(false);
        collectFieldValues(readers, ReaderField::VEKSerial, serials);
        serials.sort();
        if (filterWasOn)
            readers.setFiltered(true);
        readers.gotoBookmark(reader);
    }

    QString question = QStringLiteral("Are you sure to change VEK serial number?");
    if (serials.contains(QString::number(*aNewVEKSN)))
        question += QStringLiteral("\r\nThis serial number already exists!?");
    if (filterWasOn)
        question += QStringLiteral("\r\nVEK will be set to offline!");
    if (!m_ctx.questions.warningOkCancel(question))
        return;

    {
        DisplaySuspension suspended(readers);
        RowChangeReactionPause paused(readers);
        if (filterWasOn) {
            readers.setFiltered(false);
            readers.gotoBookmark(reader);
            setFieldValue(readers, ReaderField::Status, kStatusOffline);
        }
        setFieldValue(readers, ReaderField::VEKSerial, *aNewVEKSN);
        m_store.saveCarrierValue(CardField::VEKSerial, *aNewVEKSN);
    }
    // The reader is offline now and leaves the list; the next one shown is selected.
    if (filterWasOn)
        readers.setFiltered(true);
    m_ctx.log.appendLine(QStringLiteral("> New VEK serial number: ") + QString::number(*aNewVEKSN));
}

void ReaderFileOperations::editNote()
{
    Table& readers = m_ctx.readers;
    if (!readerFileSelected() || !m_ctx.cards.isOpen())
        return;
    QString note = readers.asText(ReaderField::Note);
    if (note == kNotePlaceholder)
        note.clear();
    const auto edited = m_inputs.askNote(note);
    if (!edited)
        return;
    if (const auto problem = unstorableTextMessage(*edited, m_ctx.state.codePage)) {
        m_ctx.questions.error(*problem);
        return;
    }
    setFieldValue(readers, ReaderField::Note, *edited);
    m_store.saveCarrierValue(CardField::Note, readers.value(ReaderField::Note));
}
