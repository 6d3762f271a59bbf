// The Change card dialog driven through its widgets: what it shows online and
// offline, the card box's keys, Enter and paste, fast entry with "Auto add
// next record" (with and without fixed functions, up to the last slot), and
// an online OK that the reader confirms or refuses.
#include "ChangeCardHarness.h"

#include "dialogs/CardNumberEdit.h"
#include "support/QtTestRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// Each private slot runs as one QtTest case in the order written; the private static helper is not
// a slot, so QtTest does not run it as a case.
class ChangeCardDialogTest : public QObject {
    Q_OBJECT

private:
    // Sends real key events to the card box instead of calling setText, so the box's digit filter
    // and its Enter handling (which depends on "Auto add next record") take part. The keys go
    // straight to the box, but Enter still acts as if typed there.
    static void typeNumberAndEnter(ChangeCardHarness& h, const QString& number)
    {
        QTest::keyClicks(h.dialog->dbCard, number);
        QTest::keyClick(h.dialog->dbCard, Qt::Key_Return);
    }

private slots:
    void showsTheRowWithTheLabelsAndHeightOfTheReadersStatus()
    {
        // Each status gets its own harness, so the core, the reader's file and the dialog start
        // fresh for the online and offline runs.
        for (const QString& status : {kStatusOnline, kStatusOffline}) {
            ChangeCardHarness h(BusKind::Hlm, status);
            const bool online = status == kStatusOnline;
            // show(2) makes slot 2 the current row before showing, and the dialog loads that row;
            // the harness put card 1002 and function "41" there.
            h.show(2);
            ChangeCardDialog& d = *h.dialog;
            QCOMPARE(d.windowTitle(), QStringLiteral("Change card ID: 2"));
            QCOMPARE(d.dbCard->text(), QStringLiteral("1002"));
            // The "41" stored in slot 2 is expected to appear as R ticked with entry 1 of the 16
            // functions selected.
            QCOMPARE(d.cbVEKFuncR->isChecked(), true);
            QCOMPARE(d.cbVEKFunc->currentIndex(), 1);
            QCOMPARE(d.cbVEKFunc->count(), 16);
            QCOMPARE(d.lblOnline->isVisible(), online);
            QCOMPARE(d.lblOffline->isVisible(), !online);
            QCOMPARE(d.cbAddNextCard->isVisible(), !online);
            QCOMPARE(d.cbFixFunctions->isVisible(), !online);
            // The height is not left to the layout; each status uses its own class constant.
            QCOMPARE(d.height(), online ? ChangeCardDialog::OnlineHeight : ChangeCardDialog::OfflineHeight);
            QVERIFY(d.dbCard->hasFocus());
            QCOMPARE(d.CardPageCtrl->currentIndex(), 0);
            QCOMPARE(d.CardPageCtrl->tabText(1), QStringLiteral("Advanced"));

            // "Function values are fixed" follows "Auto add next record".
            QVERIFY(!d.cbFixFunctions->isEnabled());
            // Ticking "Auto add next record" is what enables "Function values are fixed".
            d.cbAddNextCard->click();
            QVERIFY(d.cbFixFunctions->isEnabled());
            d.cbFixFunctions->click();
            d.cbAddNextCard->click();
            QVERIFY(!d.cbFixFunctions->isEnabled());
            QVERIFY(!d.cbFixFunctions->isChecked());

            // Shown again: the first page, both boxes unticked, the row loaded anew.
            d.cbAddNextCard->click();
            d.CardPageCtrl->setCurrentIndex(1);
            d.dbUser->setText(QStringLiteral("typed"));
            d.reject();
            h.show(3);
            QCOMPARE(d.windowTitle(), QStringLiteral("Change card ID: 3"));
            QCOMPARE(d.CardPageCtrl->currentIndex(), 0);
            QVERIFY(!d.cbAddNextCard->isChecked());
            QCOMPARE(d.dbUser->text(), QString());
            d.reject();
        }
    }

