// The main window with its real serial ports against vek02-sim on a
// pseudo-terminal, as an operator uses it: the scan at the end of start-up
// finds the interface, "Check VEK status" marks the readers online, "Read All
// Cards" fills the read column and "Save read cards" takes it over. vek02-cli
// "read-cards --save" then does the same through the same core: the same
// operation-log lines and the same data file.
#include "WindowOnSim.h"
#include "app/CardGridModel.h"
#include "app/MainWindowStatusBar.h"
#include "support/MarkedSlots.h"
#include "support/QtTestRegistry.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>

namespace {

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

// The log's lines with the clock times ("12:34:56") taken out.
QStringList withoutTimes(const QStringList& lines)
{
    static const QRegularExpression time(QStringLiteral("\\b\\d{1,2}:\\d{2}:\\d{2}\\b"));
    QStringList result;
    for (QString line : lines)
        result << line.replace(time, QStringLiteral("<time>"));
    return result;
}

// Runs vek02-cli read-cards --save for reader 74565 of `folder` against the
// simulator's port; its operation log goes to `logPath`.
int runCliReadAndSave(const QString& device, const QString& folder, const QString& logPath)
{
    QProcess cli;
    cli.start(buildProgram("vek02-cli"),
              {QStringLiteral("read-cards"), QStringLiteral("--port"), device, QStringLiteral("--serial"),
               QStringLiteral("74565"), QStringLiteral("--bus"), QStringLiteral("hlm"), QStringLiteral("--save"),
               QStringLiteral("--folder"), folder, QStringLiteral("--timeouts"), QStringLiteral("200,200,200"),
               QStringLiteral("--log"), logPath});
    if (!cli.waitForFinished(WindowWaitMs))
        return -1;
    return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
}

} // namespace

class MainWindowE2eTest : public QObject {
    Q_OBJECT
private slots:
    void scanSearchReadAndSave();
    void readShowsTheDifferencesAndMarksThem();
};

void MainWindowE2eTest::scanSearchReadAndSave()
{
    SimState state;
    state.reader(74565, 2000, QStringLiteral("205"));
    for (int id = 1; id <= 5; ++id)
        state.card(id, 0x41, quint32(100000 + id));
    state.reader(74566, 4000, QStringLiteral("517"));
    SimProcess sim({QStringLiteral("--bus"), QStringLiteral("hlm")}, state);
    QVERIFY_SIM_UP(sim);

    WindowOnSim w(sim.device(), {74565, 74566});
    QVERIFY(w.ready);
    // The same reader file for vek02-cli.
    QTemporaryDir cliFolder;
    QVERIFY(cliFolder.isValid());
    QVERIFY(QFile::copy(w.folder.filePath(QStringLiteral("74565.vtd")), cliFolder.filePath(QStringLiteral("74565.vtd"))));

    QVERIFY2(w.start(), qPrintable(w.logText()));
    MainWindow& window = w.window();
    ScriptedQuestions& questions = w.questions;
    const QTemporaryDir& folder = w.folder;
    const auto logged = [&w](const QString& line) { return w.logged(line); };
    QVERIFY2(w.checkReaderStatus(), qPrintable(w.logText()));
    QTableView* readers = window.readerGrid();
    QVERIFY2(QTest::qWaitFor([&] { return cell(readers, 0, "Status:") == "ONLINE" &&
                                          cell(readers, 1, "Status:") == "ONLINE"; }, WindowWaitMs),
             qPrintable(w.logText()));

    QCOMPARE(cell(readers, readers->currentIndex().row(), ".vtd FileName"), QStringLiteral("74565.vtd"));
    auto* readCards = w.button("btnReadVEK");
    QVERIFY(QTest::qWaitFor([&] { return readCards->isEnabled(); }, WindowWaitMs));
    const int readStart = int(w.logLines().size());
    QTest::mouseClick(readCards, Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor([&] { return logged("Card writed in read column!"); }, WindowWaitMs),
             qPrintable(w.logText()));
    QTableView* cards = window.cardGrid();
    for (int row = 0; row < 5; ++row)
        QCOMPARE(cell(cards, row, "Card read:"), QString::number(100001 + row));
    QCOMPARE(cell(cards, 5, "Card read:"), QString());
    // The new file holds no card: the read's slots are all to be removed.
    const QString summary = QStringLiteral("5 slots differ: 0 to add to the reader, 5 to remove from the reader, 0 to change in the reader");
    QVERIFY(logged(summary));
    QCOMPARE(window.statusPanels()->notice(), summary);

    auto* saveRead = window.findChild<QAction*>(QStringLiteral("Savereadcards1"));
    QVERIFY(saveRead->isEnabled());
    // "Restore..." is there as soon as the save has kept the first archive copy.
    auto* restore = w.button("btnRestoreCards");
    QVERIFY(!restore->isEnabled());
    questions.script = {true};
    saveRead->trigger();
    QVERIFY(restore->isEnabled());
    QCOMPARE(cell(cards, 4, "Card saved:"), QStringLiteral("100005"));
    QCOMPARE(cell(cards, 4, "Card read:"), QString());
    QVERIFY(!saveRead->isEnabled());
    QCOMPARE(QDir(folder.filePath(QStringLiteral("74565"))).entryList({QStringLiteral("74565_*.vtd")}).size(), 1);
    QStringList windowLines = w.logLines().mid(readStart);
    windowLines.removeAll(QString());
    windowLines.removeAll(summary); // the window's own comparison, not the read's

    // The same read and save from vek02-cli, on a second simulator in the same state.
    SimProcess cliSim({QStringLiteral("--bus"), QStringLiteral("hlm")}, state);
    QVERIFY(!cliSim.device().isEmpty());
    const QString cliLogPath = cliFolder.filePath(QStringLiteral("cli.log"));
    QCOMPARE(runCliReadAndSave(cliSim.device(), cliFolder.path(), cliLogPath), 0);
    QStringList cliLines = QString::fromUtf8(fileBytes(cliLogPath)).split('\n');
    cliLines.removeAll(QString());
    const qsizetype cliReadStart = cliLines.indexOf(windowLines.value(0));
    QVERIFY2(cliReadStart >= 0, qPrintable(windowLines.join(QLatin1Char('\n')) + "\n----\n" + cliLines.join(QLatin1Char('\n'))));
    QCOMPARE(withoutTimes(cliLines.mid(cliReadStart)), withoutTimes(windowLines));
    QCOMPARE(fileBytes(cliFolder.filePath(QStringLiteral("74565.vtd"))),
             fileBytes(folder.filePath(QStringLiteral("74565.vtd"))));

    // A new scan closes the working port but leaves the readers online on the
    // HLM:BUS: the reads stay available, "Read All functions" with them.
    auto* readFunctions = w.button("btnReadVEKFunc");
    auto* scanPort = w.button("btnScanPort");
    QVERIFY(readFunctions->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return scanPort->isEnabled(); }, WindowWaitMs));
    QTest::mouseClick(scanPort, Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor([&] { return scanPort->isEnabled() && w.button("btnFindVEK")->isEnabled(); },
                             WindowWaitMs),
             qPrintable(w.logText()));
    QCOMPARE(cell(readers, readers->currentIndex().row(), "Status:"), QStringLiteral("ONLINE"));
    QVERIFY(readCards->isEnabled());
    QVERIFY(readFunctions->isEnabled());
}

