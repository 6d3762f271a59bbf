// The main window against vek02-sim with two online readers: "Update cards",
// a Change card write or "Set parameters" on one of them while the operator
// clicks the other in the reader grid. The operation goes on writing the first reader; the other
// reader's memory, row, file and waiting change stay as they were.
#include "WindowOnSim.h"

#include "core/CoreTables.h"
#include "data/ReaderTable.h"
#include "dialogs/CardNumberEdit.h"
#include "dialogs/ChangeCardDialog.h"
#include "dialogs/SetParametersDialog.h"
#include "support/QtTestRegistry.h"
#include "support/SavedSimMemory.h"
#include "support/WhenShown.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace {
constexpr qint32 First = 74565;
constexpr qint32 Other = 74566;
constexpr int MarkedSlots = 6;

// Slots `ids` of the reader file at `path` hold card 7000 + ID, marked for change.
bool markSlots(const QString& path, const QList<int>& ids)
{
    auto cards = makeCardTable();
    if (!loadTable(*cards, path).ok)
        return false;
    for (int id : ids) {
        if (!cards->locate(CardField::ID, FieldValue(qint32(id))))
            return false;
        cards->edit();
        cards->setValue(CardField::CardNoSaved, qint32(7000 + id));
        cards->setValue(CardField::FuncVEK, QStringLiteral("41"));
        cards->setValue(CardField::IsCardChanged, true);
        cards->post();
    }
    return saveTable(*cards, path).ok;
}

// Both readers with 2000 empty slots, software 2.0.6.
SimState twoReaders()
{
    SimState state;
    state.reader(First, 2000, QStringLiteral("206"));
    state.reader(Other, 2000, QStringLiteral("206"));
    return state;
}

// The memory vek02-sim saved for reader `serial`, as upper-case hex.
QByteArray simMemory(const SimProcess& sim, qint32 serial, int address, int length)
{
    return savedSimMemory(sim.statePath(), address, length, quint32(serial));
}

} // namespace

class MainWindowTargetE2eTest : public QObject {
    Q_OBJECT
private slots:
    void updateCardsKeepsItsReaderWhenTheOperatorClicksAnother();
    void changeCardKeepsItsReaderWhenTheOperatorClicksAnother();
    void setParametersKeepsItsReaderWhenTheOperatorClicksAnother();

private:
    // Clicks the reader's row in the reader grid; true once it is the selected reader.
    static bool clickReader(WindowOnSim& w, qint32 serial);
};

bool MainWindowTargetE2eTest::clickReader(WindowOnSim& w, qint32 serial)
{
    QTableView* grid = w.window().readerGrid();
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data().toString() != QString::number(serial))
                continue;
            grid->scrollTo(index);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            return w.core().tables().tblVEKReaders().asInt(ReaderField::VEKSerial) == serial;
        }
    }
    return false;
}

