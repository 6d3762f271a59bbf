// "Set functions" and "Auto-fill person": what they show, what their keys
// accept, and what OK hands over.
#include "common/ScriptedQuestions.h"
#include "data/CardTable.h"
#include "data/FuncCode.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/FieldOperations.h"
#include "dialogs/SetFunctionsDialog.h"
#include "dialogs/AutoFillPersonDialog.h"
#include "support/QtTestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

class CardEditingDialogsTest : public QObject {
    Q_OBJECT

private:
    // The fill the card commands run, straight on `cards`.
    static AutoFillPersonDialog::Fill autoFill(Table& cards, OperatorQuestions& questions)
    {
        // The lambda holds references, so cards and questions must outlive the dialog that calls
        // it.
        return [&cards, &questions](const AutoFillRequest& request) {
            return autoFillPerson(cards, questions, request);
        };
    }

    static std::unique_ptr<Table> readerTable(const QString& status)
    {
        auto readers = makeReaderTable();
        // One reader row, for reader 74565, whose Status decides between the online and offline
        // layouts.
        RecordValues row = readerRowForFoundReader(74565);
        readers->appendRecord(row);
        setFieldValue(*readers, ReaderField::Status, FieldValue(status));
        return readers;
    }

private slots:
    void setFunctionsShowsOnlineOrOffline_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("height");
        // Each status row gives which label should show and the least height the dialog must have.
        QTest::newRow("online") << kStatusOnline << true << SetFunctionsDialog::OnlineHeight;
        QTest::newRow("offline") << kStatusOffline << false << SetFunctionsDialog::OfflineHeight;
    }
    void setFunctionsShowsOnlineOrOffline()
    {
        QFETCH(QString, status);
        QFETCH(bool, online);
        QFETCH(int, height);
        auto readers = readerTable(status);
        SetFunctionsDialog dialog(*readers);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Set functions"));
        // Only the label matching the status is visible, but both labels carry their texts.
        QCOMPARE(dialog.lblOnline->isVisible(), online);
        QCOMPARE(dialog.lblOffline->isVisible(), !online);
        QVERIFY(dialog.height() >= height);
        QVERIFY(dialog.lblOnline->text().startsWith(QStringLiteral("Reader appears to be online.")));
        QVERIFY(dialog.lblOffline->text().startsWith(QStringLiteral("Reader appears to be offline.")));
        QCOMPARE(dialog.cbVEKFuncR->text(), QStringLiteral("Activate R contact"));
        QVERIFY(dialog.cbVEKFuncR->isChecked());
        // On a first opening there are sixteen functions, the first one selected, and the R
        // contact checked.
        QCOMPARE(dialog.cbVEKFunc->count(), 16);
        QCOMPARE(dialog.cbVEKFunc->currentIndex(), 0);
    }

    void setFunctionsOkGivesTheCodeAndKeepsTheChoice()
    {
        auto readers = readerTable(kStatusOffline);
        SetFunctionsDialog dialog(*readers);
        dialog.show();
        dialog.cbVEKFuncR->setChecked(false);
        dialog.cbVEKFunc->setCurrentIndex(11);
        dialog.btnSave->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // With R off and function 11 chosen, OK hands over makeFuncCode(false, 11), which is "0B".
        QCOMPARE(dialog.aVEKFuncValue, makeFuncCode(false, 11));
        QCOMPARE(dialog.aVEKFuncValue, QStringLiteral("0B"));

        // Shown again: the choice of the last opening; Cancel changes no code.
        dialog.show();
        // Showing the dialog again keeps the choices of the last OK rather than resetting them.
        QVERIFY(!dialog.cbVEKFuncR->isChecked());
        QCOMPARE(dialog.cbVEKFunc->currentIndex(), 11);
        dialog.cbVEKFunc->setCurrentIndex(2);
        dialog.btnCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Cancel leaves aVEKFuncValue at the code the earlier OK set, even though the box was
        // moved to 2.
        QCOMPARE(dialog.aVEKFuncValue, QStringLiteral("0B"));
    }

    void autoFillShowsItsStartValuesAndTheCurrentId()
    {
        auto cards = makeCardTable();
        fillNewCardTable(*cards);
        ScriptedQuestions questions;
        AutoFillPersonDialog dialog(*cards, autoFill(*cards, questions));
        // The current row is chosen after the dialog is built; the dialog reads it when shown.
        QVERIFY(cards->locate(CardField::ID, FieldValue(qint32(10))));
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Auto-fill person"));
        QCOMPARE(dialog.edNoOfRecords->text(), QStringLiteral("1"));
        QCOMPARE(dialog.edStartNumber->text(), QString());
        QCOMPARE(dialog.edStartNumber->toolTip(), QStringLiteral("to delete person don't fill value"));
        QCOMPARE(dialog.edPrefix->text(), QStringLiteral("Key_"));
        QCOMPARE(dialog.seRepeater->value(), 0);
        QCOMPARE(dialog.seRepeater->maximum(), 9);
        // Label5 shows the current card's ID, styled red.
        QCOMPARE(dialog.Label5->text(), QStringLiteral("10"));
        QVERIFY(dialog.Label5->styleSheet().contains(QStringLiteral("red")));
        dialog.hide();
        QVERIFY(cards->locate(CardField::ID, FieldValue(qint32(1500))));
        dialog.show();
        // Shown again after a move, the label shows the new current ID, 1500, so it is refreshed
        // on each show.
        QCOMPARE(dialog.Label5->text(), QStringLiteral("1500"));
    }

    void autoFillNumberBoxesTakeFourDigits()
    {
        auto cards = makeCardTable();
        ScriptedQuestions questions;
        AutoFillPersonDialog dialog(*cards, autoFill(*cards, questions));
        dialog.show();
        // Both number boxes get the same typing test.
        for (QLineEdit* box : {dialog.edNoOfRecords, dialog.edStartNumber}) {
            box->clear();
            box->setFocus();
            QTest::keyClicks(box, "1a-2 345");
            // From "1a-2 345", the letter, the sign and the space are dropped and the fifth digit
            // is refused, leaving "1234".
            QCOMPARE(box->text(), QStringLiteral("1234"));
        }
    }

    void autoFillOkFillsShowsTheCorrectedCountAndCloses()
    {
        // The last card is in slot 20; from 15, 10 records: [10]/[6], OK makes it 6.
        auto cards = makeCardTable();
        fillNewCardTable(*cards);
        QVERIFY(cards->locate(CardField::ID, FieldValue(qint32(20))));
        // Slot 20 gets a saved card number, which makes it the last card; from 15, slots 15 to 20
        // give the 6 remaining.
        setFieldValue(*cards, CardField::CardNoSaved, FieldValue(qint32(4711)));
        QVERIFY(cards->locate(CardField::ID, FieldValue(qint32(15))));
        ScriptedQuestions questions;
        // Answering yes to the correction question lowers the count to the 6 remaining.
        questions.answerYes = true;
        AutoFillPersonDialog dialog(*cards, autoFill(*cards, questions));
        dialog.show();
        dialog.edNoOfRecords->setText(QStringLiteral("10"));
        dialog.edStartNumber->setText(QStringLiteral("3"));
        dialog.seRepeater->setValue(1);
        // OK runs the fill through the function given at construction and then closes the dialog.
        dialog.BitBtn1->click();
        QCOMPARE(questions.askedTexts(),
                 QStringList({"Number of records to fill person is higher than total number of remained cards! "
                              "[10]/[6]\r\nDo you want to correct this?"}));
        QCOMPARE(dialog.edNoOfRecords->text(), QStringLiteral("6"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QVERIFY(cards->locate(CardField::ID, FieldValue(qint32(20))));
        // Slot 20, the sixth slot filled, gets Key_5 from start number 3 with the repeater at 1.
        QCOMPARE(cards->asText(CardField::CardHolder), QStringLiteral("Key_5"));

        // A missing number: the error, and the dialog still closes with OK.
        questions.clearAsked();
        dialog.show();
        // An empty count box makes the dialog ask the error text through questions. The dialog is
        // still accepted, and the box stays empty.
        dialog.edNoOfRecords->clear();
        dialog.BitBtn1->click();
        QCOMPARE(questions.askedTexts(), QStringList({"Please, add total number of records to change!"}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.edNoOfRecords->text(), QString());
    }
};

VEK02_QTEST(CardEditingDialogsTest)
#include "CardEditingDialogsTest.moc"
