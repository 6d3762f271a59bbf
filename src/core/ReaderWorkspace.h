#pragma once
#include "data/Table.h"
#include "files/FilesContext.h"
#include "files/ReaderFilesState.h"
#include "files/ReaderSelection.h"
#include "files/ReaderValueStore.h"

#include <QHash>
#include <memory>
#include <optional>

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

    // The card slots a reader has said it has (2000 or 4000) since the
    // program started; nullopt when it has not said.
    void setReaderSlots(qint64 serial, int slotCount) { m_readerSlots.insert(serial, slotCount); }
    std::optional<int> readerSlots(qint64 serial) const
    {
        const auto it = m_readerSlots.constFind(serial);
        return it == m_readerSlots.constEnd() ? std::nullopt : std::optional<int>(*it);
    }

private:
    std::unique_ptr<Table> m_readers;
    std::unique_ptr<Table> m_cards;
    ReaderFilesState m_state;
    FilesContext m_files;
    ReaderValueStore m_store;
    ReaderSelection m_reactions;
    QHash<qint64, int> m_readerSlots;
};
