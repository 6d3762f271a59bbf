// "Print", "Design report" and "About" of the main window.
#include "support/WindowHarness.h"

#include "about/AboutDialog.h"
#include "core/CoreTables.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "report/widgets/TemplateEditor.h"
#include "settings/SettingsDialogModel.h"
#include "support/QtTestRegistry.h"
#include "support/ReaderFileBuilder.h"
#include "support/WhileModal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A reader data file with `used` cards in the first slots.
void writeCardFile(const QString& path, int used)
{
    ReaderFileBuilder file(74565);
    file.cards(1, used, 100001);
    // Every used card gets the holder "Person N" and function 41, and only card 3 is marked
    // changed, so the print has a filled row for each of the `used` slots.
    for (int id = 1; id <= used; ++id) {
        file.set(id, CardField::CardHolder, QStringLiteral("Person %1").arg(id))
            .set(id, CardField::FuncVEK, QStringLiteral("41"))
            .set(id, CardField::IsCardChanged, id == 3);
    }
    // QVERIFY in a helper that returns void only leaves this helper on failure, so the caller
    // carries on and the failure shows up later as a load that never finishes.
    QVERIFY(file.write(path));
}

// Writes one reader file into the harness folder before the window is shown, so loading it is the
// first thing the window does.
struct LoadedHarness : WindowHarness {
    explicit LoadedHarness(int used)
    {
        writeCardFile(QDir(folder.path()).filePath(QStringLiteral("Door 1.vtd")), used);
        window().show();
        // Clear loading and download flags alone are not enough: the wait also needs at least one
        // card record, or the checks could start against an empty table. It gives up after 10
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!core().loadingInProgress() && !core().downloadInProgress()
                                     && core().tables().tblCards().recordCount() > 0,
                                 10000);
    }
};

} // namespace

class MainWindowReportTest : public QObject {
    Q_OBJECT
private slots:
    void printShowsThePreviewOfTheCardsUpToTheLastCardId()
    {
        // Sixty cards give lastCardIdText "60", and the preview splits them into 43 lines on page
        // one and 17 on page two, so two pages.
        LoadedHarness h(60);
        auto* print = h.window().findChild<QPushButton*>(QStringLiteral("btnPrint"));
        QVERIFY(print);
        QVERIFY(print->isEnabled());
        QCOMPARE(h.core().tables().lastCardIdText(), QStringLiteral("60"));
        // The first lambda opens the preview by clicking Print, and the second one checks the
        // preview dialog it is given.
        whileModal<QPrintPreviewDialog>([print] { print->click(); }, [](QPrintPreviewDialog* preview) {
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            QVERIFY(pages);
            QCOMPARE(pages->pageCount(), 2); // 43 lines on the first page, 17 on the second
            QStringList exports;
            for (QAction* a : preview->findChildren<QAction*>())
                if (a->text().startsWith(QLatin1String("Export to")))
                    exports << a->text();
            // Sorting the texts makes the check independent of the order in which the preview
            // created its actions.
            exports.sort();
            QCOMPARE(exports, QStringList({"Export to CSV", "Export to PDF", "Export to text"}));
            keepScreenshot(preview, QStringLiteral("print-preview"));
        });
        // Once the preview is closed, the card table must not be left with its display suspended.
        QVERIFY(!h.core().tables().tblCards().isDisplaySuspended());
    }

    void designWithoutAChosenFileSaysSoAndSavesIntoTheProgramFolder()
    {
        LoadedHarness h(5);
        SettingsDialogModel& settings = h.core().settingsDialog();
        whileModal<report::TemplateEditor>([&settings] { settings.designReport(); },
                                           [&h](report::TemplateEditor* editor) {
                                               QVERIFY(editor->problem().isEmpty());
                                               keepScreenshot(editor, QStringLiteral("template-editor"));
                                               auto* text = editor->findChild<QPlainTextEdit*>();
                                               // Putting an unknown field reference in place of the
                                               // title must make the next preview report a problem
                                               // that names that field.
                                               text->setPlainText(text->toPlainText().replace(
                                                   "VEK DATA FILE", "[frxDBCards.Nonsense]"));
                                               editor->updatePreview();
                                               QVERIFY(editor->problem().contains("Nonsense"));
                                               QVERIFY(!editor->saveAs(QStringLiteral("../Elsewhere")));
                                               text->setPlainText(text->toPlainText().replace(
                                                   "[frxDBCards.Nonsense]", "MY CARDS"));
                                               QVERIFY(editor->saveAs(QStringLiteral("Mine")));
                                               // The editor appends ".fr3" and saves into the
                                               // harness folder, which stands as the program folder
                                               // here.
                                               QVERIFY(QFile::exists(QDir(h.folder.path()).filePath("Mine.fr3")));
                                               // Another report of that name is replaced only on Yes.
                                               const QString theirs = QDir(h.folder.path()).filePath("Theirs.fr3");
                                               QFile other(theirs);
                                               QVERIFY(other.open(QIODevice::WriteOnly));
                                               other.write("their report");
                                               other.close();
                                               h.questions.script = {false};
                                               QVERIFY(!editor->saveAs(QStringLiteral("Theirs")));
                                               QCOMPARE(h.questions.asked().last().text,
                                                        QStringLiteral("File Theirs.fr3 already exists. Do you "
                                                                       "want to replace it?"));
                                               QVERIFY(other.open(QIODevice::ReadOnly));
                                               QCOMPARE(other.readAll(), QByteArray("their report"));
                                               other.close();
                                               h.questions.script = {true};
                                               QVERIFY(editor->saveAs(QStringLiteral("Theirs")));
                                               // Its own file it saves again without asking.
                                               const qsizetype asked = h.questions.asked().size();
                                               QVERIFY(editor->saveAs(QStringLiteral("Theirs")));
                                               QCOMPARE(h.questions.asked().size(), asked);
                                           });
        // When no report file was chosen, the first question says the default report is loaded
        // from memory.
        QCOMPARE(h.questions.asked().first().text, QStringLiteral("Can't load report! Loading default from memory."));
        QVERIFY(!QFile::exists(QDir(h.folder.path()).filePath("../Elsewhere.fr3")));
        settings.refreshReportList();
        // After a refresh the list holds only the two saved reports, so nothing was written for
        // the default report.
        QCOMPARE(settings.reports(), QStringList({"Mine.fr3", "Theirs.fr3"}));
    }

    void aboutShowsTheVersion()
    {
        WindowHarness h;
        whileModal<AboutDialog>([&h] { h.window().Abaout1Click(); }, [&h](AboutDialog* about) {
            // The label shows "ver. 3.0", a line break, then the text appBitness returns.
            QCOMPARE(about->findChild<QLabel*>("ver")->text(),
                     QStringLiteral("ver. 3.0\n") + h.core().appBitness());
            // The dialog's timer is running while the dialog is open.
            QVERIFY(about->timer()->isActive());
            keepScreenshot(about, QStringLiteral("about"));
        });
    }
};

VEK02_QTEST(MainWindowReportTest)
#include "MainWindowReportTest.moc"
