// The rules that enable and disable the main window's buttons.
#include "support/WindowHarness.h"

#include "presenter/MainWindowPresenter.h"
#include "app/MainWindow.h"
#include "common/ScriptedQuestions.h"
#include "common/StepTimer.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "support/QtTestRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QSignalSpy>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Harness = WindowHarness;

// The buttons UpdateBtnState decides, by their object names.
const QList<std::pair<const char*, bool EnabledButtons::*>> kRuled = {
    {"btnToSelForDel", &EnabledButtons::btnToSelForDel},
    {"btnSaveReadCards", &EnabledButtons::btnSaveReadCards},
    {"btnWriteAllCards", &EnabledButtons::btnWriteAllCards},
    {"btnChangeParams", &EnabledButtons::btnChangeParams},
    {"btnChangeCard", &EnabledButtons::btnChangeCard},
    {"btnGetParams", &EnabledButtons::btnGetParams},
    {"btnReadVEK", &EnabledButtons::btnReadVEK},
    {"btnUpdateCards", &EnabledButtons::btnUpdateCards},
    {"btnReadVEKFunc", &EnabledButtons::btnReadVEKFunc},
    {"btnSaveAs", &EnabledButtons::btnSaveAs},
    {"btnImportAs", &EnabledButtons::btnImportAs},
    {"btnSmplAppend", &EnabledButtons::btnSmplAppend},
    {"btnAutoFillPerson", &EnabledButtons::btnAutoFillPerson},
    {"btnPrint", &EnabledButtons::btnPrint},
    {"btnRestoreCards", &EnabledButtons::btnRestoreCards},
};

// Walks kRuled and reads each flag through its member pointer, collecting the names that are set.
// The result is sorted so the comparison ignores the order of kRuled.
QStringList enabledNames(const EnabledButtons& b)
{
    QStringList names;
    for (const auto& [name, enabled] : kRuled)
        if (b.*enabled)
            names << QString::fromLatin1(name);
    names.sort();
    return names;
}

// These five names appear in every decision row below, whatever the status, port or tables.
const QStringList kAlways = {"btnChangeCard", "btnChangeParams", "btnSaveReadCards", "btnToSelForDel",
                             "btnWriteAllCards"};
// These names follow only an exact "ONLINE" status. They need neither cards nor an open port: baud
// 0 still enables them.
const QStringList kOnline = {"btnGetParams", "btnReadVEK", "btnUpdateCards"};
// These names are enabled whenever the card table is not empty.
const QStringList kWithCards = {"btnAutoFillPerson", "btnImportAs", "btnPrint", "btnSaveAs", "btnSmplAppend"};

// The list is taken by value, so the caller's list stays unsorted.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Creates an empty file, or empties an existing one. The file closes when `file` leaves scope.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}
} // namespace

class MainWindowEnablingTest : public QObject {
    Q_OBJECT
private slots:
    void decision_data();
    void decision();
    void windowAppliesTheDecisionToItsButtons();
    void inactiveFolderNeedsAVtdFileOfItsOwn();
    void cardRowButtons_data();
    void cardRowButtons();
    void readerRowChangeColoursSetParametersAndRefreshesTheGrid();
    void setMainFileBtnSwitchesTheFileControlsTogether();
    void startupEndEnablesScanPort();
    void portBoxAndLastCardIdFollowTheCore();
    void everyControlIsUsable();
};

