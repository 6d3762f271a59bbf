#pragma once
#include "data/Table.h"

#include <QThread>

#include <atomic>
#include <functional>

// The loading worker: lists the data files of one folder and makes a reader
// row from each file's carrier row. It touches no table of the main window;
// every result (log line, number of files, each reader row) is handed to the
// main thread, and the worker waits until the main thread has applied it, so
// they arrive in order. An interruption request ends it at the next hand-over.
class TMyWorkerThread : public QThread {
    Q_OBJECT
public:
    struct HandOvers {
        std::function<void(const QString& line)> log;
        std::function<void(int fileCount)> progressMax;
        std::function<void(const RecordValues& readerRow)> readerRow; // one per file loaded
    };

    // `mainSide` lives on the main thread; the hand-overs run there.
    TMyWorkerThread(const QString& folder, const QString& codePage, QObject* mainSide, HandOvers handOvers);

    // The number shown in the start line; 0 until the thread runs.
    quint64 threadNumber() const { return m_threadNumber.load(); }

protected:
    void run() override; // the thread body (Execute)

private:
    bool handOver(std::function<void()> apply);

    const QString m_folder;
    const QString m_codePage;
    QObject* const m_mainSide;
    const HandOvers m_handOvers;
    std::atomic<quint64> m_threadNumber{0};
    QString FMsg;   // the next log line
    int FPBMax = 0; // the number of files found
};