    // Tab walks card number, person, R, function, OK, Cancel (showing the
    // "Advanced" page for R and function) and Backtab walks back; a name typed
    // after one Tab goes into the person box and sends nothing.
    void tabLeadsThroughTheFieldsBeforeTheButtons()
    {
        for (const QString& status : {kStatusOnline, kStatusOffline}) {
            ChangeCardHarness h(BusKind::Hlm, status);
            h.show(2);
            ChangeCardDialog& d = *h.dialog;
            QVERIFY(d.dbCard->hasFocus());
            const QList<QWidget*> order = {d.dbCard, d.dbUser, d.cbVEKFuncR, d.cbVEKFunc, d.btnSave, d.btnCancel};
            // Starts at 1 because focus already sits on the card box (order[0]) when the dialog
            // opens.
            for (qsizetype i = 1; i < order.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), order[i]);
                // For i = 0 and 1 (card, person) the first page is shown; from R at i = 2 on,
                // "Advanced" is shown and stays shown on OK and Cancel.
                QCOMPARE(d.CardPageCtrl->currentIndex(), i < 2 ? 0 : 1); // the buttons leave "Advanced" shown
            }
            // Starts at size()-2 = 4 (OK) because Backtab from Cancel lands there, and ends back
            // on the card box at 0, which brings the first page back.
            for (qsizetype i = order.size() - 2; i >= 0; --i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                QCOMPARE(QApplication::focusWidget(), order[i]);
            }
            QCOMPARE(d.CardPageCtrl->currentIndex(), 0);