void MainWindowTargetE2eTest::updateCardsKeepsItsReaderWhenTheOperatorClicksAnother()
{
    SimProcess sim({QStringLiteral("--bus"), QStringLiteral("hlm")}, twoReaders());
    QVERIFY_SIM_UP(sim);

    WindowOnSim w(sim.device(), {First, Other});
    QVERIFY(w.ready);
    const QString firstPath = w.folder.filePath(QStringLiteral("74565.vtd"));
    const QString otherPath = w.folder.filePath(QStringLiteral("74566.vtd"));
    QList<int> ids;
    for (int id = 1; id <= MarkedSlots; ++id)
        ids << id;
    QVERIFY(markSlots(firstPath, ids));
    QVERIFY(markSlots(otherPath, {3})); // the other reader's own change, waiting
    const QByteArray otherFile = fileBytes(otherPath);

    QVERIFY2(w.start(), qPrintable(w.logText()));
    QVERIFY2(w.checkReaderStatus(), qPrintable(w.logText()));
    QVERIFY(clickReader(w, First));
    QTest::mouseClick(w.button("btnUpdateCards"), Qt::LeftButton);
    // After the first slot, the operator looks at the other reader.
    QVERIFY2(QTest::qWaitFor([&] { return w.logged("> Reset device"); }, WindowWaitMs), qPrintable(w.logText()));
    QVERIFY(clickReader(w, Other));
    QVERIFY2(QTest::qWaitFor([&] { return w.logged(">> Cards updating finished!"); }, WindowWaitMs),
             qPrintable(w.logText()));
    QVERIFY2(!w.logText().contains(QStringLiteral("ERROR")), qPrintable(w.logText()));

    // The other reader: memory, file and its shown change as they were.
    QCOMPARE(simMemory(sim, Other, SimReader::slotAddress(1), MarkedSlots * 8), QByteArray(MarkedSlots * 16, 'F'));
    QCOMPARE(fileBytes(otherPath), otherFile);
    Table& cards = w.core().tables().tblCards();
    QVERIFY(cards.locate(CardField::ID, FieldValue(qint32(3))));
    QCOMPARE(cards.asInt(CardField::CardNoSaved), 7003);
    QVERIFY(cards.asBool(CardField::IsCardChanged));

    // The first reader: every slot written, and its grid shows no mark when selected again.
    QByteArray expected;
    for (int id : std::as_const(ids))
        expected += QStringLiteral("41FFFF%1FFFF").arg(7000 + id, 6, 16, QLatin1Char('0')).toUpper().toLatin1();
    QCOMPARE(simMemory(sim, First, SimReader::slotAddress(1), MarkedSlots * 8), expected);
    QVERIFY(clickReader(w, First));
    for (int id : std::as_const(ids)) {
        QVERIFY(cards.locate(CardField::ID, FieldValue(qint32(id))));
        QVERIFY2(!cards.asBool(CardField::IsCardChanged), qPrintable(QString::number(id)));
    }
}

void MainWindowTargetE2eTest::changeCardKeepsItsReaderWhenTheOperatorClicksAnother()
{
    SimProcess sim({QStringLiteral("--bus"), QStringLiteral("hlm"), QStringLiteral("--delay-every"),
                    QStringLiteral("2:150")},
                   twoReaders());
    QVERIFY_SIM_UP(sim);

    WindowOnSim w(sim.device(), {First, Other});
    QVERIFY(w.ready);
    const QString firstPath = w.folder.filePath(QStringLiteral("74565.vtd"));
    const QString otherPath = w.folder.filePath(QStringLiteral("74566.vtd"));
    QVERIFY(markSlots(otherPath, {3})); // the other reader's own change, waiting
    const QByteArray otherFile = fileBytes(otherPath);

    QVERIFY2(w.start(), qPrintable(w.logText()));
    QVERIFY2(w.checkReaderStatus(), qPrintable(w.logText()));
    QVERIFY(clickReader(w, First));
    Table& cards = w.core().tables().tblCards();
    QVERIFY(cards.locate(CardField::ID, FieldValue(qint32(3))));

    // Card 654321 for Ann in slot 3 of the first reader, "OK - Send".
    ChangeCardDialog* dialog = w.window().changeCardDialog();
    whenShown(dialog, [dialog] {
        dialog->dbCard->setText(QStringLiteral("654321"));
        dialog->dbUser->setText(QStringLiteral("Ann"));
        dialog->btnSave->click();
    });
    QTest::mouseClick(w.button("btnChangeCard"), Qt::LeftButton);
    // While the words go out, the operator looks at the other reader.
    QVERIFY2(QTest::qWaitFor([&] { return w.logged("> Response to WriteData OK!, Part: 0"); }, WindowWaitMs),
             qPrintable(w.logText()));
    QVERIFY(clickReader(w, Other));
    QVERIFY2(QTest::qWaitFor([&] { return w.logged("> Write verify OK"); }, WindowWaitMs), qPrintable(w.logText()));
    QVERIFY2(!w.logText().contains(QStringLiteral("ERROR")), qPrintable(w.logText()));

    // The other reader: memory, file and its waiting change in slot 3 as they were.
    QCOMPARE(simMemory(sim, Other, SimReader::slotAddress(3), 8), QByteArray(16, 'F'));
    QCOMPARE(fileBytes(otherPath), otherFile);
    QVERIFY(cards.locate(CardField::ID, FieldValue(qint32(3))));
    QCOMPARE(cards.asInt(CardField::CardNoSaved), 7003);
    QVERIFY(cards.asBool(CardField::IsCardChanged));

    // The first reader holds the card, and its file has it, confirmed.
    QCOMPARE(simMemory(sim, First, SimReader::slotAddress(3), 8).mid(6, 6), QByteArray("09FBF1")); // 654321
    auto saved = makeCardTable();
    QVERIFY(loadTable(*saved, firstPath).ok);
    QVERIFY(saved->locate(CardField::ID, FieldValue(qint32(3))));
    QCOMPARE(saved->asInt(CardField::CardNoSaved), 654321);
    QCOMPARE(saved->asText(CardField::CardHolder), QStringLiteral("Ann"));
    QVERIFY(!saved->asBool(CardField::IsCardChanged));
}

