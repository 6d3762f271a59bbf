// "Delete card(s)", "Set function(s)" and "Auto-fill person" in the main
// window over an offline reader: the buttons, the grid's selection (also when
// the grid shows the rows sorted), the dialogs and the data file.
#include "app/GridSortProxyModel.h"
#include "support/WindowHarness.h"
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "dialogs/SetFunctionsDialog.h"
#include "dialogs/ChangeCardDialog.h"
#include "dialogs/AutoFillPersonDialog.h"
#include "link/OperationSequencer.h"
#include "support/WhenShown.h"
#include "support/QtTestRegistry.h"
#include "support/ReaderFileBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A reader file whose slots 1 to 3 hold cards, with the window over it.
struct CardCommandsWindowHarness : WindowHarness {
    // Keeps the result of showAndLoad, so that each test can check it with QVERIFY before doing
    // anything else.
    bool loaded = false;

    CardCommandsWindowHarness() : WindowHarness(Start::Later)
    {
        // Reader 100 with cards in slots 1 to 3, numbered 1001 to 1003, each with function "41",
        // written to 100.vtd before the window starts.
        ReaderFileBuilder file(100);
        file.cards(1, 3, 1001);
        for (int id = 1; id <= 3; ++id)
            file.set(id, CardField::FuncVEK, QStringLiteral("41"));
        file.write(folder.filePath("100.vtd"));
        start();
        loaded = showAndLoad();
    }
    Table& cards() { return core().tables().tblCards(); }
    QTableView* grid() { return window().cardGrid(); }
    // Finds the first column whose title starts with "ID", or returns -1; the header is scanned
    // again on each call.
    int idColumn()
    {
        for (int c = 0; c < grid()->model()->columnCount(); ++c)
            if (grid()->model()->headerData(c, Qt::Horizontal).toString().startsWith(QStringLiteral("ID")))
                return c;
        return -1;
    }
    // Selects the grid rows that show the slots `ids`.
    void select(const QList<int>& ids)
    {
        QItemSelectionModel* selection = grid()->selectionModel();
        selection->clearSelection();
        QAbstractItemModel* shown = grid()->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            if (ids.contains(shown->index(row, idColumn()).data().toInt()))
                selection->select(shown->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Reads the in-memory table at record id - 1, which relies on slot N being stored at row N -
    // 1.
    QString field(int id, const char* name)
    {
        const int f = cards().fieldIndex(name);
        return toText(cards().storedValue(id - 1, f));
    }
    bool marked(int id) { return toBool(cards().storedValue(id - 1, cards().fieldIndex(CardField::IsCardChanged))); }
    // Loads 100.vtd into a new table to show what reached the disk; "<not loaded>" is returned if
    // the load fails or the slot is missing, so any comparison against it fails.
    QString savedField(int id, const char* name)
    {
        auto saved = makeCardTable();
        if (!loadTable(*saved, folder.filePath("100.vtd")).ok || !saved->locate(CardField::ID, FieldValue(qint32(id))))
            return QStringLiteral("<not loaded>");
        return saved->asText(name);
    }
};

} // namespace

class MainWindowCardCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void theButtonsFollowTheCurrentRowAndTheTable();
    void manySelectedRowsOfASortedGridAreDeletedOffline();
    void oneRowIsDeletedAfterItsQuestion();
    void setFunctionsOnOneRowSaysSoAndOnManyAsksForTheCode();
    void autoFillNamesTheRowsAndSavesThem();
};

// Moving the current record to slot 2, which holds a card, enables Delete and Set function; slot 4
// holds none, so those two are disabled while Auto-fill stays enabled.
void MainWindowCardCommandsTest::theButtonsFollowTheCurrentRowAndTheTable()
{
    CardCommandsWindowHarness h;
    QVERIFY(h.loaded);
    QVERIFY(h.cards().locate(CardField::ID, FieldValue(qint32(2))));
    QTRY_VERIFY(h.button("btnDelCard")->isEnabled());
    QVERIFY(h.button("btnChangeFunction")->isEnabled());
    QVERIFY(h.button("btnAutoFillPerson")->isEnabled());
    QVERIFY(h.cards().locate(CardField::ID, FieldValue(qint32(4))));
    QTRY_VERIFY(!h.button("btnDelCard")->isEnabled());
    QVERIFY(!h.button("btnChangeFunction")->isEnabled());
    QVERIFY(h.button("btnAutoFillPerson")->isEnabled());
}