void MainWindowEnablingTest::decision_data()
{
    // A row gives the reader status, the port baud, whether the card table is empty, whether the
    // archive folder holds a .vtd file, and the names expected enabled.
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("baud");
    QTest::addColumn<bool>("cardTableEmpty");
    QTest::addColumn<bool>("archiveHasVtd");
    QTest::addColumn<QStringList>("enabled");

    QTest::newRow("no reader, no cards") << "" << 0 << true << false << kAlways;
    QTest::newRow("offline reader, HLM:BUS") << "OFFLINE" << 9600 << false << false << kAlways + kWithCards;
    // btnReadVEKFunc needs "ONLINE" together with baud 9600. The rows with 28800 or 0 leave it
    // off, even when online.
    QTest::newRow("online reader, HLM:BUS")
        << "ONLINE" << 9600 << false << false << kAlways + kOnline + kWithCards + QStringList{"btnReadVEKFunc"};
    // The M:BUS has no separate function read.
    QTest::newRow("online reader, M:BUS") << "ONLINE" << 28800 << false << false << kAlways + kOnline + kWithCards;
    QTest::newRow("online reader, port closed") << "ONLINE" << 0 << false << false << kAlways + kOnline + kWithCards;
    // Case and trailing blanks count: "online" and "ONLINE " act as offline.
    QTest::newRow("status must match exactly") << "online" << 9600 << false << false << kAlways + kWithCards;
    QTest::newRow("status with a blank") << "ONLINE " << 9600 << false << false << kAlways + kWithCards;
    // An archive alone does not enable btnRestoreCards. The next row shows it needs cards as well.
    QTest::newRow("empty card table, archive present") << "ONLINE" << 9600 << true << true
                                                       << kAlways + kOnline + QStringList{"btnReadVEKFunc"};
    QTest::newRow("cards and an archive") << "OFFLINE" << 9600 << false << true
                                          << kAlways + kWithCards + QStringList{"btnRestoreCards"};
}

void MainWindowEnablingTest::decision()
{
    QFETCH(QString, status);
    QFETCH(int, baud);
    QFETCH(bool, cardTableEmpty);
    QFETCH(bool, archiveHasVtd);
    QFETCH(QStringList, enabled);
    // The WindowState fields are given in the column order: status, baud, card table empty,
    // archive has a .vtd file.
    const EnabledButtons decided = presentWindow({status, baud, cardTableEmpty, archiveHasVtd}).buttons;
    QCOMPARE(enabledNames(decided), sorted(enabled));
}

void MainWindowEnablingTest::windowAppliesTheDecisionToItsButtons()
{
    Harness h;
    // Every decided name is a button of the window: a misspelt name would be skipped silently.
    for (const auto& [name, enabled] : kRuled)
        QVERIFY2(h.window().findChild<QPushButton*>(name), name);

    WindowState state{QStringLiteral("ONLINE"), 9600, false, true};
    // The lambda captures `state` by reference, so reassigning it below changes what the next
    // UpdateBtnState reads.
    h.window().setWindowStateSource([&] { return state; });
    h.window().UpdateBtnState();
    for (const auto& [name, enabled] : kRuled)
        QVERIFY2(h.window().findChild<QPushButton*>(name)->isEnabled() == presentWindow(state).buttons.*enabled, name);

    state = {QStringLiteral("OFFLINE"), 28800, true, false};
    h.window().UpdateBtnState();
    for (const auto& [name, enabled] : kRuled)
        QVERIFY2(h.window().findChild<QPushButton*>(name)->isEnabled() == presentWindow(state).buttons.*enabled, name);
    // Buttons outside these rules keep their state.
    QVERIFY(!h.window().findChild<QPushButton*>("btnScanPort")->isEnabled());
    QVERIFY(h.window().findChild<QPushButton*>("btnNewVTD")->isEnabled());
}

void MainWindowEnablingTest::inactiveFolderNeedsAVtdFileOfItsOwn()
{
    QTemporaryDir root;
    const QString archive = root.filePath("reader1");
    // Both a folder that does not exist and an empty path give false.
    QVERIFY(!folderHoldsVtdFile(archive)); // does not exist
    QVERIFY(!folderHoldsVtdFile(QString()));
    QVERIFY(QDir(root.path()).mkpath("reader1/sub"));
    QVERIFY(!folderHoldsVtdFile(archive)); // empty
    touch(archive + "/notes.txt");
    touch(archive + "/sub/old.vtd");
    QVERIFY(QDir(archive).mkdir("folder.vtd"));
    // Neither a .vtd file in a sub-folder nor a directory named *.vtd counts.
    QVERIFY(!folderHoldsVtdFile(archive)); // sub-folders and folders named *.vtd do not count
    touch(archive + "/reader1_20240101_120000.vtd");
    // Only a regular .vtd file directly inside the folder makes it true.
    QVERIFY(folderHoldsVtdFile(archive));
}