void MainWindowTargetE2eTest::setParametersKeepsItsReaderWhenTheOperatorClicksAnother()
{
    SimProcess sim({QStringLiteral("--bus"), QStringLiteral("hlm")}, twoReaders());
    QVERIFY_SIM_UP(sim);

    WindowOnSim w(sim.device(), {First, Other});
    QVERIFY(w.ready);
    const QString otherPath = w.folder.filePath(QStringLiteral("74566.vtd"));
    const QByteArray otherFile = fileBytes(otherPath);
    QVERIFY2(w.start(), qPrintable(w.logText()));
    QVERIFY2(w.checkReaderStatus(), qPrintable(w.logText()));
    Table& readers = w.core().tables().tblVEKReaders();
    QVERIFY(clickReader(w, Other));
    const qint32 otherAsAdr = readers.asInt(ReaderField::ASAdr);
    QVERIFY(clickReader(w, First));
    const QByteArray otherBlock = simMemory(sim, Other, 0, 32);

    // "Set parameters": AS address 5 and master card 1193046, "OK - Send".
    SetParametersDialog* dialog = w.window().setParamsDialog();
    whenShown(dialog, [dialog] {
        dialog->cbASAdr->setCurrentIndex(5);
        dialog->edMasterCard->setText(QStringLiteral("1193046"));
        dialog->btnSendParams->click();
    });
    QTest::mouseClick(w.button("btnChangeParams"), Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor([&] { return w.logged("> Response to WriteData OK!, Part: 0"); }, WindowWaitMs),
             qPrintable(w.logText()));
    QVERIFY(clickReader(w, Other));
    QVERIFY2(QTest::qWaitFor([&] { return w.logged("> Reset device"); }, WindowWaitMs), qPrintable(w.logText()));
    QVERIFY2(!w.logText().contains(QStringLiteral("ERROR")), qPrintable(w.logText()));

    // The other reader stays selected, with its memory, row and file as they were.
    QCOMPARE(readers.asInt(ReaderField::VEKSerial), Other);
    QCOMPARE(readers.asInt(ReaderField::ASAdr), otherAsAdr);
    QCOMPARE(simMemory(sim, Other, 0, 32), otherBlock);
    QCOMPARE(fileBytes(otherPath), otherFile);

    // The first reader holds the block, and its row and file the values, no longer waiting.
    QCOMPARE(simMemory(sim, First, 0, 2), QByteArray("0005"));
    QCOMPARE(simMemory(sim, First, 0x1A, 4), QByteArray("00123456"));
    QVERIFY(clickReader(w, First));
    QCOMPARE(readers.asInt(ReaderField::ASAdr), 5);
    QVERIFY(!readers.asBool(ReaderField::ChangeParam));
    Table& cards = w.core().tables().tblCards();
    cards.first();
    QCOMPARE(cards.asText(CardField::MasterCard), QStringLiteral("1193046"));
}

VEK02_QTEST(MainWindowTargetE2eTest)
#include "MainWindowTargetE2eTest.moc"
