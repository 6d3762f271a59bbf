// The main window with its real serial ports against vek02-sim on a
// pseudo-terminal: "Set parameters" on an online reader writes the block into
// the reader, and a following "Get parameters" reads it back; "Update cards"
// whose file cannot be saved afterwards says so in the status bar, and so
// does one that leaves out the slots above the reader's card slots.
#include "WindowOnSim.h"

#include "app/MainWindowStatusBar.h"
#include "core/CoreTables.h"
#include "dialogs/SetParametersDialog.h"
#include "support/WhenShown.h"
#include "support/QtTestRegistry.h"
#include "support/SavedSimMemory.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

class MainWindowWriteE2eTest : public QObject {
    Q_OBJECT
private slots:
    void setParametersOnAnOnlineReaderWritesTheBlock();
    void updateCardsWhoseFileCannotBeSavedSaysSoInTheStatusBar();
    void updateCardsLeavesOutSlotsAboveTheReadersCardSlots();
};

void MainWindowWriteE2eTest::setParametersOnAnOnlineReaderWritesTheBlock()
{
    SimState state;
    state.reader(74565, 2000, QStringLiteral("206"));
    SimProcess sim({QStringLiteral("--bus"), QStringLiteral("hlm")}, state);
    QVERIFY_SIM_UP(sim);

    WindowOnSim w(sim.device(), {74565});
    QVERIFY(w.ready);
    QVERIFY2(w.start(), qPrintable(w.logText()));
    QVERIFY2(w.checkReaderStatus(), qPrintable(w.logText()));
    MainWindow& window = w.window();
    const auto logged = [&w](const QString& line) { return w.logged(line); };
    auto* getParams = w.button("btnGetParams");

    // "Set parameters": AS address 5 and master card 1193046, "OK - Send".
    SetParametersDialog* dialog = window.setParamsDialog();
    whenShown(dialog, [dialog] {
        QVERIFY(dialog->lblStatus->text().contains(QStringLiteral("online")));
        dialog->cbASAdr->setCurrentIndex(5);
        dialog->edMasterCard->setText(QStringLiteral("1193046"));
        dialog->btnSendParams->click();
    });
    QTest::mouseClick(w.button("btnChangeParams"), Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor([&] { return logged("> Data to write(master): 0000|0012|3456"); }, WindowWaitMs),
             qPrintable(w.logText()));
    QVERIFY2(QTest::qWaitFor([&] { return logged("> Reset device"); }, WindowWaitMs), qPrintable(w.logText()));
    // The write ends with one line saying so, in the log and the status bar.
    QVERIFY2(QTest::qWaitFor([&] { return logged("> Parameters written."); }, WindowWaitMs),
             qPrintable(w.logText()));
    QCOMPARE(window.statusPanels()->notice(), QStringLiteral("Set parameters on reader 74565: Parameters written."));

    QCOMPARE(savedSimMemory(sim.statePath(), 0, 2), QByteArray("0005"));
    QCOMPARE(savedSimMemory(sim.statePath(), 0x1A, 4), QByteArray("00123456"));

    // A following "Get parameters" reads the block back.
    QVERIFY(QTest::qWaitFor([&] { return getParams->isEnabled(); }, WindowWaitMs));
    QTest::mouseClick(getParams, Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor([&] { return logged("> Master card: 1193046"); }, WindowWaitMs),
             qPrintable(w.logText()));
    QVERIFY(logged("> AS address: 5"));
}

