#pragma once
// The Change card dialog over an application core whose working port talks
// to the in-process bus simulator (one reader, 74565, 2000 slots) on the
// virtual clock. Slots 1 to 3 hold cards 1001 to 1003 with function code 41;
// the reader row is "OFFLINE" or "ONLINE" as asked.
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"
#include "core/CardEditSession.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "dialogs/ChangeCardDialog.h"
#include "sim/BusSimulator.h"
#include "sim/SimulatedSerialPort.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

struct ChangeCardHarness {
    static constexpr qint32 Serial = 74565;

    QTemporaryDir folder;
    VirtualClock clock;
    ScriptedQuestions questions;
    BusSimulator sim;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<ChangeCardDialog> dialog;
    int finished = 0;
    int stalled = 0;

    ChangeCardHarness(BusKind bus, const QString& status)
        : sim(simConfigFor(bus, {{quint32(Serial), 2000, 0x206}}), &clock)
    {
        QFile ini(folder.filePath("vek02.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[ProgSett]\naExtraPorts=ttyUSB0\naLastPort=ttyUSB0\n");
        ini.close();
        const SerialPortFactory ports = [this] {
            return std::make_unique<SimulatedSerialPort>(sim, clock, 0, QStringLiteral("ttyUSB0"));
        };
        core = std::make_unique<AppCore>(folder.path(), clock, questions, nullptr, ports);
        core->startUp();
        ReaderWorkspace& ws = core->tables().workspace();
        ws.setActiveFolder(folder.path());
        LinkOperations& link = core->link();
        QObject::connect(&link, &LinkOperations::operationFinished, [this] { ++finished; });
        QObject::connect(&link, &LinkOperations::operationStalled, [this] { ++stalled; });
        link.portBoxOpening();
        link.assumeBus(bus == BusKind::Mbus ? Bus::Mbus : Bus::Hlm);
        QVERIFY(link.openWorkingPort());
        QVERIFY(link.addFoundReader(Serial));
        Table& table = cards();
        for (int id = 1; id <= 3; ++id) {
            QVERIFY(table.locate(CardField::ID, FieldValue(qint32(id))));
            table.edit();
            table.setValue(CardField::CardNoSaved, FieldValue(qint32(1000 + id)));
            table.setValue(CardField::FuncVEK, FieldValue(QStringLiteral("41")));
            table.post();
        }
        setFieldValue(ws.readers(), ReaderField::Status, status);
        QVERIFY(saveTable(table, filePath()).ok);
        dialog = std::make_unique<ChangeCardDialog>(core->cardEditSession());
    }

    Table& cards() { return core->tables().tblCards(); }
    QString filePath() const { return folder.filePath("74565.vtd"); }

    // The dialog shown on slot `id`, as the main window shows it (without exec).
    void show(int id)
    {
        QVERIFY(cards().locate(CardField::ID, FieldValue(qint32(id))));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }

    QString field(int id, const char* name)
    {
        const Table& table = cards();
        for (int row = 0; row < table.storedRowCount(); ++row)
            if (toInt(table.storedValue(row, table.fieldIndex(CardField::ID))) == id)
                return toText(table.storedValue(row, table.fieldIndex(name)));
        return QStringLiteral("<no row>");
    }
    // A field of slot `id` as the reader's data file holds it.
    QString saved(int id, const char* name)
    {
        auto table = makeCardTable();
        if (!loadTable(*table, filePath()).ok || !table->locate(CardField::ID, FieldValue(qint32(id))))
            return QStringLiteral("<not loaded>");
        return table->asText(name);
    }
    bool logged(const QString& line) const { return core->log().lines().contains(line); }
    // The virtual clock runs until the write has ended.
    bool runUntilWriteEnded() { return clock.runUntil([this] { return finished + stalled > 0; }, 600'000); }
};
