#pragma once
// The sync of a site: one PortSync per port, each a link of the one core, all
// on the one event loop. A reader answering on several buses is brought up to
// date over the first that reported it, so that no two links ever write one
// data file, and is reported as not finished: its twin on the other bus was
// not written. A serial that two data files carry is written over no bus.
#include "core/PortSync.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <memory>
#include <vector>

// A reader of the folder whose work the sync left undone.
struct ReaderLeft {
    qint32 serial = 0;
    int slotsWaiting = 0;       // slots still marked in its file
    bool paramsWaiting = false; // its parameter block still waits
    QString refusal;            // why nothing or not all of it went to the reader; may be empty
    bool operator==(const ReaderLeft&) const = default;
};

class SiteSync : public QObject {
    Q_OBJECT
public:
    // One bus for each of `ports`, on `core`, whose folder is loaded; the
    // core outlives this.
    SiteSync(AppCore& core, const QStringList& ports, const SyncSetup& setup, QObject* parent = nullptr);
    ~SiteSync() override;

    QStringList ports() const;
    // Starts every bus; what follows comes as signals, finished() last.
    void start();
    // Starts no further reader and asks every bus to stop; finished() follows
    // once the writes in progress have ended.
    void abort();
    bool isRunning() const { return m_running > 0; }
    bool wasAborted() const { return m_aborted; }

    // Complete once finished, in the order of the folder's readers. Not
    // finished: readers a bus reported whose file keeps marked slots or
    // waiting parameters, or that were refused. Not reached: readers with
    // work waiting that no bus reported (or none had reported yet when the
    // abort came during a search).
    QList<ReaderLeft> notFinished() const { return m_notFinished; }
    QList<ReaderLeft> notReached() const { return m_notReached; }
    // Nothing is left: no slot marked, no parameter block waiting, no reader refused.
    bool everyReaderFinished() const { return m_notFinished.isEmpty() && m_notReached.isEmpty(); }
    // "Done. Every reader was finished.", or what is left, e.g.
    // "Aborted. Not finished: 74565 (28 slots waiting). Not reached: 90009 (1 slot waiting)".
    QString summary() const;

    // The time of the whole run, and of its part from the end of the first
    // search on (the writing), in ms.
    qint64 wallMs() const { return m_wallMs; }
    qint64 writeMs() const { return m_writeMs; }

signals:
    void readerStarted(const ReaderSyncResult& result);
    void readerProgress(const ReaderSyncResult& result);
    // Every reader as it finishes or is refused; the readers with work found
    // on no bus last, with an empty port (not after an abort during a
    // search: their bus may not have been searched to the end).
    void readerDone(const ReaderSyncResult& result);
    void finished();

private:
    void searched(PortSync& bus, const QList<qint32>& serials);
    // Reports a reader that is not handed to `bus`, with why.
    void refuse(qint32 serial, const QString& port, const QString& refusal);
    void busFinished(PortSync& bus);
    void reportUnreached();
    void collectWorkLeft();

    AppCore& m_core;
    std::vector<std::unique_ptr<PortSync>> m_buses;
    // The readers reported, with the bus that took them.
    QHash<qint32, QString> m_claimed;
    QHash<qint32, QString> m_refused;
    QList<ReaderLeft> m_notFinished;
    QList<ReaderLeft> m_notReached;
    int m_running = 0;
    int m_searching = 0;
    bool m_aborted = false;
    bool m_abortedInSearch = false;
    QElapsedTimer m_clock;
    qint64 m_firstSearchEndMs = -1;
    qint64 m_wallMs = 0;
    qint64 m_writeMs = 0;
};
