/*
 * Pins an operation to one reader: capture copies the selected serial and its file location, and
 * later calls work on that reader's card file even after another reader is selected. While the
 * captured file is still the loaded one, the workspace's card table is used; otherwise a private
 * table is loaded from the file and saved through a FilesContext built on the target's own state.
 * Errors raised in these contexts go to an ErrorRecorder, which keeps them for takeReportedErrors
 * and passes every event on to the workspace's shared events.
 */
#include "core/OperationTarget.h"

#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/TableScopes.h"
#include "files/ReaderFileSave.h"

#include <utility>

// Forwards each event to shared when it is set; unexpectedError is also recorded, and now falls
// back to the base clock when shared is not set.
class OperationTarget::ErrorRecorder : public FilesEvents {
public:
    FilesEvents* shared = nullptr;
    QStringList errors;

    void buttonStatesChanged() override { if (shared) shared->buttonStatesChanged(); }
    void mainFileButtonsEnabled(bool enabled) override { if (shared) shared->mainFileButtonsEnabled(enabled); }
    void lastCardIdChanged() override { if (shared) shared->lastCardIdChanged(); }
    void operationNotice(const QString& text) override { if (shared) shared->operationNotice(text); }
    void unexpectedError(const QString& message) override
    {
        errors << message;
        if (shared)
            shared->unexpectedError(message);
    }
    QDateTime now() const override { return shared ? shared->now() : FilesEvents::now(); }
};

OperationTarget::OperationTarget(ReaderWorkspace& workspace)
    : m_ws(workspace), m_errors(std::make_unique<ErrorRecorder>())
{
}

OperationTarget::~OperationTarget() = default;

bool OperationTarget::capture()
{
    // Releasing first means a failed capture leaves no earlier target behind; a selected serial of
    // 0 or no loaded file fails.
    release();
    const ReaderFilesState& state = m_ws.state();
    if (m_ws.selectedSerial() == 0 || state.CurrentFileName.isEmpty())
        return false;
    m_serial = m_ws.selectedSerial();
    m_state.activeFolderPath = state.activeFolderPath;
    m_state.codePage = state.codePage;
    m_state.setCurrentFile(state.CurrentFileName);
    return true;
}

void OperationTarget::release()
{
    m_serial = 0;
    m_state.clearCurrentFile();
    m_ownCards.reset();
}

bool OperationTarget::shown() const
{
    // An unset target counts as shown, so cards() then returns the workspace's table.
    if (!isSet())
        return true;
    const ReaderFilesState& state = m_ws.state();
    return state.activeFolderPath == m_state.activeFolderPath && state.CurrentFileName == m_state.CurrentFileName;
}

bool OperationTarget::selected() const
{
    return m_ws.selectedSerial() == m_serial;
}

Table& OperationTarget::cards()
{
    if (shown()) {
        // The loaded table was read from the file, which holds every change
        // made to the own table meanwhile.
        m_ownCards.reset();
        return m_ws.cards();
    }
    // The file is loaded once while it is not shown. A failed load leaves an empty table and
    // reports the path with the error; saveCards then refuses to save that table.
    if (!m_ownCards) {
        m_ownCards = makeCardTable();
        const vtd::ReadResult loaded = loadTable(*m_ownCards, m_state.currentFilePath(), m_state.codePage);
        if (!loaded.ok) {
            m_ownCards->clear();
            reportError(QStringLiteral("%1: %2").arg(m_state.currentFilePath(), loaded.error));
        }
    }
    return *m_ownCards;
}

bool OperationTarget::saveCards()
{
    Table& table = cards();
    // An empty table, such as one left by a failed load, is never saved, so it cannot overwrite
    // the reader's file.
    if (table.storedRowCount() == 0) {
        reportError(QStringLiteral("%1: no card table is loaded, the file is not saved.").arg(m_state.currentFilePath()));
        return false;
    }
    return saveReaderFile(context()).ok;
}

void OperationTarget::lastCardIdChanged()
{
    if (shown())
        m_ws.files().updateLastSavedCardId();
}

bool OperationTarget::readerOffline() const
{
    const Table& readers = m_ws.readers();
    const int row = m_ws.storedReaderRow(m_serial);
    // A reader without a stored row is not counted offline; only a found row whose status reads
    // offline is.
    return row >= 0 && toText(readers.storedValue(row, readers.fieldIndex(ReaderField::Status))) == kStatusOffline;
}

std::optional<int> OperationTarget::readerSlots() const
{
    return m_ws.readerSlots(m_serial);
}

void OperationTarget::setReaderSlots(int slotCount)
{
    m_ws.setReaderSlots(m_serial, slotCount);
}

FilesContext OperationTarget::context()
{
    const FilesContext& shared = m_ws.files();
    // Set on each call, so the recorder forwards to the workspace's current events.
    m_errors->shared = shared.events;
    FilesContext target{cards(), m_ws.readers(), m_state, shared.log, shared.questions, m_errors.get()};
    target.folderWatch = shared.folderWatch;
    return target;
}

void OperationTarget::reportError(const QString& message)
{
    m_errors->shared = m_ws.files().events;
    m_errors->unexpectedError(message);
}

QStringList OperationTarget::takeReportedErrors()
{
    return std::exchange(m_errors->errors, {});
}

void OperationTarget::atReaderRow(const std::function<void(FilesContext&)>& work)
{
    // A reader that has no stored row gets no work at all.
    if (m_ws.storedReaderRow(m_serial) < 0)
        return;
    FilesContext target = context();
    if (selected()) {
        work(target);
        return;
    }
    Table& readers = m_ws.readers();
    DisplaySuspension frozen(readers);
    RowChangeReactionPause paused(readers);
    const Bookmark current = readers.bookmark();
    const bool filtered = readers.isFiltered();
    const FieldValue key = qint32(m_serial);
    // If a filter hides the row, the filter is lifted and the locate tried again; the filter is
    // restored and the cursor returned to the bookmark after the work.
    if (!readers.locate(ReaderField::VEKSerial, key) && filtered) {
        readers.setFiltered(false);
        readers.locate(ReaderField::VEKSerial, key);
    }
    work(target);
    if (filtered && !readers.isFiltered())
        readers.setFiltered(true);
    readers.gotoBookmark(current);
}