void MainWindowE2eTest::readShowsTheDifferencesAndMarksThem()
{
    SimState state;
    state.reader(74565, 2000, QStringLiteral("205"));
    for (int id = 1; id <= 3; ++id)
        state.card(id, 0x41, quint32(100000 + id));
    SimProcess sim({QStringLiteral("--bus"), QStringLiteral("hlm")}, state);
    QVERIFY_SIM_UP(sim);

    WindowOnSim w(sim.device(), {74565});
    QVERIFY(w.ready);
    // Slot 1 as the reader has it, 2 another card, 3 empty, 4 a card the reader lacks.
    const QString file = w.folder.filePath(QStringLiteral("74565.vtd"));
    QVERIFY(ReaderFileBuilder(74565)
                .set(1, CardField::CardNoSaved, 100001)
                .set(2, CardField::CardNoSaved, 999)
                .set(4, CardField::CardNoSaved, 400)
                .write(file));
    QVERIFY2(w.start(), qPrintable(w.logText()));
    MainWindow& window = w.window();
    QVERIFY2(w.checkReaderStatus(), qPrintable(w.logText()));
    auto* mark = window.popupWriteAll()->findChild<QAction*>(QStringLiteral("Markdifferencesforupdate1"));
    QVERIFY(mark && !mark->isEnabled());

    auto* readCards = w.button("btnReadVEK");
    QVERIFY(QTest::qWaitFor([&] { return readCards->isEnabled(); }, WindowWaitMs));
    QTest::mouseClick(readCards, Qt::LeftButton);
    const QString summary = QStringLiteral(
        "3 slots differ: 1 to add to the reader, 1 to remove from the reader, 1 to change in the reader");
    QVERIFY2(QTest::qWaitFor([&] { return w.logged(summary); }, WindowWaitMs), qPrintable(w.logText()));
    QCOMPARE(window.statusPanels()->notice(), summary);

    // "Compare cards" shows every slot the summary counts, the card only in the file too.
    window.compareBox()->setChecked(true);
    auto* model = qobject_cast<CardGridModel*>(
        qobject_cast<QAbstractProxyModel*>(window.cardGrid()->model())->sourceModel());
    QList<int> silver;
    for (int row = 0; row < model->rowCount(); ++row)
        if (MainWindowGridStyle::readDiffersFromSaved(model->cardRow(row)))
            silver << row + 1;
    QCOMPARE(silver, QList<int>({2, 3, 4}));

    // Marking asks first, naming what the update will do to the reader; No marks nothing.
    QVERIFY(mark->isEnabled());
    const QString question = QStringLiteral("Mark 3 slots for update?\r\nAt the next \"Update cards\":\r\n"
                                            "1 card will be deleted from reader 74565\r\n"
                                            "1 card will be written to reader 74565\r\n"
                                            "1 card will be overwritten on reader 74565");
    w.questions.script = {false};
    mark->trigger();
    QCOMPARE(w.questions.askedTexts().last(), question);
    auto unmarked = makeCardTable();
    QVERIFY(loadTable(*unmarked, file).ok);
    for (bool more = unmarked->first(); more; more = unmarked->next())
        QVERIFY(!unmarked->asBool(CardField::IsCardChanged));
    w.questions.script = {true};
    mark->trigger();
    QCOMPARE(markedSlots(file), QList<int>({2, 3, 4}));
}

VEK02_QTEST(MainWindowE2eTest)
#include "MainWindowE2eTest.moc"
