#pragma once
// The link operations over an in-process bus simulator, a virtual clock and a
// temporary active folder.
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "core/RunProgress.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "link/ReplyLine.h"
#include "sim/BusSimulator.h"
#include "sim/SimulatedSerialPort.h"
#include "support/QtPrinters.h"
#include "support/RecordingLog.h"
#include "support/WireLine.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The serial number of the reader the read and write tests put on the bus.
inline constexpr qint32 Serial = 74565;

// The ports, the last port and the time-outs a rig's link operations see.
struct RigEnvironment : LinkEnvironment {
    QStringList systemPorts;
    QStringList extra;
    QString* lastPort = nullptr;
    LinkTimeOuts timeOutsValue{300, 300, 300, false};

    QStringList systemPortNames() const override { return systemPorts; }
    QStringList extraPorts() const override { return extra; }
    QString lastPortName() const override { return *lastPort; }
    void storeLastPort(const QString& name) override { *lastPort = name; }
    LinkTimeOuts timeOuts() const override { return timeOutsValue; }
};

// A status-bar notice as the link operations report it.
struct LinkNotice {
    Operation operation;
    qint64 serial;
    QString result;
    bool operator==(const LinkNotice&) const = default;
};

struct CoreLinkRig {
    explicit CoreLinkRig(const SimConfig& config, QStringList systemPorts = {QStringLiteral("ttyUSB0")},
                         QStringList extraPorts = {})
        : sim(config, &clock)
    {
        EXPECT_TRUE(dir.isValid());
        ws.setActiveFolder(dir.path());
        // The working port and the scan port on one device, as in the program.
        auto working = makePort();
        auto scan = makePort();
        workingPort = working.get();
        scanPort = scan.get();
        auto environment = std::make_unique<RigEnvironment>();
        environment->systemPorts = systemPorts;
        environment->extra = extraPorts;
        environment->lastPort = &lastPort;
        env = environment.get();
        link = std::make_unique<LinkOperations>(std::move(working), std::move(scan), clock, questions, log,
                                                ws, std::move(environment));
        LinkOperations* l = link.get();
        QObject::connect(l, &LinkOperations::portItemsChanged, [this](const QStringList& items, int selected) {
            shownItems = items;
            shownSelected = selected;
        });
        QObject::connect(l, &LinkOperations::operationRunningChanged,
                         [this](Operation operation, bool on) { running[operation] = on; });
        QObject::connect(l, &LinkOperations::operationAvailableChanged,
                         [this](Operation operation, bool on) { available[operation] = on; });
        QObject::connect(l, &LinkOperations::readResultSavable,
                         [this, l](ReadResult result, bool on) {
                             savable[result] = on;
                             // What the window state reads agrees with what was reported.
                             EXPECT_EQ(l->isReadResultSavable(result), on);
                         });
        // The bar as the window shows it: the end of an operation leaves its maximum.
        QObject::connect(l, &LinkOperations::operationProgress, [this](Operation, int done, int total) {
            if (total > 0)
                progressMax = total;
            progress = done;
        });
        QObject::connect(&l->runProgress(), &RunProgress::changed,
                         [this](const RunProgressReport& report) { runReports << report; });
        QObject::connect(&l->runProgress(), &RunProgress::ended, [this] { ++runEnds; });
        QObject::connect(l, &LinkOperations::elapsedClockStarted, [this] { ++elapsedStarts; });
        QObject::connect(l, &LinkOperations::buttonStatesChanged, [this] { ++buttonUpdates; });
        QObject::connect(link.get(), &LinkOperations::operationFinished, [this] { ++finished; });
        QObject::connect(link.get(), &LinkOperations::operationStalled,
                         [this](const QString& reason) { stalled << reason; });
    }

    std::unique_ptr<SimulatedSerialPort> makePort()
    {
        auto port = std::make_unique<SimulatedSerialPort>(sim, clock, 0, QStringLiteral("ttyUSB0"));
        port->onFrameSent = [this](const QByteArray& frame) {
            sent << trimControl(QString::fromLatin1(frame));
            sentAtMs << clock.nowMs();
        };
        return port;
    }

    SimReader& reader(quint32 serial) { return *sim.reader(serial); }

    // Time runs, and the device answers, until `done` or `limitMs` of virtual time.
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 600'000)
    {
        return clock.runUntil(done, limitMs);
    }
    bool runUntilEnded(qint64 limitMs = 600'000)
    {
        return runUntil([this] { return finished > 0 || !stalled.isEmpty(); }, limitMs);
    }
    void settle(qint64 ms) { runUntil([] { return false; }, ms); }

    // The working port opened for the device's bus, with a reader row whose
    // file is the current card table.
    void connectReader(qint32 serial)
    {
        if (lastPort.isEmpty())
            lastPort = QStringLiteral("ttyUSB0");
        link->portBoxOpening();
        link->assumeBus(sim.bus() == BusKind::Mbus ? Bus::Mbus : Bus::Hlm);
        ASSERT_TRUE(link->openWorkingPort());
        ASSERT_TRUE(link->addFoundReader(serial));
    }

    QString cardNoRead(int id) { return cardField(id, CardField::CardNoRead); }
    QString cardField(int id, const char* field)
    {
        const Table& cards = ws.cards();
        const int f = cards.fieldIndex(field);
        for (int row = 0; row < cards.storedRowCount(); ++row)
            if (toInt(cards.storedValue(row, cards.fieldIndex(CardField::ID))) == id)
                return toText(cards.storedValue(row, f));
        return QStringLiteral("<no row>");
    }
    int filledReadRows()
    {
        const Table& cards = ws.cards();
        int n = 0;
        for (int row = 0; row < cards.storedRowCount(); ++row)
            n += isNull(cards.storedValue(row, cards.fieldIndex(CardField::CardNoRead))) ? 0 : 1;
        return n;
    }
    QStringList sentLike(const QString& prefix) const
    {
        QStringList matching;
        for (const QString& body : sent)
            if (body.startsWith(prefix))
                matching << body;
        return matching;
    }

    VirtualClock clock;
    ScriptedQuestions questions;
    RecordingLog log;
    QTemporaryDir dir;
    ReaderWorkspace ws{log, questions};
    BusSimulator sim;
    QStringList sent; // every frame sent on either port, trimmed as the log shows it
    QList<qint64> sentAtMs; // when each of them was sent, on the virtual clock
    RigEnvironment* env = nullptr; // owned by the link operations
    std::unique_ptr<LinkOperations> link;
    FakeSerialPort* workingPort = nullptr;
    FakeSerialPort* scanPort = nullptr;
    QString lastPort;
    QStringList shownItems;
    int shownSelected = -1;
    QMap<Operation, bool> running;
    QMap<Operation, bool> available;
    QMap<ReadResult, bool> savable;
    int progressMax = 0;
    QList<RunProgressReport> runReports;
    int runEnds = 0;
    int progress = 0;
    int elapsedStarts = 0;
    int buttonUpdates = 0;
    int finished = 0;
    QStringList stalled;
};