void MainWindowEnablingTest::cardRowButtons_data()
{
    QTest::addColumn<bool>("searchFocus");
    QTest::addColumn<bool>("tableOpen");
    QTest::addColumn<bool>("hasCardNo");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("row with a card") << false << true << true << true << true;
    QTest::newRow("row without a card") << false << true << false << true << false;
    QTest::newRow("typing in a search box") << true << true << true << false << false;
    // With the table closed, there is no decision even though the row has a card number.
    QTest::newRow("table closed") << false << false << true << false << false;
}

void MainWindowEnablingTest::cardRowButtons()
{
    QFETCH(bool, searchFocus);
    QFETCH(bool, tableOpen);
    QFETCH(bool, hasCardNo);
    QFETCH(bool, changes);
    QFETCH(bool, enabled);
    // Only the three fields below are set; the rest keep their defaults.
    WindowState state;
    state.searchBoxHasFocus = searchFocus;
    state.cardTableOpen = tableOpen;
    state.currentCardHasNumber = hasCardNo;
    // An empty optional means the row change leaves both buttons as they are. A value sets both to
    // it.
    const std::optional<bool> decided = presentWindow(state).cardRowButtons;
    QCOMPARE(decided.has_value(), changes);
    if (changes)
        QCOMPARE(*decided, enabled);

    // The window: from a known state, the row change leaves or sets both buttons.
    Harness h;
    h.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window()));
    auto* del = h.window().findChild<QPushButton*>("btnDelCard");
    auto* setFunc = h.window().findChild<QPushButton*>("btnChangeFunction");
    // A disabled search box (it waits for the table search) takes no focus.
    if (searchFocus) {
        auto* box = h.window().findChild<QLineEdit*>("SearchBox2");
        h.window().activateWindow();
        box->setFocus();
        // QTRY_VERIFY polls, because focus arrives through the event loop after activation.
        QTRY_VERIFY(box->hasFocus());
    }
    // From the state opposite to the one expected; a row change that leaves
    // them must leave that state.
    const bool before = changes ? !enabled : true;
    del->setEnabled(before);
    setFunc->setEnabled(before);
    // Only table-open and has-number are passed. The search-box case depends on the real focus set
    // above.
    h.window().cardRowChanged(tableOpen, hasCardNo);
    const bool expected = changes ? enabled : before;
    QCOMPARE(del->isEnabled(), expected);
    QCOMPARE(setFunc->isEnabled(), expected);
}

void MainWindowEnablingTest::readerRowChangeColoursSetParametersAndRefreshesTheGrid()
{
    Harness h;
    auto* setParams = h.window().findChild<QPushButton*>("btnChangeParams");
    // The normal text colour is read first so it can be compared after the row is no longer set
    // for change.
    const QColor normal = setParams->palette().color(QPalette::Active, QPalette::ButtonText);
    StepTimer* refresh = h.core().timer(AppCore::TRefreshScroll);
    QVERIFY(refresh);

    // The state source is set so that the recompute enables btnReadVEK, which shows the buttons
    // were recomputed.
    h.window().setWindowStateSource([] { return WindowState{QStringLiteral("ONLINE"), 9600, false, false}; });
    h.window().readerRowChanged(true);
    // A row set for change gives the button navy text, RGB 0, 0, 128.
    QCOMPARE(setParams->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 128));
    QVERIFY(h.window().findChild<QPushButton*>("btnReadVEK")->isEnabled()); // buttons recomputed
    QVERIFY(refresh->isEnabled());
    // The refresh fires once and leaves the card grid's size as it was.
    const QSize gridSize = h.window().cardGrid()->size();
    // Advancing the harness clock by 100 ms fires the refresh. The timer then stops, so it runs
    // only once.
    h.clock.advance(100);
    QVERIFY(!refresh->isEnabled());
    QCOMPARE(h.window().cardGrid()->size(), gridSize);

    // With the auto-refresh action cleared and a row not set for change, the colour returns to
    // normal and the refresh timer is not started.
    h.window().findChild<QAction*>("Autoscrollrefresh1")->setChecked(false);
    h.window().readerRowChanged(false);
    QCOMPARE(setParams->palette().color(QPalette::Active, QPalette::ButtonText), normal);
    QVERIFY(!refresh->isEnabled());
}

