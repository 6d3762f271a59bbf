// The main window's writing controls over the core: the "+" menu beside
// "Update cards", "Update cards" with nothing marked, and "Set parameters"
// for an offline reader.
#include "ReaderFileWithCards.h"

#include "app/MainWindowStatusBar.h"
#include "support/WindowHarness.h"
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "dialogs/SetParametersDialog.h"
#include "support/WhenShown.h"
#include "support/QtTestRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Every test starts from one loaded reader, 100, with cards in slots 1 to 3. A failed QVERIFY in
// this constructor leaves only the constructor.
struct WriteHarness : WindowHarness {
    WriteHarness() : WindowHarness(Start::Later)
    {
        writeReaderFile(folder.filePath("100.vtd"));
        start();
        QVERIFY(showAndLoad());
    }
    // Reads each stored row by index through storedValue rather than stepping the table's cursor.
    // It returns the marked IDs in stored row order, e.g. {1, 2, 3}.
    QList<int> markedIds()
    {
        Table& cards = core().tables().tblCards();
        QList<int> ids;
        for (int row = 0; row < cards.storedRowCount(); ++row)
            if (toBool(cards.storedValue(row, cards.fieldIndex(CardField::IsCardChanged))))
                ids << toInt(cards.storedValue(row, cards.fieldIndex(CardField::ID)));
        return ids;
    }
    // Fires the menu action found by its object name, as a menu click would.
    void trigger(const char* name) { action(name)->trigger(); }
};
} // namespace

class MainWindowWriteTest : public QObject {
    Q_OBJECT
private slots:
    void markingMenusMarkTheSelectedOrAllRows();
    void updateCardsWithNothingMarkedSaysSo();
    void aRefusedUpdateShowsWhyInTheStatusBarAndKeepsTheMarks();
    void setParametersOfflineStoresThemAndColoursTheButton();
    void anEndedUpdateRunLeavesOneRowSelected();
};

void MainWindowWriteTest::markingMenusMarkTheSelectedOrAllRows()
{
    WriteHarness h;
    QTableView* grid = h.window().cardGrid();
    QItemSelectionModel* selection = grid->selectionModel();
    // Rows 2, 3 and the empty slot 4 selected: slot 4 has no card and stays unmarked.
    selection->clearSelection();
    // Grid rows 1 to 3 are slots 2 to 4. Only slots 2 and 3 hold cards.
    for (int row : {1, 2, 3})
        selection->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    h.trigger("Selectcardsforupdate1");
    QCOMPARE(h.markedIds(), QList<int>({2, 3}));
    selection->clearSelection();
    selection->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Grid row 2 is slot 3, so deselecting it leaves only slot 2 marked.
    h.trigger("Deselectcardsforupdate1");
    QCOMPARE(h.markedIds(), QList<int>({2}));

    h.questions.script = {1}; // "with CardNo"
    h.trigger("WriteALLcards1");
    // Marking all covers every slot that holds a card, including slot 2, which was already marked.
    QCOMPARE(h.markedIds(), QList<int>({1, 2, 3}));
    QCOMPARE(h.questions.asked().last().text, QStringLiteral("Select ALL cards to update?"));
    h.questions.script = {2}; // "Exit"
    h.trigger("UnSetwriteALLcards1");
    // Answering "Exit" leaves all three marks in place.
    QCOMPARE(h.markedIds().size(), 3);
    h.questions.script = {0}; // "ALL cards"
    h.trigger("UnSetwriteALLcards1");
    // Answering "ALL cards" clears every mark.
    QVERIFY(h.markedIds().isEmpty());

    // The marks are in the reader's file.
    h.questions.script = {1};
    h.trigger("WriteALLcards1");
    // The file is reloaded into a fresh card table, so the check reads what was saved rather than
    // the window's tables.
    auto saved = makeCardTable();
    QVERIFY(loadTable(*saved, h.folder.filePath("100.vtd")).ok);
    QVERIFY(saved->locate(CardField::ID, FieldValue(qint32(3))));
    QVERIFY(saved->asBool(CardField::IsCardChanged));
}