void MainWindowCardCommandsTest::manySelectedRowsOfASortedGridAreDeletedOffline()
{
    CardCommandsWindowHarness h;
    QVERIFY(h.loaded);
    // Sorted by ID descending: grid rows are no longer table rows.
    auto* sorted = qobject_cast<GridSortProxyModel*>(h.grid()->model());
    QVERIFY(sorted);
    // Two clicks on the ID title sort the rows descending, so the first grid row shows slot 2000
    // and grid rows no longer match table rows.
    sorted->titleClicked(h.idColumn(), Qt::NoModifier);
    sorted->titleClicked(h.idColumn(), Qt::NoModifier);
    QCOMPARE(h.grid()->model()->index(0, h.idColumn()).data().toInt(), 2000);

    // The current record is slot 2, and the selection covers slots 2 and 3.
    QVERIFY(h.cards().locate(CardField::ID, FieldValue(qint32(2))));
    h.select({2, 3});
    QVERIFY(h.button("btnDelCard")->isEnabled());
    h.questions.answerYes = true;
    h.window().btnDelCardClick();
    // The current row has lost its card.
    QVERIFY(!h.button("btnDelCard")->isEnabled());
    // The current record stays on slot 2 after the delete.
    QCOMPARE(h.cards().asInt(CardField::ID), 2);
    QCOMPARE(h.questions.askedTexts(), QStringList({"Do you want to delete ALL selected cards?"}));
    // Each deleted slot has its card number cleared in memory, is marked as changed, and is also
    // cleared in the saved file.
    for (int id : {2, 3}) {
        QCOMPARE(h.field(id, CardField::CardNoSaved), QString());
        QVERIFY(h.marked(id));
        QCOMPARE(h.savedField(id, CardField::CardNoSaved), QString());
    }
    QCOMPARE(h.field(1, CardField::CardNoSaved), QStringLiteral("1001"));
    // Slots 1999 and 1998 show in grid rows 1 and 2, so leaving them untouched shows that the
    // selection was mapped through the sort.
    QVERIFY(!h.marked(1999) && !h.marked(1998));
    // The delete is recorded in the link's operation context.
    QVERIFY(h.core().link().operationContext().DeleteRun);
}

void MainWindowCardCommandsTest::oneRowIsDeletedAfterItsQuestion()
{
    CardCommandsWindowHarness h;
    QVERIFY(h.loaded);
    QVERIFY(h.cards().locate(CardField::ID, FieldValue(qint32(3))));
    h.select({3});
    // The first answer, no, keeps the card; the second, yes, deletes it; both questions have the
    // same text.
    h.questions.script = {false, true};
    h.window().btnDelCardClick();
    QCOMPARE(h.field(3, CardField::CardNoSaved), QStringLiteral("1003"));
    h.window().btnDelCardClick();
    QCOMPARE(h.questions.askedTexts(), QStringList(2, "Do you want to delete card number: 1003?"));
    QCOMPARE(h.field(3, CardField::CardNoSaved), QString());
    QVERIFY(h.marked(3));
    // The slot's function is cleared in the saved file as well.
    QCOMPARE(h.savedField(3, CardField::FuncVEK), QString());
    // The next update erases the slot as an online delete would.
    QVERIFY(h.core().link().operationContext().DeleteRun);
}

