/*
 * Drives the new-file-name, serial-number and note dialogs through DialogFileInputs' blocking ask
 * methods: each action is queued with whenShown to run once the dialog appears, then the ask call
 * waits until that action accepts or rejects. Accepting yields a value and rejecting yields an
 * empty optional. Every case asks twice to check what the second showing keeps: the name box
 * empties but keeps the checkbox, the serial box empties, and the note box loads the text passed
 * in.
 */
#include "dialogs/DialogFileInputs.h"
#include "dialogs/NewFileNameDialog.h"
#include "dialogs/SerialNumberDialog.h"
#include "dialogs/NoteDialog.h"
#include "support/WhenShown.h"
#include "support/QtTestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class SmallInputDialogsTest : public QObject {
    Q_OBJECT

private:
    // Adapts an action taking the typed dialog to the support whenShown; the action is copied into
    // the callback, and the dialog is captured by reference because the inputs object owns it.
    template <typename Dialog>
    static void whenShown(Dialog& dialog, std::function<void(Dialog&)> act)
    {
        ::whenShown(&dialog, [&dialog, act] { act(dialog); });
    }

private slots:
    void fileNameDialogEmptiesTheBoxAndKeepsTheCheckBox()
    {
        QWidget window;
        DialogFileInputs inputs(&window);
        NewFileNameDialog& form = inputs.form7();
        QCOMPARE(form.windowTitle(), QStringLiteral("Input new file name"));
        QCOMPARE(form.CheckBox1->text(), QStringLiteral("Change serial number also"));

        // The action must be queued before askNewFileName, since the ask does not return until the
        // dialog closes.
        whenShown<NewFileNameDialog>(form, [](NewFileNameDialog& f) {
            QVERIFY(f.CheckBox1->isChecked());
            QTest::keyClicks(f.Edit1, "Door2");
            f.CheckBox1->setChecked(false);
            f.accept();
        });
        auto first = inputs.askNewFileName();
        QVERIFY(first);
        QCOMPARE(first->aNewFN, QStringLiteral("Door2"));
        QCOMPARE(first->aSNChange, false);

        // On the second showing the box is empty, but the checkbox keeps the untick made on the
        // first.
        whenShown<NewFileNameDialog>(form, [](NewFileNameDialog& f) {
            QVERIFY(f.Edit1->text().isEmpty());
            QVERIFY(!f.CheckBox1->isChecked());
            QTest::keyClicks(f.Edit1, "x");
            f.reject();
        });
        // Rejecting gives no value, so the "x" typed is thrown away.
        QVERIFY(!inputs.askNewFileName());
    }

    void serialDialogTakesOnlySixDigitsAndNeverAnEmptyBox()
    {
        QWidget window;
        DialogFileInputs inputs(&window);
        SerialNumberDialog& form = inputs.form8();
        QCOMPARE(form.windowTitle(), QStringLiteral("Input new serial number"));

        whenShown<SerialNumberDialog>(form, [](SerialNumberDialog& f) {
            QVERIFY(!f.okButton->isEnabled());
            // With the box empty, Return does not close the dialog.
            QTest::keyClick(f.Edit1, Qt::Key_Return); // nothing typed: stays open
            QVERIFY(f.isVisible());
            // Letters and "-" are dropped and input stops at six digits, so "78" never goes in:
            // "123456".
            QTest::keyClicks(f.Edit1, "12ab34-5678");
            QCOMPARE(f.Edit1->text(), QStringLiteral("123456"));
            QVERIFY(f.okButton->isEnabled());
            f.okButton->click();
        });
        QCOMPARE(inputs.askNewSerialNumber(), std::optional<qint32>(123456));

        // The second showing starts with an empty box.
        whenShown<SerialNumberDialog>(form, [](SerialNumberDialog& f) {
            QVERIFY(f.Edit1->text().isEmpty());
            f.reject();
        });
        QVERIFY(!inputs.askNewSerialNumber());
    }

    void noteDialogCountsDownAndStopsAt255()
    {
        QWidget window;
        DialogFileInputs inputs(&window);
        NoteDialog& form = inputs.form9();

        whenShown<NoteDialog>(form, [](NoteDialog& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Enter Note text - 255 chars left"));
            QTest::keyClicks(f.DBMemo1, "0123456789");
            QCOMPARE(f.windowTitle(), QStringLiteral("Enter Note text - 245 chars left"));
            // With ten characters in, only 245 of the 300 fit, so the note holds exactly 255 and 0
            // are left.
            f.DBMemo1->insertPlainText(QString(300, 'x'));
            QCOMPARE(f.DBMemo1->toPlainText().size(), 255);
            QCOMPARE(f.windowTitle(), QStringLiteral("Enter Note text - 0 chars left"));
            f.accept();
        });
        const auto note = inputs.askNote(QString());
        QVERIFY(note);
        QCOMPARE(note->size(), 255);
        QVERIFY(note->startsWith("0123456789x"));

        whenShown<NoteDialog>(form, [](NoteDialog& f) {
            QCOMPARE(f.DBMemo1->toPlainText(), QStringLiteral("front door"));
            // "front door" is ten characters, so 245 are left.
            QCOMPARE(f.windowTitle(), QStringLiteral("Enter Note text - 245 chars left"));
            QTest::keyClicks(f.DBMemo1, "!");
            f.reject();
        });
        // Cancel gives no value, even though "!" was typed.
        QVERIFY(!inputs.askNote(QStringLiteral("front door")));
    }
};

VEK02_QTEST(SmallInputDialogsTest)
#include "SmallInputDialogsTest.moc"
