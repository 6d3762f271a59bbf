// The main window with its real serial ports against vek02-sim on a
// pseudo-terminal: "Set parameters" on an online reader writes the block into
// the reader, and a following "Get parameters" reads it back.
#include "SimProcess.h"

#include "app/TForm1.h"
#include "common/QtStepTimer.h"
#include "common/ScriptedQuestions.h"
#include "core/AppCore.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "dialogs/TForm5.h"
#include "sim/StateFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {
constexpr int WaitMs = 30'000;
} // namespace

class MainWindowWriteE2eTest : public QObject {
    Q_OBJECT
private slots:
    void setParametersOnAnOnlineReaderWritesTheBlock();
};

void MainWindowWriteE2eTest::setParametersOnAnOnlineReaderWritesTheBlock()
{
    SimState state;
    state.reader(74565, 2000, QStringLiteral("206"));
    SimProcess sim({QStringLiteral("--bus"), QStringLiteral("hlm")}, state);
    if (sim.device().isEmpty())
        QSKIP("vek02-sim did not come up on a pseudo-terminal");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile ini(folder.filePath(QStringLiteral("vek02.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[ProgSett]\r\naExtraPorts=%1\r\naLastPort=%1\r\n"
                             "[TimeSett]\r\nTimeOutProtokol=200\r\nTimeOutRead=200\r\nTimeOutWrite=200\r\n")
                  .arg(sim.device())
                  .toUtf8());
    ini.close();
    auto cards = makeCardTable();
    fillNewCardTable(*cards);
    QVERIFY(setNewFileCarrierDefaults(*cards, 74565));
    QVERIFY(saveTable(*cards, folder.filePath(QStringLiteral("74565.vtd"))).ok);

    QtTimerFactory timers;
    ScriptedQuestions questions;
    AppCore core(folder.path(), timers, questions);
    TForm1 window(core, questions);
    window.show();
    auto* log = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    const auto logged = [log](const QString& line) { return log->toPlainText().split('\n').contains(line); };
    QVERIFY2(QTest::qWaitFor([&] { return logged("> Interface type: IFX710"); }, WaitMs),
             qPrintable(log->toPlainText()));
    QVERIFY(QTest::qWaitFor([&] { return !core.LoadingInProgress(); }, WaitMs));
    auto* findVek = window.findChild<QPushButton*>(QStringLiteral("btnFindVEK"));
    QVERIFY(QTest::qWaitFor([&] { return findVek->isEnabled(); }, WaitMs));
    QTest::mouseClick(findVek, Qt::LeftButton);
    auto* getParams = window.findChild<QPushButton*>(QStringLiteral("btnGetParams"));
    QVERIFY2(QTest::qWaitFor([&] { return getParams->isEnabled(); }, WaitMs), qPrintable(log->toPlainText()));

    // "Set parameters": AS address 5 and master card 1193046, "OK - Send".
    TForm5* dialog = window.setParamsDialog();
    QTimer::singleShot(0, dialog, [dialog] {
        QVERIFY(QTest::qWaitFor([&] { return dialog->isVisible(); }, 5000));
        QVERIFY(dialog->lblStatus->text().contains(QStringLiteral("online")));
        dialog->cbASAdr->setCurrentIndex(5);
        dialog->edMasterCard->setText(QStringLiteral("1193046"));
        dialog->btnSendParams->click();
    });
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnChangeParams")), Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor([&] { return logged("> Data to write(master): 0000|0012|3456"); }, WaitMs),
             qPrintable(log->toPlainText()));
    QVERIFY2(QTest::qWaitFor([&] { return logged("> Reset device"); }, WaitMs), qPrintable(log->toPlainText()));

    QList<SimReader> readers;
    QString error;
    QVERIFY2(statefile::read(sim.statePath(), &readers, &error), qPrintable(error));
    QCOMPARE(readers.first().read(0, 2).toHex().toUpper(), QByteArray("0005"));
    QCOMPARE(readers.first().read(0x1A, 4).toHex().toUpper(), QByteArray("00123456"));

    // A following "Get parameters" reads the block back.
    QVERIFY(QTest::qWaitFor([&] { return getParams->isEnabled(); }, WaitMs));
    QTest::mouseClick(getParams, Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor([&] { return logged("> Master card: 1193046"); }, WaitMs),
             qPrintable(log->toPlainText()));
    QVERIFY(logged("> AS address: 5"));
}

QTEST_MAIN(MainWindowWriteE2eTest)
#include "MainWindowWriteE2eTest.moc"
