// "Site access": the search box, "Revoke everywhere..." with its confirmation
// naming the doors, and "Compile" with its report per door, over a real plan.
#include <QSignalSpy>
#include "dialogs/SiteAccessDialog.h"
#include "plan/PlanService.h"
#include "plan/SqlPlanStore.h"
#include "support/QtTestRegistry.h"
#include "support/ReaderFileBuilder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Each private slot runs as one QtTest case with its own temporary folder.
class SiteAccessDialogTest : public QObject {
    Q_OBJECT

private:
    // Two doors holding card 555 (Anna) and one other card each, and a plan made from them.
    static bool makeSite(const QTemporaryDir& folder)
    {
        // Card 555 is put on both doors, and the other cards once each, so 555 shows one list row
        // naming two doors.
        ReaderFileBuilder front(1001), back(1002);
        front.set(1, CardField::CardNoSaved, 555).set(1, CardField::CardHolder, QStringLiteral("Anna"));
        front.set(2, CardField::CardNoSaved, 600).set(2, CardField::CardHolder, QStringLiteral("Bert"));
        back.set(4, CardField::CardNoSaved, 555).set(5, CardField::CardNoSaved, 601);
        if (!front.write(folder.filePath("Front.vtd")) || !back.write(folder.filePath("Back.vtd")))
            return false;
        SqlPlanStore store(folder.filePath("site.db"));
        PlanContext context;
        context.folder = folder.path();
        context.codePage = QStringLiteral("windows-1252");
        QString error;
        // init(true, ...) builds the plan from the folder's reader files; success is a returned
        // value, and a failure's text goes to error.
        return PlanService(store, context).init(true, &error).has_value();
    }

    static QStringList shownCards(const SiteAccessDialog& dialog)
    {
        QStringList cards;
        for (int row = 0; row < dialog.cardList->rowCount(); ++row)
            cards << dialog.cardList->item(row, SiteAccessDialog::CardColumn)->text();
        return cards;
    }

private slots:
    void revokingEverywhereAsksNamingTheDoorsThenCompileEmptiesTheSlots()
    {
        QTemporaryDir folder;
        QVERIFY(makeSite(folder));
        SiteAccessDialog dialog(folder.path(), QString(), QStringLiteral("windows-1252"));
        // 555 is listed once though it is on two doors.
        QCOMPARE(shownCards(dialog), QStringList({"555", "600", "601"}));
        dialog.edSearch->setText(QStringLiteral("ann"));
        QCOMPARE(shownCards(dialog), QStringList({"555"}));
        // Revoke stays disabled until a row is selected.
        QVERIFY(!dialog.btnRevoke->isEnabled());
        dialog.cardList->selectRow(0);
        QVERIFY(dialog.btnRevoke->isEnabled());

        QString asked;
        bool answer = false;
        // The hook stands in for the question box: it keeps the text asked and answers with answer
        // as it is at that moment.
        dialog.setConfirm([&](const QString& question) {
            asked = question;
            return answer;
        });
        // With the answer "no" nothing changes; the question names the card and the doors in
        // order, "Back, Front".
        dialog.btnRevoke->click();
        QVERIFY2(asked.contains("555") && asked.contains("Back, Front"), qPrintable(asked));
        QVERIFY(dialog.cardList->item(0, SiteAccessDialog::DoorsColumn)->text() == QLatin1String("Back, Front"));
        answer = true;
        dialog.btnRevoke->click();
        // Once confirmed, the card's doors column empties.
        QCOMPARE(dialog.cardList->item(0, SiteAccessDialog::DoorsColumn)->text(), QString());

        QSignalSpy compiled(&dialog, &SiteAccessDialog::filesCompiled);
        dialog.btnCompile->click();
        QCOMPARE(compiled.count(), 1); // the main window reads the folder again
        const QString report = dialog.reportText->toPlainText();
        // Each door reports one removal, 555, and nothing else.
        QVERIFY2(report.contains("Back: 0 added, 1 removed, 0 changed") && report.contains("Front: 0 added, 1 removed, 0 changed"),
                 qPrintable(report));
        auto cards = makeCardTable();
        QVERIFY(loadTable(*cards, folder.filePath("Back.vtd")).ok);
        QVERIFY(cards->locate(CardField::ID, FieldValue(qint32(4))));
        // Compile empties slot 4 in Back.vtd and marks it changed.
        QVERIFY(cards->isNull(CardField::CardNoSaved));
        QVERIFY(cards->asBool(CardField::IsCardChanged));
    }

    void aFolderWithoutAPlanSaysHowToMakeOne()
    {
        QTemporaryDir folder;
        SiteAccessDialog dialog(folder.path(), QString(), QStringLiteral("windows-1252"));
        QVERIFY(!dialog.btnCompile->isEnabled());
        // With no plan in the folder, Compile is disabled and the status tells how to make one
        // with "plan init".
        QVERIFY2(dialog.lblStatus->text().contains("plan init"), qPrintable(dialog.lblStatus->text()));
    }
};

VEK02_QTEST(SiteAccessDialogTest)
#include "SiteAccessDialogTest.moc"