void MainWindowEnablingTest::setMainFileBtnSwitchesTheFileControlsTogether()
{
    Harness h;
    const QList<QWidget*> controls = {h.window().findChild<QWidget*>("btnRenameVTD"),
                                      h.window().findChild<QWidget*>("btnRemoveVTD"),
                                      h.window().findChild<QWidget*>("txtNote")};
    // The sequence true, false, true checks both directions and a return to the first state.
    for (bool state : {true, false, true}) {
        h.window().SetMainFileBtn(state);
        for (QWidget* w : controls)
            QCOMPARE(w->isEnabled(), state);
    }
}

void MainWindowEnablingTest::startupEndEnablesScanPort()
{
    Harness h;
    auto* scan = h.window().findChild<QPushButton*>("btnScanPort");
    QVERIFY(!scan->isEnabled());
    // The scan button stays off until the core signals that start-up has finished.
    emit h.core().startupFinished();
    QVERIFY(scan->isEnabled());
}

void MainWindowEnablingTest::portBoxAndLastCardIdFollowTheCore()
{
    Harness h;
    // The label shows the ID string exactly as the core sends it.
    emit h.core().tables().lastCardIdChanged("10");
    QCOMPARE(h.window().findChild<QLabel*>("lblLastCardID")->text(), QStringLiteral("10"));

    // Filling the port box is no operator's choice: it raises no select event.
    auto* box = h.window().findChild<QComboBox*>("cbPort");
    QSignalSpy activated(box, &QComboBox::activated);
    QSignalSpy changed(box, &QComboBox::currentIndexChanged);
    // Index 1 becomes current without emitting either signal, so filling the box is never taken as
    // an operator's pick.
    emit h.core().link().portItemsChanged({"ttyUSB0", "offline", "refresh"}, 1);
    QCOMPARE(box->currentText(), QStringLiteral("offline"));
    QCOMPARE(activated.count(), 0);
    QCOMPARE(changed.count(), 0);

    // A port given by its path shows its own name; the path is in the hint
    // and is what the core is told when the operator picks it.
    const QString path = QStringLiteral("/home/operator/vek02/demo/vek02-sim-port");
    emit h.core().link().portItemsChanged({"ttyUSB0", path, "offline", "refresh"}, 1);
    // An item given as a path shows only its last path element.
    QCOMPARE(box->currentText(), QStringLiteral("vek02-sim-port"));
    QCOMPARE(box->toolTip(), path);
    QCOMPARE(box->itemData(1, Qt::ToolTipRole).toString(), path);
    QCOMPARE(box->itemText(0), QStringLiteral("ttyUSB0"));
    box->setCurrentIndex(0);
    // After a plain-named item becomes current, the box's tooltip is cleared.
    QCOMPARE(box->toolTip(), QString()); // nothing more to tell
    box->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the test emits it by hand, as an operator's pick
    // would.
    emit box->activated(1);
    // The core receives the full path, not the short name shown in the box.
    QCOMPARE(h.core().link().portBoxText(), path);
}

void MainWindowEnablingTest::everyControlIsUsable()
{
    Harness h;
    h.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window()));
    const WindowState everything{QStringLiteral("ONLINE"), 9600, false, true};
    // This overload applies the given state directly; no state source is set.
    h.window().UpdateBtnState(everything);
    // A row that has a card number enables btnDelCard and btnChangeFunction for the check below.
    h.window().cardRowChanged(true, true);
    for (const char* name : {"btnReadVEK", "btnGetParams", "btnNewVTD", "btnSaveReadCards", "cbCompare",
                             "btnChangeCard", "btnDelCard", "btnChangeFunction", "btnAutoFillPerson"})
        QVERIFY2(h.window().findChild<QWidget*>(name)->isEnabled(), name);
    // The menu actions must also be enabled in this state.
    for (const char* name : {"Settings1", "Refresh1", "Exit1", "Clearreadcards1"})
        QVERIFY2(h.window().findChild<QAction*>(name)->isEnabled(), name);
}

VEK02_QTEST(MainWindowEnablingTest)
#include "MainWindowEnablingTest.moc"
