#pragma once
// The sync of a site: one PortSync per port, each a link of the one core, all
// on the one event loop. A reader answering on several buses is brought up to
// date over the first that reported it, so that no two links ever write one
// data file.
#include "core/PortSync.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <memory>
#include <vector>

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
    // The readers with work waiting whose sync did not run to its end: those
    // aborted midway, those whose turn never came and, when the abort came
    // during a search, those no bus had reported yet. Complete once finished.
    QList<qint32> unfinished() const { return m_unfinished; }

    // The time of the whole run, and of its part from the end of the first
    // search on (the writing), in ms.
    qint64 wallMs() const { return m_wallMs; }
    qint64 writeMs() const { return m_writeMs; }

signals:
    void readerStarted(const ReaderSyncResult& result);
    void readerProgress(const ReaderSyncResult& result);
    // Every reader as it finishes; the readers found on no bus last, with an
    // empty port (not after an abort during a search: they are unfinished).
    void readerDone(const ReaderSyncResult& result);
    void finished();

private:
    void searched(PortSync& bus, const QList<qint32>& serials);
    void busFinished(PortSync& bus);
    void reportUnreached();

    AppCore& m_core;
    std::vector<std::unique_ptr<PortSync>> m_buses;
    QSet<qint32> m_claimed;
    QList<qint32> m_unfinished;
    int m_running = 0;
    int m_searching = 0;
    bool m_aborted = false;
    bool m_abortedInSearch = false;
    QElapsedTimer m_clock;
    qint64 m_firstSearchEndMs = -1;
    qint64 m_wallMs = 0;
    qint64 m_writeMs = 0;
};
