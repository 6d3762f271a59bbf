// The main window with its real serial ports against vek02-sim on a
// pseudo-terminal, as an operator uses it: the scan at the end of start-up
// finds the interface, "Check VEK status" marks the readers online, "Read All
// Cards" fills the read column and "Save read cards" takes it over. vek02-cli
// "read-cards --save" then does the same through the same core: the same
// operation-log lines and the same data file.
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
#include <QProcess>
#include <QRegularExpression>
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

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    if (!cli.waitForFinished(WaitMs))
        return -1;
    return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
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
    // The same reader file for vek02-cli.
    QTemporaryDir cliFolder;
    QVERIFY(cliFolder.isValid());
    QVERIFY(QFile::copy(folder.filePath(QStringLiteral("74565.vtd")), cliFolder.filePath(QStringLiteral("74565.vtd"))));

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
    const int readStart = int(log->toPlainText().split('\n').size());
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
    QStringList windowLines = log->toPlainText().split('\n').mid(readStart);
    windowLines.removeAll(QString());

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
}

QTEST_MAIN(MainWindowE2eTest)
#include "MainWindowE2eTest.moc"
