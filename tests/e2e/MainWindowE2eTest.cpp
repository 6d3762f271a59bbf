// The main window with its real serial ports against vek02-sim on a
// pseudo-terminal, as an operator uses it: the scan at the end of start-up
// finds the interface, "Check VEK status" marks the readers online, "Read All
// Cards" fills the read column and "Save read cards" takes it over.
#include "SimProcess.h"

#include "app/TForm1.h"
#include "common/ScriptedQuestions.h"
#include "common/QtStepTimer.h"
#include "core/AppCore.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

constexpr int WaitMs = 30'000;

void writeReaderFile(const QString& path, qint32 serial)
{
    auto cards = makeCardTable();
    fillNewCardTable(*cards);
    QVERIFY(setNewFileCarrierDefaults(*cards, serial));
    QVERIFY(saveTable(*cards, path).ok);
}

int columnOf(const QTableView* view, const QString& header)
{
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (view->model()->headerData(c, Qt::Horizontal).toString() == header)
            return c;
    return -1;
}

QString cell(const QTableView* view, int row, const QString& header)
{
    return view->model()->index(row, columnOf(view, header)).data().toString();
}

} // namespace

class MainWindowE2eTest : public QObject {
    Q_OBJECT
private slots:
    void scanSearchReadAndSave();
};

void MainWindowE2eTest::scanSearchReadAndSave()
{
    SimState state;
    state.reader(74565, 2000, QStringLiteral("205"));
    for (int id = 1; id <= 5; ++id)
        state.card(id, 0x41, quint32(100000 + id));
    state.reader(74566, 4000, QStringLiteral("517"));
    SimProcess sim({QStringLiteral("--bus"), QStringLiteral("hlm")}, state);
    if (sim.device().isEmpty())
        QSKIP("vek02-sim did not come up on a pseudo-terminal");

    // The program folder: the settings name the simulator's port as the last
    // port the interface was found on, so the scan at start-up tries it.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile ini(folder.filePath(QStringLiteral("vek02.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[ProgSett]\r\naExtraPorts=%1\r\naLastPort=%1\r\n"
                             "[TimeSett]\r\nTimeOutProtokol=200\r\nTimeOutRead=200\r\nTimeOutWrite=200\r\n")
                  .arg(sim.device())
                  .toUtf8());
    ini.close();
    writeReaderFile(folder.filePath(QStringLiteral("74565.vtd")), 74565);
    writeReaderFile(folder.filePath(QStringLiteral("74566.vtd")), 74566);

    QtTimerFactory timers;
    ScriptedQuestions questions;
    AppCore core(folder.path(), timers, questions);
    TForm1 window(core, questions);
    window.show();
    auto* log = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(log);
    const auto logged = [log](const QString& line) { return log->toPlainText().split('\n').contains(line); };

    QVERIFY2(QTest::qWaitFor([&] { return logged("> Interface type: IFX710"); }, WaitMs),
             qPrintable(log->toPlainText()));
    QVERIFY(QTest::qWaitFor([&] { return !core.LoadingInProgress(); }, WaitMs));

    auto* findVek = window.findChild<QPushButton*>(QStringLiteral("btnFindVEK"));
    QVERIFY(QTest::qWaitFor([&] { return findVek->isEnabled(); }, WaitMs));
    QTest::mouseClick(findVek, Qt::LeftButton);
    QTableView* readers = window.readerGrid();
    QVERIFY2(QTest::qWaitFor([&] { return cell(readers, 0, "Status:") == "ONLINE" &&
                                          cell(readers, 1, "Status:") == "ONLINE"; }, WaitMs),
             qPrintable(log->toPlainText()));

    QCOMPARE(cell(readers, readers->currentIndex().row(), ".vtd FileName"), QStringLiteral("74565.vtd"));
    auto* readCards = window.findChild<QPushButton*>(QStringLiteral("btnReadVEK"));
    QVERIFY(QTest::qWaitFor([&] { return readCards->isEnabled(); }, WaitMs));
    QTest::mouseClick(readCards, Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor([&] { return logged("Card writed in read column!"); }, WaitMs),
             qPrintable(log->toPlainText()));
    QTableView* cards = window.cardGrid();
    for (int row = 0; row < 5; ++row)
        QCOMPARE(cell(cards, row, "Card read:"), QString::number(100001 + row));
    QCOMPARE(cell(cards, 5, "Card read:"), QString());

    auto* saveRead = window.findChild<QAction*>(QStringLiteral("Savereadcards1"));
    QVERIFY(saveRead->isEnabled());
    questions.script = {true};
    saveRead->trigger();
    QCOMPARE(cell(cards, 4, "Card saved:"), QStringLiteral("100005"));
    QCOMPARE(cell(cards, 4, "Card read:"), QString());
    QVERIFY(!saveRead->isEnabled());
    QCOMPARE(QDir(folder.filePath(QStringLiteral("74565"))).entryList({QStringLiteral("74565_*.vtd")}).size(), 1);
}

QTEST_MAIN(MainWindowE2eTest)
#include "MainWindowE2eTest.moc"
