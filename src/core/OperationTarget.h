#pragma once
#include "data/Table.h"
#include "files/FilesContext.h"
#include "files/ReaderFilesState.h"

#include <functional>
#include <memory>
#include <optional>

class ReaderWorkspace;

// The reader a reader operation works on, taken when the operation starts:
// its serial number, its data file and, through them, its reader row and
// card table. Every frame, stored reply, cleared mark and save of the
// operation goes to the target, whichever reader the operator selects
// meanwhile. While the target's file is the one loaded, its card table is
// the workspace's; otherwise a table of its own is read from the file, and
// every change to it is saved at once, so that the file is up to date when
// the operator selects the reader again (which loads it).
class OperationTarget {
public:
    explicit OperationTarget(ReaderWorkspace& workspace);
    ~OperationTarget();
    OperationTarget(const OperationTarget&) = delete;
    OperationTarget& operator=(const OperationTarget&) = delete;

    // The selected reader becomes the target; false (and no target) when no
    // reader row with a data file is selected.
    bool capture();
    void release();
    bool isSet() const { return m_serial != 0; }
    qint64 serial() const { return m_serial; }
    // The file's name without ".vtd", as `CurrentFileBase` names it.
    QString fileBase() const { return m_state.CurrentFileBase; }

    // The target's file is the one loaded into the workspace's card table;
    // without a target, the loaded table is the one worked on.
    bool shown() const;
    // The target's reader row is the selected one.
    bool selected() const;
    // The target's card table (empty when its file cannot be read).
    Table& cards();
    // Saves cards() to the target's file, the current row kept; an empty
    // table is never saved over the file. False (reported) when not saved.
    bool saveCards();
    // "Last card ID:" is worked out anew when the target is the reader shown.
    void lastCardIdChanged();
    // The `Status` of the target's reader row is "OFFLINE".
    bool readerOffline() const;
    // The card slots the target's reader has said it has (2000 or 4000) since
    // the program started; nullopt when it has not said (the M:BUS never does).
    std::optional<int> readerSlots() const;
    void setReaderSlots(int slotCount);
    // Runs `work` on a file context whose card table and file are the
    // target's, with the target's reader row current in the reader table; the
    // selected row is current again afterwards, without any file loaded and
    // without the reader grid seeing the move. Nothing runs when the row is gone.
    void atReaderRow(const std::function<void(FilesContext&)>& work);
    // The errors reported on the target's file since the last call (a save
    // that failed, a file that could not be read), oldest first. They have
    // gone to the workspace's error report too.
    QStringList takeReportedErrors();

private:
    // Passes what the file operations report on to the workspace's events,
    // keeping the errors.
    class ErrorRecorder;

    FilesContext context();
    void reportError(const QString& message);

    ReaderWorkspace& m_ws;
    qint64 m_serial = 0;
    // The target's folder and file, and the code page of the file.
    ReaderFilesState m_state;
    // The target's card table while its file is not the one loaded.
    std::unique_ptr<Table> m_ownCards;
    std::unique_ptr<ErrorRecorder> m_errors;
};