void MainWindowWriteE2eTest::updateCardsWhoseFileCannotBeSavedSaysSoInTheStatusBar()
{
    SimState state;
    state.reader(74565, 2000, QStringLiteral("206"));
    SimProcess sim({QStringLiteral("--bus"), QStringLiteral("hlm")}, state);
    QVERIFY_SIM_UP(sim);

    WindowOnSim w(sim.device(), {74565});
    QVERIFY(w.ready);
    const QString path = w.folder.filePath(QStringLiteral("74565.vtd"));
    QVERIFY(ReaderFileBuilder(74565)
                .set(3, CardField::CardNoSaved, 3333)
                .set(3, CardField::FuncVEK, QStringLiteral("41"))
                .set(3, CardField::IsCardChanged, true)
                .write(path));
    QVERIFY2(w.start(), qPrintable(w.logText()));
    QVERIFY2(w.checkReaderStatus(), qPrintable(w.logText()));
    // A name the file's code page cannot hold, in a row of the table: no save of it succeeds.
    Table& cards = w.core().tables().tblCards();
    QVERIFY(cards.locate(CardField::ID, FieldValue(qint32(7))));
    cards.edit();
    cards.setValue(CardField::CardHolder, QStringLiteral("Łukasz"));
    cards.post();

    QTest::mouseClick(w.button("btnUpdateCards"), Qt::LeftButton);
    const QString line = QStringLiteral("> ERROR: Slot 3 written into the reader is not in its file: Cannot save %1: ")
                             .arg(QDir::toNativeSeparators(path));
    QVERIFY2(QTest::qWaitFor([&] { return w.logText().contains(line); }, WindowWaitMs), qPrintable(w.logText()));
    const QString notice = w.window().statusPanels()->notice();
    QVERIFY2(notice.startsWith(QStringLiteral("Update cards on reader 74565: ERROR: Slot 3 written into the reader is "
                                              "not in its file: Cannot save ")),
             qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("cannot be stored in code page windows-1252")), qPrintable(notice));
    QList<SimReader> readers;
    QString error;
    QVERIFY2(statefile::read(sim.statePath(), &readers, &error), qPrintable(error));
    QCOMPARE(readers.first().read(SimReader::slotAddress(3), 8).toHex().toUpper(), QByteArray("41FFFF000D05FFFF"));
}

void MainWindowWriteE2eTest::updateCardsLeavesOutSlotsAboveTheReadersCardSlots()
{
    SimState state;
    state.reader(74565, 2000, QStringLiteral("206"));
    SimProcess sim({QStringLiteral("--bus"), QStringLiteral("hlm")}, state);
    QVERIFY_SIM_UP(sim);

    // The file of a 4000-slot reader, with slots 5 and 2500 marked, for a 2000-slot one.
    WindowOnSim w(sim.device(), {74565});
    QVERIFY(w.ready);
    const QString path = w.folder.filePath(QStringLiteral("74565.vtd"));
    ReaderFileBuilder file(74565, kLargeReaderSlots);
    for (int id : {5, 2500})
        file.set(id, CardField::CardNoSaved, 1000 + id)
            .set(id, CardField::FuncVEK, QStringLiteral("41"))
            .set(id, CardField::IsCardChanged, true);
    QVERIFY(file.write(path));
    QVERIFY2(w.start(), qPrintable(w.logText()));
    QVERIFY2(w.checkReaderStatus(), qPrintable(w.logText()));

    // "Read All Cards" hears the reader's size in its version reply.
    QTest::mouseClick(w.button("btnReadVEK"), Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor([&] { return w.logged("> Card reading finished!"); }, WindowWaitMs),
             qPrintable(w.logText()));
    QTest::mouseClick(w.button("btnUpdateCards"), Qt::LeftButton);
    const QString line =
        QStringLiteral("> ERROR: Slot 2500 not written: reader 74565 has 2000 card slots. It stays marked!");
    QVERIFY2(QTest::qWaitFor([&] { return w.logged(line); }, WindowWaitMs), qPrintable(w.logText()));
    QCOMPARE(w.window().statusPanels()->notice(),
             QStringLiteral("Update cards on reader 74565: ERROR: Slot 2500 not written: reader 74565 has 2000 "
                            "card slots. It stays marked!"));
    QCOMPARE(w.logLines().filter(QStringLiteral("> Reset device")).size(), 1); // slot 5 only
    QCOMPARE(savedSimMemory(sim.statePath(), SimReader::slotAddress(5), 8, 74565), QByteArray("41FFFF0003EDFFFF"));
    auto saved = makeCardTable();
    QVERIFY(loadTable(*saved, path).ok);
    QVERIFY(saved->locate(CardField::ID, FieldValue(qint32(2500))));
    QVERIFY(saved->asBool(CardField::IsCardChanged));
    QVERIFY(saved->locate(CardField::ID, FieldValue(qint32(5))));
    QVERIFY(!saved->asBool(CardField::IsCardChanged));
}

VEK02_QTEST(MainWindowWriteE2eTest)
#include "MainWindowWriteE2eTest.moc"
