#pragma once
// One bus of a site sync: a link of the session's core of its own on one
// serial port (its ports, sequencer, operation and target), over the core's
// reader tables. It scans the port, searches its readers and then brings each
// reader it is handed up to date from its data file: the marked slots, then
// the parameter block waiting to be sent. It never waits in an event loop of
// its own, so that several buses run side by side on the one loop of the
// program.
#include "cli/LinkSession.h"
#include "vtd/WriterLock.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

// What a sync did to one reader.
struct ReaderSyncResult {
    qint32 serial = 0;
    QString port;          // empty: found on no bus
    int cardsWritten = 0;
    int cardsFailed = 0;
    enum class Params { None, Sent, Failed } params = Params::None;
    bool fileHeld = true;  // false: its file was locked by another program
    bool confirmed() const { return !port.isEmpty() && fileHeld && cardsFailed == 0 && params != Params::Failed; }
};

class ReaderWorkspace;

// Whether the reader's file has marked slots or parameters waiting to be
// sent; selects the reader.
bool hasPendingWork(ReaderWorkspace& workspace, qint32 serial);
// The serial numbers of the readers of the folder loaded.
QList<qint32> folderReaders(ReaderWorkspace& workspace);

class PortSync : public QObject {
    Q_OBJECT
public:
    // `session` holds the core and the folder loaded; it outlives this.
    PortSync(LinkSession& session, const QString& port);
    ~PortSync() override;

    QString port() const { return m_port; }
    // Scans the port and searches it; searched() follows with the readers
    // that answered (none when no interface answers).
    void search();
    // Brings the readers `serials` up to date one after another, each with
    // something to write reported by readerDone(); finished() follows the last.
    void sync(const QList<qint32>& serials);

signals:
    void searched(const QList<qint32>& serials);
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

    LinkSession& m_session;
    QString m_port;
    std::unique_ptr<LinkOperations> m_link;
    std::unique_ptr<vtd::WriterLock> m_fileLock;
    Step m_step = Step::Idle;
    QTimer m_quiet;
    QList<qint32> m_found;
    QList<qint32> m_queue;
    ReaderSyncResult m_current;
    int m_marked = 0;
    bool m_paramsPending = false;
};
