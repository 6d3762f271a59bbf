// The "Set parameters" dialog over a reader table: what it shows for a row,
// its key filters, and what "OK - Send" and Cancel do to the row.
#include "common/ScriptedQuestions.h"
#include "data/ReaderTable.h"
#include "dialogs/SetParametersDialog.h"
#include "support/QtTestRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// Each private slot runs as one QtTest case against a fresh Form.
class SetParamsDialogTest : public QObject {
    Q_OBJECT

private:
    // Builds a one-row reader table for reader 74565, sets the fields the checks read, and shows
    // the dialog over it; readers is declared before dialog so it exists when dialog is
    // constructed from it.
    struct Form {
        std::unique_ptr<Table> readers = makeReaderTable();
        ScriptedQuestions questions;
        SetParametersDialog dialog{*readers, questions};
        QList<bool> sent; // the `online` of every hand-over

        Form(int version, const QString& status)
        {
            // The row starts from a found reader's defaults and is then edited and posted, so the
            // dialog sees posted values.
            RecordValues row = readerRowForFoundReader(74565);
            readers->appendRecord(row);
            readers->edit();
            readers->setValue(ReaderField::Version, qint32(version));
            readers->setValue(ReaderField::Status, status);
            readers->setValue(ReaderField::RelayT, qint32(6));
            readers->setValue(ReaderField::FreeProt2, QStringLiteral("12AB"));
            readers->setValue(ReaderField::DevMode, qint32(1));
            readers->setValue(ReaderField::DevMode_MSB, qint32(1));
            readers->post();
            // onSend is replaced so that no bus is needed: each hand-over just records whether it
            // was online.
            dialog.onSend = [this](bool online) { sent << online; };
            dialog.show();
        }
    };

private slots:
    void showsTheRowAndTheAdditionalTabAbove517()
    {
        for (int version : {517, 518}) {
            Form f(version, kStatusOnline);
            QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Set parameters"));
            // The Additional tab is expected only above version 517: hidden for 517, shown for
            // 518.
            QCOMPARE(f.dialog.PageControl1->isTabVisible(SetParametersDialog::AdditionalTab), version > 517);
            QCOMPARE(f.dialog.PageControl1->currentIndex(), 0);
            // The stored RelayT of 6 is expected to show as "3".
            QCOMPARE(f.dialog.cbRelayT->currentText(), QStringLiteral("3"));
            QCOMPARE(f.dialog.edFree[1]->text(), QStringLiteral("12AB"));
            QCOMPARE(f.dialog.rgDevModeMSB->checkedId(), 1);
            QVERIFY(f.dialog.lblStatus->text().startsWith(QStringLiteral("Reader appears to be online.")));
        }
    }

    void keyFiltersOfTheFreeProtocolAndMasterCardBoxes()
    {
        Form f(518, kStatusOnline);
        f.dialog.edFree[0]->clear();
        f.dialog.edFree[0]->setFocus();
        // Traced: "a" becomes "A", "1" is kept, "g" and "-" are refused, "Z" is refused, "f"
        // becomes "F", giving "A1F".
        QTest::keyClicks(f.dialog.edFree[0], "a1g-Zf");
        QCOMPARE(f.dialog.edFree[0]->text(), QStringLiteral("A1F"));
        // A paste is filtered as the same keys typed would be.
        f.dialog.edFree[1]->clear();
        // The clipboard's space, tab, "x" and ";" are dropped and the letters raised, giving
        // "B2C".
        QGuiApplication::clipboard()->setText(QStringLiteral("b 2\tx;c"));
        f.dialog.edFree[1]->paste();
        QCOMPARE(f.dialog.edFree[1]->text(), QStringLiteral("B2C"));
        f.dialog.edMasterCard->clear();
        // The leading "0" is refused, "x" and "a" are refused, and the later "0" is taken: "120".
        QTest::keyClicks(f.dialog.edMasterCard, "0x12a0");
        QCOMPARE(f.dialog.edMasterCard->text(), QStringLiteral("120"));
        f.dialog.edMasterCard->setText(QStringLiteral("0"));
        QCOMPARE(f.dialog.edMasterCard->text(), QString());
    }

    void standaloneModeSetsAndLocksLsb()
    {
        Form f(518, kStatusOnline);
        QVERIFY(f.dialog.gbDevModeMSB->isEnabled());
        // Button id 0 both locks the MSB group and forces its choice to id 0.
        f.dialog.rgDevMode->button(0)->click();
        QVERIFY(!f.dialog.gbDevModeMSB->isEnabled());
        QCOMPARE(f.dialog.rgDevModeMSB->checkedId(), 0);
    }

    void checksKeepTheDialogOpenAndTheRowUnchanged()
    {
        struct Case {
            int box; // 0-3 free protocols, 4 master card
            const char* text;
            const char* message;
        };
        for (const Case& c : {Case{1, "123456", "Irregular length of Free protokol 2!"},
                              Case{4, "16777215", "Irregular value of Master card [max. 16777215]! Input: 16777215"}}) {
            Form f(518, kStatusOnline);
            (c.box < 4 ? f.dialog.edFree[c.box] : f.dialog.edMasterCard)->setText(QString::fromLatin1(c.text));
            f.dialog.btnSendParams->click();
            QVERIFY(f.dialog.isVisible());
            QCOMPARE(f.questions.askedTexts(), QStringList({QString::fromLatin1(c.message)}));
            QVERIFY(f.sent.isEmpty());
            // The row keeps its "12AB", so a failed check writes nothing back.
            QCOMPARE(f.readers->asText(ReaderField::FreeProt2), QStringLiteral("12AB"));
        }
    }

    void okSendsOnlineAndStoresOffline()
    {
        for (const QString& status : {kStatusOnline, kStatusOffline}) {
            Form f(518, status);
            f.dialog.edMasterCard->setText(QStringLiteral("16777214"));
            f.dialog.cbASAdr->setCurrentIndex(5);
            f.dialog.btnSendParams->click();
            QVERIFY(!f.dialog.isVisible());
            // Both statuses store the values; only the flag handed over differs, true online and
            // false offline.
            QCOMPARE(f.sent, QList<bool>({status == kStatusOnline}));
            QCOMPARE(f.readers->asText(ReaderField::MasterCard), QStringLiteral("16777214"));
            QCOMPARE(f.readers->asInt(ReaderField::ASAdr), 5);
        }
        Form empty(518, kStatusOnline);
        // An empty master card box is not an error: the parameters are still handed over once.
        empty.dialog.edMasterCard->clear();
        empty.dialog.btnSendParams->click();
        QCOMPARE(empty.sent.size(), 1);
    }

    void cancelLeavesTheRow()
    {
        Form f(518, kStatusOffline);
        f.dialog.cbASAdr->setCurrentIndex(9);
        // Cancel hands nothing over, and ASAdr stays at the row's 0.
        f.dialog.BitBtn1->click();
        QVERIFY(f.sent.isEmpty());
        QCOMPARE(f.readers->asInt(ReaderField::ASAdr), 0);
    }
};

VEK02_QTEST(SetParamsDialogTest)
#include "SetParamsDialogTest.moc"
