#pragma once
#include "sim/FaultInjector.h"
#include "sim/FrameSplitter.h"
#include "sim/ReplyQueue.h"
#include "sim/SimConfig.h"
#include "sim/SimReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class BusProtocol;
class TimerFactory;

// A bus interface with its readers, driven by raw bytes. Command frames may
// arrive split or several at once; the reply bytes of each command go out
// through `onReply`, at once from inside feed() or, when replies are delayed
// or line timing is on, from a timer of the given factory (a real QTimer when
// none is given). Either way reply lines go out in the order they were made.
class BusSimulator {
public:
    explicit BusSimulator(const SimConfig& config, TimerFactory* timers = nullptr);
    ~BusSimulator();
    BusSimulator(const BusSimulator&) = delete;
    BusSimulator& operator=(const BusSimulator&) = delete;

    BusKind bus() const { return m_config.bus; }

    void feed(const QByteArray& bytes);
    std::function<void(const QByteArray&)> onReply;
    // One line per command received and per reply line sent or lost.
    std::function<void(const QString&)> onTrace;

    QList<SimReader>& readers() { return m_readers; }
    SimReader* reader(quint32 serial);

    void setFaults(const FaultConfig& faults) { m_faults.setConfig(faults); }
    void setReplyDelay(int ms) { m_config.replyDelayMs = ms; }
    void setLineTiming(bool on) { m_config.lineTiming = on; }

    // Loads reader memory from a state file: a reader known already keeps its
    // slots and version and takes the memory; others are added as the file
    // describes them. Afterwards every write to memory saves the file.
    bool loadState(const QString& path, QString* error);
    void setStateFile(const QString& path) { m_statePath = path; }
    bool saveState(QString* error) const;

private:
    void handleFrame(const QByteArray& content);
    void send(const QList<QByteArray>& lines, qsizetype commandBytes);
    void trace(const QString& text) const;

    SimConfig m_config;
    QList<SimReader> m_readers;
    FaultInjector m_faults;
    FrameSplitter m_splitter;
    std::unique_ptr<BusProtocol> m_protocol;
    std::unique_ptr<TimerFactory> m_ownTimers;
    TimerFactory* m_timers = nullptr;
    std::unique_ptr<ReplyQueue> m_replies;
    QString m_statePath;
};
