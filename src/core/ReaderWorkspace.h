#pragma once
#include "data/Table.h"
#include "files/FilesContext.h"
#include "files/ReaderFilesState.h"
#include "files/ReaderSelection.h"
#include "files/ReaderValueStore.h"

#include <memory>

class LogSink;
class OperatorQuestions;

// The reader table and the card table with the file services around them:
// where the reader operations take the selected reader from and store what
// they learn. Selecting a reader row loads its data file into the card table.
class ReaderWorkspace {
public:
    // `events` hears what the file operations and the reader selection
    // report; nullptr: nobody listens.
    ReaderWorkspace(LogSink& log, OperatorQuestions& questions, ReaderSelectionEvents* events = nullptr);
    ~ReaderWorkspace();
    ReaderWorkspace(const ReaderWorkspace&) = delete;
    ReaderWorkspace& operator=(const ReaderWorkspace&) = delete;

    Table& cards() { return *m_cards; }
    Table& readers() { return *m_readers; }
    ReaderFilesState& state() { return m_state; }
    FilesContext& files() { return m_files; }
    ReaderValueStore& store() { return m_store; }

    // The folder of the data files; a trailing separator is added.
    void setActiveFolder(const QString& folder);
    // The stored reader row with this serial number, -1 when none.
    int storedReaderRow(qint64 serial) const;
    // Makes that row current, which loads its file; false when there is none.
    bool selectReader(qint64 serial);
    // The `VEKSerial` of the selected reader row; 0 when none is selected.
    qint64 selectedSerial() const;

private:
    std::unique_ptr<Table> m_readers;
    std::unique_ptr<Table> m_cards;
    ReaderFilesState m_state;
    FilesContext m_files;
    ReaderValueStore m_store;
    ReaderSelection m_reactions;
};