            // The log snapshot shows that typing into the person box produces no bus traffic.
            const QStringList logBefore = h.core->log().lines();
            QTest::keyClick(d.dbCard, Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "Ann Lee");
            QCOMPARE(d.dbUser->text(), QStringLiteral("Ann Lee"));
            QVERIFY(d.isVisible());
            QCOMPARE(h.field(2, CardField::CardHolder), QString());
            QCOMPARE(h.core->log().lines(), logBefore);
            d.reject();
        }
    }

    void theCardBoxTakesDigitsWithoutALeadingZero()
    {
        ChangeCardHarness h(BusKind::Hlm, kStatusOffline);
        h.show(5);
        CardNumberEdit* box = h.dialog->dbCard;
        // Traced key by key: the leading "0" is refused, "a" refused, "1" taken, "b" refused, "0"
        // taken now that it is not leading, "-" refused, "2" taken, " " refused, giving "102".
        QTest::keyClicks(box, "0a1b0-2 ");
        QCOMPARE(box->text(), QStringLiteral("102"));
        QTest::keyClick(box, Qt::Key_Home);
        // With the cursor at Home a "0" would lead, so it is refused.
        QTest::keyClicks(box, "0");
        QCOMPARE(box->text(), QStringLiteral("102"));
        // Delete at the start removes "1", leaving "02"; the leading zero is then stripped,
        // leaving "2".
        QTest::keyClick(box, Qt::Key_Delete); // "02" becomes "2"
        QCOMPARE(box->text(), QStringLiteral("2"));
        // setText goes through the same rule, so a lone "0" becomes empty.
        box->setText(QStringLiteral("0"));
        QCOMPARE(box->text(), QString());
        // The ninth digit is cut: eight digits is the length of the tooltip's maximum 16777215.
        QTest::keyClicks(box, "123456789");
        QCOMPARE(box->text(), QStringLiteral("12345678"));
        QCOMPARE(box->toolTip(), QStringLiteral("Max integer value = 16777215"));
        h.dialog->reject();
    }

    void aPastedNumberGoesInAsDecimalAndWhatDoesNotFitIsRefusedWhole()
    {
        struct Case {
            const char* before;
            const char* clipboard;
            const char* after;
        };
        ChangeCardHarness h(BusKind::Hlm, kStatusOffline);
        h.show(5);
        CardNumberEdit* box = h.dialog->dbCard;
        // Worked cases: "0042" loses its zeros; "$FF" and "0x12D687" are read as hexadecimal (255,
        // 1234567); "23" goes in after "1" at the cursor; "-5" is let through by paste although a
        // typed minus is refused; "1234" plus "$FFFFFF" would make "123416777215", twelve digits,
        // so the whole paste is refused and "1234" stays.
        for (const Case& c : {Case{"", "0042", "42"}, Case{"", "$FF", "255"}, Case{"", "0x12D687", "1234567"},
                              Case{"1", "23", "123"}, Case{"", "-5", "-5"}, Case{"", "0", ""},
                              Case{"", "123456789", ""}, Case{"1234", "$FFFFFF", "1234"}}) {
            box->setText(c.before);
            QGuiApplication::clipboard()->setText(c.clipboard);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(box->text(), QString(c.after));
        }
        // The context menu's paste converts as well.
        box->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("$10"));
        // The context menu runs its own event loop inside sendEvent, so the paste must be queued
        // beforehand; the zero timer fires inside that loop, finds the open menu, triggers its
        // paste action by the object name QLineEdit gives it, and closes the menu so sendEvent
        // returns.
        QTimer::singleShot(0, box, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &menuEvent);
        // QTRY_COMPARE waits in case the paste lands only after events are processed; "$10" must
        // become "16".
        QTRY_COMPARE(box->text(), QStringLiteral("16"));

        // A pasted -5 is refused on OK.
        box->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // The "-5" that paste let in is caught by the OK check: a message, the dialog stays open,
        // and slot 5 stores nothing.
        h.dialog->btnSave->click();
        QCOMPARE(h.questions.askedTexts(), QStringList({"You must enter valid card number!"}));
        QVERIFY(h.dialog->isVisible());
        QCOMPARE(h.field(5, CardField::CardNoSaved), QString());
        h.dialog->reject();
    }

    void enterInTheCardBoxDoesNotPressOkUnlessAutoAddIsTicked()
    {
        ChangeCardHarness h(BusKind::Hlm, kStatusOffline);
        h.show(5);
        ChangeCardDialog& d = *h.dialog;
        QVERIFY(d.dbCard->hasFocus());
        // While the card box has focus OK is not the default button, so a Return typed there
        // cannot accept the dialog.
        QVERIFY(!d.btnSave->isDefault());
        typeNumberAndEnter(h, "777");
        QVERIFY(d.isVisible());
        QCOMPARE(h.field(5, CardField::CardNoSaved), QString());
        // Out of the card box, OK is the default button again.
        d.dbUser->setFocus();
        // QTRY_VERIFY because OK may become the default only after the focus change has been
        // processed.
        QTRY_VERIFY(d.btnSave->isDefault());
        // Return in the person box presses OK: the dialog closes and 777 reaches both the table
        // and the reader's file, with the change flag saved as "True".
        QTest::keyClick(d.dbUser, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(h.field(5, CardField::CardNoSaved), QStringLiteral("777"));
        QCOMPARE(h.saved(5, CardField::IsCardChanged), QStringLiteral("True"));
    }

    void autoAddLoadsTheNextRowWithOrWithoutFixedFunctions()
    {
        for (bool fixed : {false, true}) {
            ChangeCardHarness h(BusKind::Hlm, kStatusOffline);
            h.show(2);
            ChangeCardDialog& d = *h.dialog;
            d.cbAddNextCard->click();
            if (fixed)
                d.cbFixFunctions->click();
            // R off, function 7 for slot 2; slot 3 holds 41.
            d.cbVEKFuncR->click();
            d.cbVEKFunc->setCurrentIndex(7);
            d.dbCard->setFocus();
            // Clearing is needed because the box holds slot 2's 1002 and the typed digits would be
            // appended to it.
            d.dbCard->clear();
            // With Auto add ticked, Enter stores slot 2 in the table and the file, then moves to
            // slot 3 with an empty card box that has focus.
            typeNumberAndEnter(h, "123456");
            QVERIFY(d.isVisible());
            QCOMPARE(h.field(2, CardField::CardNoSaved), QStringLiteral("123456"));
            QCOMPARE(h.field(2, CardField::FuncVEK), QStringLiteral("07"));
            QCOMPARE(h.saved(2, CardField::CardNoSaved), QStringLiteral("123456"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Change card ID: 3"));
            QCOMPARE(d.dbCard->text(), QString());
            QVERIFY(d.dbCard->hasFocus());
            // Without fixed functions slot 3's own "41" is loaded (R ticked, entry 1); with them,
            // R off and entry 7 carry over.
            QCOMPARE(d.cbVEKFuncR->isChecked(), !fixed);
            QCOMPARE(d.cbVEKFunc->currentIndex(), fixed ? 7 : 1);

            typeNumberAndEnter(h, "123457");
            // The same choice decides what slot 3 stores: the carried "07", or its own "41" left
            // as it was.
            QCOMPARE(h.field(3, CardField::FuncVEK), fixed ? QStringLiteral("07") : QStringLiteral("41"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Change card ID: 4"));
            d.reject();
        }
    }

    void autoAddOnTheLastSlotSaysTheTableIsFullAndKeepsItsNumber()
    {
        ChangeCardHarness h(BusKind::Hlm, kStatusOffline);
        h.show(1999);
        ChangeCardDialog& d = *h.dialog;
        d.cbAddNextCard->click();
        // Slot 1999 is stored and the dialog moves to 2000, the last of the harness's 2000 slots.
        typeNumberAndEnter(h, "601999");
        typeNumberAndEnter(h, "602000");
        QCOMPARE(h.questions.askedTexts(), QStringList({"The card table is full: this was the last slot."}));
        QCOMPARE(d.windowTitle(), QStringLiteral("Change card ID: 2000"));
        typeNumberAndEnter(h, "602001");
        d.btnSave->click();
        // Together, the later Enter and OK add two more questions, and neither stores 602001: slot
        // 2000 keeps 602000 in the table and the file, and slot 1999 is untouched.
        QCOMPARE(h.questions.askedTexts().size(), 3);
        QVERIFY(d.isVisible());
        QCOMPARE(h.field(2000, CardField::CardNoSaved), QStringLiteral("602000"));
        QCOMPARE(h.saved(2000, CardField::CardNoSaved), QStringLiteral("602000"));
        QCOMPARE(h.saved(1999, CardField::CardNoSaved), QStringLiteral("601999"));
        d.reject();
    }

    void onlineAChangeOfOnlyThePersonSendsNothing()
    {
        ChangeCardHarness h(BusKind::Hlm, kStatusOnline);
        h.show(2);
        h.dialog->dbUser->setText(QStringLiteral("Anna"));
        const int linesBefore = int(h.core->log().lines().size());
        h.dialog->btnSave->click();
        QVERIFY(!h.dialog->isVisible());
        // The predicate never holds, so the virtual clock runs the full 5000 and any queued bus
        // work would have time to show up in the log or the counters.
        h.clock.runUntil([] { return false; }, 5'000);
        QCOMPARE(h.core->log().lines().size(), linesBefore);
        QCOMPARE(h.finished + h.stalled, 0);
        QCOMPARE(h.field(2, CardField::CardHolder), QStringLiteral("Anna"));
        // Only the person changed, so the row is stored locally with the change flag "False" and
        // nothing goes to the reader.
        QCOMPARE(h.field(2, CardField::IsCardChanged), QStringLiteral("False"));
        QCOMPARE(h.saved(2, CardField::CardHolder), QStringLiteral("Anna"));
    }

    void onlineTheRowTakesTheValuesOnlyWhenTheReaderConfirmsThem()
    {
        for (bool refused : {false, true}) {
            ChangeCardHarness h(BusKind::Mbus, kStatusOnline);
            if (refused) {
                FaultConfig faults;
                // Sets the simulator's faults so that it refuses the writes in the refused run.
                faults.refuseWrites = 1000;
                h.sim.setFaults(faults);
            }
            h.show(2);
            ChangeCardDialog& d = *h.dialog;
            // Card 1193046 (12 34 56 in hexadecimal), R on, function 2.
            d.dbCard->setText(QStringLiteral("1193046"));
            d.dbUser->setText(QStringLiteral("Anna"));
            d.cbVEKFunc->setCurrentIndex(2);
            d.btnSave->click();
            QVERIFY(!d.isVisible());
            // The write is logged as soon as OK closes the dialog, before the reader has answered.
            QVERIFY(h.logged("> Data to write: 42FFFF123456FFFF"));
            // Until the reader confirms, the row keeps slot 2's old card 1002.
            QCOMPARE(h.field(2, CardField::CardNoSaved), QStringLiteral("1002"));
            // Runs the virtual clock (up to 600000) until the link reports the write finished or
            // stalled.
            QVERIFY(h.runUntilWriteEnded());
            QCOMPARE(h.finished, refused ? 0 : 1);
            QCOMPARE(h.field(2, CardField::CardNoSaved), refused ? QStringLiteral("1002") : QStringLiteral("1193046"));
            QCOMPARE(h.field(2, CardField::FuncVEK), refused ? QStringLiteral("41") : QStringLiteral("42"));
            // A refused write applies none of the dialog's values, not even the person, which
            // needs no reader field.
            QCOMPARE(h.field(2, CardField::CardHolder), refused ? QString() : QStringLiteral("Anna"));
            // Whichever way it ends, the reader's file matches the row in memory.
            QCOMPARE(h.saved(2, CardField::CardNoSaved), h.field(2, CardField::CardNoSaved));
        }
    }
};

VEK02_QTEST(ChangeCardDialogTest)
#include "ChangeCardDialogTest.moc"
