#pragma once
#include "data/Table.h"

#include <QThread>

#include <atomic>
#include <functional>

// The loading worker: lists the data files of one folder and makes a reader
// row from each file's carrier row. It touches no table of the main window;
// every result (log line, number of files, reader rows) is handed to the main
// thread, and the worker waits until the main thread has applied it, so they
// arrive in order. Reader rows go over in groups, one every few milliseconds,
// so a large folder does not pay a thread switch per file. An interruption
// request ends the worker at the next hand-over.
class FolderLoadingThread : public QThread {
    Q_OBJECT
public:
    // A reader row with one value per field of the reader table, in its order.
    using StoredRow = std::vector<FieldValue>;

    struct HandOvers {
        std::function<void(const QString& line)> log;
        std::function<void(int fileCount)> progressMax;
        // The rows of the files loaded since the last hand-over, in list order.
        std::function<void(std::vector<StoredRow>& readerRows)> readerRows;
    };

    // `mainSide` lives on the main thread; the hand-overs run there.
    // `readerFields` are the reader table's fields.
    FolderLoadingThread(const QString& folder, const QString& codePage, std::vector<FieldDef> readerFields,
                    QObject* mainSide, HandOvers handOvers);

    // The number shown in the start line; 0 until the thread runs.
    quint64 threadNumber() const { return m_threadNumber.load(); }

protected:
    void run() override; // the thread body (Execute)

private:
    bool handOver(std::function<void()> apply);
    bool handOverRows(std::vector<StoredRow>& rows);
    StoredRow toStoredRow(const RecordValues& values) const;

    const QString m_folder;
    const QString m_codePage;
    const std::vector<FieldDef> m_readerFields;
    QObject* const m_mainSide;
    const HandOvers m_handOvers;
    std::atomic<quint64> m_threadNumber{0};
    QString FMsg;   // the next log line
    int FPBMax = 0; // the number of files found
};