void MainWindowWriteTest::updateCardsWithNothingMarkedSaysSo()
{
    WriteHarness h;
    // Pressing the button with no slot marked only shows the message. The checks below confirm
    // that no filter is left on the card table and the caption still reads "Update cards".
    h.window().btnUpdateCardsClick();
    QCOMPARE(h.questions.askedTexts(), QStringList({"No cards to update!"}));
    QVERIFY(!h.core().tables().tblCards().isFiltered());
    QCOMPARE(h.window().findChild<QPushButton*>("btnUpdateCards")->text(), QStringLiteral("Update cards"));
}

void MainWindowWriteTest::aRefusedUpdateShowsWhyInTheStatusBarAndKeepsTheMarks()
{
    WriteHarness h;
    h.questions.script = {1}; // "with CardNo"
    h.trigger("WriteALLcards1");
    // No port is open: the run cannot start.
    h.window().btnUpdateCardsClick();
    const QString notice = h.window().statusPanels()->notice();
    // The notice names reader 100 and ends with the reason. The port text between the two parts is
    // not checked.
    QVERIFY2(notice.startsWith(QStringLiteral("Update cards on reader 100: ")), qPrintable(notice));
    QVERIFY2(notice.endsWith(QStringLiteral("is not open, the operation is not started!")), qPrintable(notice));
    // The refused run leaves all three marks as they were.
    QCOMPARE(h.markedIds(), QList<int>({1, 2, 3}));
}

void MainWindowWriteTest::setParametersOfflineStoresThemAndColoursTheButton()
{
    WriteHarness h;
    auto* button = h.window().findChild<QPushButton*>("btnChangeParams");
    QVERIFY(button->isEnabled());
    SetParametersDialog* dialog = h.window().setParamsDialog();
    // The callback is registered before the click so it is in place when the dialog shows. It
    // enters a master card and presses send.
    whenShown(dialog, [dialog] {
        dialog->edMasterCard->setText(QStringLiteral("4711"));
        dialog->btnSendParams->click();
    });
    h.window().btnChangeParamsClick();
    // After an offline send, the button's text turns to the fixed RGB colour (0, 0, 128).
    QCOMPARE(button->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 128));
    Table& readers = h.core().tables().tblVEKReaders();
    // The current reader row is flagged for a parameter change.
    QVERIFY(readers.asBool(ReaderField::ChangeParam));
    auto saved = makeCardTable();
    QVERIFY(loadTable(*saved, h.folder.filePath("100.vtd")).ok);
    // The first saved record carries the master card and the IsParamChanged flag.
    saved->first();
    QCOMPARE(saved->asText(CardField::MasterCard), QStringLiteral("4711"));
    QVERIFY(saved->asBool(CardField::IsParamChanged));
}

void MainWindowWriteTest::anEndedUpdateRunLeavesOneRowSelected()
{
    WriteHarness h;
    QTableView* grid = h.window().cardGrid();
    QItemSelectionModel* selection = grid->selectionModel();
    // Row 2 is made current first, then rows 0 and 1 are added, giving three selected rows.
    selection->setCurrentIndex(grid->model()->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    for (int row : {0, 1})
        selection->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(selection->selectedRows().size(), 3);
    // Another operation's end leaves the selection alone.
    emit h.core().link().operationRunningChanged(Operation::ReadCards, false);
    QCOMPARE(selection->selectedRows().size(), 3);
    emit h.core().link().operationRunningChanged(Operation::UpdateCards, true);
    // The start of an update run leaves the selection alone as well.
    QCOMPARE(selection->selectedRows().size(), 3);
    emit h.core().link().operationRunningChanged(Operation::UpdateCards, false);
    // Only the end of an update run collapses the selection, and it collapses to the current row,
    // 2.
    QCOMPARE(selection->selectedRows().size(), 1);
    QCOMPARE(selection->selectedRows().first().row(), 2);
    QCOMPARE(grid->currentIndex().row(), 2);
}

VEK02_QTEST(MainWindowWriteTest)
#include "MainWindowWriteTest.moc"
