// "Change(Add) card" and the double click on the card grid: the dialog opens
// on the current row alone and never over an empty card table, and fast entry
// through it fills one slot after another and saves each.
#include "ReaderFileWithCards.h"
#include "support/WindowHarness.h"

#include "core/CoreTables.h"
#include "data/CardTable.h"
#include "data/TableFile.h"
#include "dialogs/CardNumberEdit.h"
#include "dialogs/ChangeCardDialog.h"
#include "support/QtTestRegistry.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

void showAndLoad(WindowHarness& h)
{
    // A failed QVERIFY here returns only from this helper, so the caller runs on and its own
    // checks then fail.
    h.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window()));
    // The wait lasts until the core no longer reports a load in progress, up to 10 seconds, so the
    // grid holds the loaded rows before a test acts.
    QVERIFY(QTest::qWaitFor([&] { return !h.core().loadingInProgress(); }, 10000));
}

// Runs `act` on the dialog as soon as the window's modal loop shows it, then closes it.
void whenDialogShown(WindowHarness& h, std::function<void(ChangeCardDialog&)> act)
{
    // The dialog pointer is taken before the click. The zero-delay timer fires from the next event
    // loop to run, which is the modal one, so `act` runs while the dialog is open.
    ChangeCardDialog* dialog = h.window().changeCardDialog();
    QTimer::singleShot(0, dialog, [dialog, act] {
        QVERIFY(QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000));
        // The dialog must be active before `act` runs, so the key clicks sent from `act` reach its
        // widgets.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        act(*dialog);
        // Rejecting ends the modal loop, so the caller's click returns and its checks can run.
        dialog->reject();
    });
}

} // namespace

class MainWindowChangeCardTest : public QObject {
    Q_OBJECT
private slots:
    void anEmptyCardTableOpensNothing()
    {
        // No reader file is written, so the card table stays empty.
        WindowHarness h;
        showAndLoad(h);
        auto* button = h.window().findChild<QPushButton*>("btnChangeCard");
        QVERIFY(h.core().tables().tblCards().isEmpty());
        // The button is enabled, so this test covers the window refusing to open the dialog, not a
        // disabled button.
        QVERIFY(button->isEnabled());
        bool shown = false;
        // If the click opened the dialog modally, this timer would fire inside that loop and
        // record it as shown. Otherwise it fires during the qWait below and finds the dialog
        // hidden.
        QTimer::singleShot(0, &h.window(), [&] {
            shown = h.window().changeCardDialog()->isVisible();
            h.window().changeCardDialog()->reject();
        });
        button->click();
        QTest::mouseDClick(h.window().cardGrid()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // This wait lets the pending timer run when no modal loop did.
        QTest::qWait(50);
        QVERIFY(!shown);
        QVERIFY(!h.window().changeCardDialog()->isVisible());
    }

    void theButtonAndADoubleClickOnARowOpenTheDialogOnTheCurrentRowAlone()
    {
        WindowHarness h;
        // The file is written before loading, so the grid fills with at least 2000 card rows.
        writeReaderFile(h.folder.filePath("100.vtd"));
        showAndLoad(h);
        QTableView* grid = h.window().cardGrid();
        QVERIFY(grid->model()->rowCount() >= 2000);

        // Rows 1 to 3 selected, the second current: only the current one is edited.
        QItemSelectionModel* selection = grid->selectionModel();
        // Selecting rows 0, 2 and then 1 leaves three rows selected with index 1 current. The
        // expected caption names ID 2.
        for (int row : {0, 2, 1})
            selection->setCurrentIndex(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(selection->selectedRows().size(), 3);
        QString caption;
        int selectedWhileShown = -1;
        whenDialogShown(h, [&](ChangeCardDialog& d) {
            caption = d.windowTitle();
            selectedWhileShown = int(selection->selectedRows().size());
        });
        h.window().findChild<QPushButton*>("btnChangeCard")->click();
        QCOMPARE(caption, QStringLiteral("Change card ID: 2"));
        // A count of at most one while the dialog is open means the selection was cut down to the
        // current row.
        QVERIFY(selectedWhileShown <= 1);

        // A double click on a card row opens it; one on the title row does not.
        caption.clear();
        whenDialogShown(h, [&](ChangeCardDialog& d) { caption = d.windowTitle(); });
        // The click lands in the centre of column 1 of row index 2, and the caption below expects
        // ID 3.
        const QRect third = grid->visualRect(grid->model()->index(2, 1));
        // A real double click begins with a click that makes the row current.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(caption, QStringLiteral("Change card ID: 3"));

        bool shown = false;
        QTimer::singleShot(0, &h.window(), [&] {
            shown = h.window().changeCardDialog()->isVisible();
            h.window().changeCardDialog()->reject();
        });
        QHeaderView* header = grid->horizontalHeader();
        // The double click hits 5 px inside header section 1. It must not open the dialog even
        // with a current row.
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(1) + 5, 5));
        QTest::qWait(50);
        QVERIFY(!shown);
    }

    void typingANumberAndEnterHundredTimesFillsHundredSlotsAndSavesEach()
    {
        WindowHarness h;
        writeReaderFile(h.folder.filePath("100.vtd"));
        showAndLoad(h);
        Table& cards = h.core().tables().tblCards();
        // Locating ID 5 makes that card current, so the dialog opens on it.
        QVERIFY(cards.locate(CardField::ID, FieldValue(qint32(5))));
        whenDialogShown(h, [&](ChangeCardDialog& d) {
            QVERIFY(d.lblOffline->isVisible());
            // With add-next ticked, each Return saves the slot and moves to the next ID. 100
            // entries starting at ID 5 end on ID 105.
            d.cbAddNextCard->click();
            d.dbCard->setFocus();
            for (int i = 0; i < 100; ++i) {
                // Entry i goes into ID 5 + i. For example, i = 0 puts 700000 into ID 5 and i = 99
                // puts 700099 into ID 104.
                QTest::keyClicks(d.dbCard, QString::number(700000 + i));
                QTest::keyClick(d.dbCard, Qt::Key_Return);
            }
            QCOMPARE(d.windowTitle(), QStringLiteral("Change card ID: 105"));
            QCOMPARE(d.focusWidget(), d.dbCard); // the dialog's focus stays in the card box
        });
        h.window().findChild<QPushButton*>("btnChangeCard")->click();

        // The whole entry run must not ask the operator a single question.
        QVERIFY(h.questions.asked().isEmpty());
        auto saved = makeCardTable();
        // Reloading the file shows that each entry reached disk and is not only held in memory.
        QVERIFY(loadTable(*saved, h.folder.filePath("100.vtd")).ok);
        for (Table* table : {&cards, saved.get()}) {
            // IDs 4 and 105 border the filled range and must stay empty and unchanged. For ID 104,
            // the expected saved text is 700000 + 104 − 5 = "700099".
            for (int id = 4; id <= 105; ++id) {
                QVERIFY(table->locate(CardField::ID, FieldValue(qint32(id))));
                const bool filled = id >= 5 && id <= 104;
                QCOMPARE(table->asText(CardField::CardNoSaved), filled ? QString::number(700000 + id - 5) : QString());
                QCOMPARE(table->asBool(CardField::IsCardChanged), filled);
            }
        }
        // The label shows the last slot filled, not the ID the dialog was left on.
        QCOMPARE(h.window().findChild<QLabel*>("lblLastCardID")->text(), QStringLiteral("104"));
    }
};

VEK02_QTEST(MainWindowChangeCardTest)
#include "MainWindowChangeCardTest.moc"