void MainWindowCardCommandsTest::setFunctionsOnOneRowSaysSoAndOnManyAsksForTheCode()
{
    CardCommandsWindowHarness h;
    QVERIFY(h.loaded);
    QVERIFY(h.cards().locate(CardField::ID, FieldValue(qint32(1))));
    h.select({1});
    // Then the Change card dialog opens on that row.
    QString changeCardCaption;
    ChangeCardDialog* change = h.window().changeCardDialog();
    whenShown(change, [&] {
        changeCardCaption = change->windowTitle();
        change->reject();
    });
    h.window().btnChangeFunctionClick();
    QCOMPARE(h.questions.askedTexts(), QStringList({"You must select more than one record!\r\n"
                                                    "Standard dialog for one card will now open."}));
    QCOMPARE(changeCardCaption, QStringLiteral("Change card ID: 1"));
    QVERIFY(!h.window().setFunctionsDialog()->isVisible());

    // Slots 1 to 4, of which 4 holds no card; the dialog is answered while it is open.
    h.questions.clearAsked();
    // Slot 4 holds no card, so it is left without a function and unmarked.
    h.select({1, 2, 3, 4});
    SetFunctionsDialog* dialog = h.window().setFunctionsDialog();
    whenShown(dialog, [dialog] {
        // With the R box cleared and entry 3 chosen, every card in the selection gets function
        // "03".
        dialog->cbVEKFuncR->setChecked(false);
        dialog->cbVEKFunc->setCurrentIndex(3);
        dialog->btnSave->click();
    });
    h.window().btnChangeFunctionClick();
    // When many rows are selected, no question is asked.
    QVERIFY(h.questions.asked().isEmpty());
    for (int id : {1, 2, 3}) {
        QCOMPARE(h.field(id, CardField::FuncVEK), QStringLiteral("03"));
        QVERIFY(h.marked(id));
        QCOMPARE(h.savedField(id, CardField::FuncVEK), QStringLiteral("03"));
    }
    QCOMPARE(h.field(4, CardField::FuncVEK), QString());
    QVERIFY(!h.marked(4));

    // The same dialog next time, showing the last choice; Cancel changes nothing.
    h.select({1, 2, 3, 4});
    // The same dialog object is reused and keeps the last choice; the checks come after Cancel is
    // clicked, so the dialog closes even if a check returns early from the lambda.
    bool shownAgain = false;
    whenShown(dialog, [dialog, &shownAgain] {
        shownAgain = dialog->isVisible();
        const bool rKept = !dialog->cbVEKFuncR->isChecked();
        const int functionKept = dialog->cbVEKFunc->currentIndex();
        dialog->cbVEKFunc->setCurrentIndex(7);
        dialog->btnCancel->click();
        QVERIFY(rKept);
        QCOMPARE(functionKept, 3);
    });
    h.window().btnChangeFunctionClick();
    QVERIFY(shownAgain);
    QCOMPARE(h.window().setFunctionsDialog(), dialog);
    // Cancel leaves the function saved earlier in place.
    QCOMPARE(h.field(1, CardField::FuncVEK), QStringLiteral("03"));
}

void MainWindowCardCommandsTest::autoFillNamesTheRowsAndSavesThem()
{
    CardCommandsWindowHarness h;
    QVERIFY(h.loaded);
    QVERIFY(h.cards().locate(CardField::ID, FieldValue(qint32(2))));
    AutoFillPersonDialog* dialog = h.window().autoFillPersonDialog();
    whenShown(dialog, [dialog] {
        // The label shows "2", the ID of the current slot.
        QCOMPARE(dialog->Label5->text(), QStringLiteral("2"));
        // Two records from number 7 with the prefix "Door_" name slots 2 and 3 as Door_7 and
        // Door_8, and leave slot 4 as it was.
        dialog->edNoOfRecords->setText(QStringLiteral("2"));
        dialog->edStartNumber->setText(QStringLiteral("7"));
        dialog->edPrefix->setText(QStringLiteral("Door_"));
        dialog->BitBtn1->click();
    });
    h.window().btnAutoFillPersonClick();
    QCOMPARE(h.field(2, CardField::CardHolder), QStringLiteral("Door_7"));
    QCOMPARE(h.field(3, CardField::CardHolder), QStringLiteral("Door_8"));
    QCOMPARE(h.field(4, CardField::CardHolder), QString());
    // Slot 2 is not marked as changed, yet the names do reach the file, as slot 3 shows.
    QVERIFY(!h.marked(2));
    QCOMPARE(h.savedField(3, CardField::CardHolder), QStringLiteral("Door_8"));
}

VEK02_QTEST(MainWindowCardCommandsTest)
#include "MainWindowCardCommandsTest.moc"
