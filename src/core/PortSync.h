#pragma once
// One bus of a site sync: a link of the core of its own on one serial port
// (its ports, sequencer, operation and target), over the core's reader
// tables. It scans the port, searches its readers and then brings each reader
// it is handed up to date from its data file: the marked slots, then the
// parameter block waiting to be sent. It never waits in an event loop of its
// own, so that several buses run side by side on the one loop of the program.
#include "vtd/WriterLock.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class AppCore;
class LinkOperations;
class ReaderWorkspace;

// What a sync did to one reader, or has done so far.
struct ReaderSyncResult {
    qint32 serial = 0;
    QString port;      // empty: found on no bus
    int marked = 0;    // slots marked for update when its turn came
    int slotsDone = 0; // of those, written or given up
    int cardsWritten = 0;
    int cardsFailed = 0; // of those, not written (all of them when nothing was sent)
    // Waiting: nothing was sent and the block still waits in the file.
    enum class Params { None, Sent, Failed, Waiting } params = Params::None;
    // Why nothing was sent to it (its file held by another program, a second
    // file with its serial, a second reader with its serial); empty when
    // its work was started.
    QString refusal;
    bool aborted = false; // the abort came before all of it was done
    // Not empty: the reader took what its file could not take afterwards;
    // the line names the slots (or the parameters), the file and the cause.
    QString notSaved;
    bool confirmed() const
    {
        return !port.isEmpty() && refusal.isEmpty() && !aborted && cardsFailed == 0 && params != Params::Failed &&
               params != Params::Waiting && notSaved.isEmpty();
    }
};

// How the buses of a sync work.
struct SyncSetup {
    // The search of a bus ends this long after the last answer.
    int quietMs = 2000;
    // Selects the reader, locks its data file and loads it again under the
    // lock; nullptr with `problem` set when it cannot (nothing is written
    // into that reader).
    std::function<std::unique_ptr<vtd::WriterLock>(qint32 serial, QString* problem)> lockReaderFile;
};

// Whether the reader's file has marked slots or parameters waiting to be
// sent; selects the reader.
bool hasPendingWork(ReaderWorkspace& workspace, qint32 serial);
// The serial numbers of the readers of the folder loaded.
QList<qint32> folderReaders(ReaderWorkspace& workspace);

class PortSync : public QObject {
    Q_OBJECT
public:
    // `core` holds the folder loaded; it outlives this.
    PortSync(AppCore& core, const QString& port, const SyncSetup& setup);
    ~PortSync() override;

    QString port() const { return m_port; }
    // Scans the port and searches it; searched() follows with the readers
    // that answered (none when no interface answers).
    void search();
    // Brings the readers `serials` up to date one after another, each with
    // something to write reported by readerStarted() and readerDone();
    // finished() follows the last.
    void sync(const QList<qint32>& serials);
    // Starts no further reader and asks the link to stop: an update run ends
    // after the write in progress, a search at once; a parameter block, one
    // write, is let to its end. finished() follows.
    void abort();

signals:
    void searched(const QList<qint32>& serials);
    void readerStarted(const ReaderSyncResult& result);
    // A slot of the reader's update run is done.
    void readerProgress(const ReaderSyncResult& result);
    void readerDone(const ReaderSyncResult& result);
    void finished();

private:
    enum class Step { Idle, Scan, Search, Cards, Params };

    void scanEnded(bool found);
    void searchEnded();
    void nextReader();
    void sendParams();
    void operationEnded(bool confirmed);
    void readerEnded();
    // Starts `start` as the operation of the step; false when it did not start.
    bool startStep(Step step, const std::function<bool()>& start);

    AppCore& m_core;
    QString m_port;
    SyncSetup m_setup;
    std::unique_ptr<LinkOperations> m_link;
    std::unique_ptr<vtd::WriterLock> m_fileLock;
    Step m_step = Step::Idle;
    QTimer m_quiet;
    QList<qint32> m_found;
    QList<qint32> m_queue;
    ReaderSyncResult m_current;
    bool m_paramsPending = false;
    bool m_aborted = false;
};
