// Every dialog of the main window opens within the screen's available area,
// on the screens the program is used on (CTest runs this class on a
// 1366x768 and a 1280x800 offscreen screen).
#include "support/WindowHarness.h"

#include "app/WindowScreenFit.h"
#include "core/CoreTables.h"
#include "dialogs/SetFunctionsDialog.h"
#include "data/CardTable.h"
#include "settings/SettingsDialogModel.h"
#include "support/QtTestRegistry.h"
#include "support/ReaderFileBuilder.h"
#include "support/WhileModal.h"

#include <QPushButton>
#include <QTableView>
#include <QScreen>

namespace {

// Starts late so that the reader file can be written before the window opens; the file holds cards
// in slots 1 to 5, numbered from 100001, so the dialogs open over a loaded card table rather than
// an empty one.
struct ScreenFitHarness : WindowHarness {
    ScreenFitHarness() : WindowHarness(Start::Later)
    {
        ReaderFileBuilder file(74565);
        file.cards(1, 5, 100001);
        QVERIFY(file.write(folder.filePath(QStringLiteral("74565.vtd"))));
        // The window is started only after the file is on disk, and the harness then waits until
        // no download is in progress before any dialog is opened.
        start();
        QVERIFY(showAndLoad());
        QTRY_VERIFY(!core().downloadInProgress());
    }
};

// Text for a failure message: the window's class, where its frame stands and how big it is, and
// the size of the screen's available area.
QString placementOf(const QWidget* window)
{
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    return QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
        .arg(window->metaObject()->className())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.width())
        .arg(area.height());
}

// The frame geometry includes the title bar and borders, and the available geometry leaves out
// panels, so the whole window, frame included, must lie clear of them.
bool liesWithinScreen(const QWidget* window)
{
    return window->screen()->availableGeometry().contains(window->frameGeometry());
}

} // namespace

class DialogScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    void aWindowIsMadeSmallerAndMovedInside_data();
    void aWindowIsMadeSmallerAndMovedInside();
    void everyDialogOpensWithinTheScreen();
};

void DialogScreenFitTest::aWindowIsMadeSmallerAndMovedInside_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QRect>("fitted");
    // Worked cases with frame margins 4, 30, 4, 4: "too tall" needs 800 + 34 = 834 rows in a
    // 740-high area, so the client gets 740 - 34 = 706 and sits at 0 + 30 = 30; below a top panel
    // at 27 it gets 773 - 34 = 739 at 27 + 30 = 57; past the right edge the frame's right, 1200 +
    // 400 + 4 = 1604, is brought back to 1366, which puts the client at 1366 - 4 - 400 = 962.
    const QRect wide(0, 0, 1366, 740);   // 1366x768 with a panel at the bottom
    const QRect tall(0, 27, 1280, 773);  // 1280x800 with a panel at the top
    QTest::newRow("fits, stays") << wide << QRect(300, 200, 400, 300) << QRect(300, 200, 400, 300);
    QTest::newRow("too tall: as high as the area, at its top")
        << wide << QRect(233, -30, 900, 800) << QRect(233, 30, 900, 706);
    QTest::newRow("too tall below a top panel") << tall << QRect(190, 0, 900, 800) << QRect(190, 57, 900, 739);
    QTest::newRow("past the right edge: moved back") << wide << QRect(1200, 100, 400, 300)
                                                      << QRect(962, 100, 400, 300);
    QTest::newRow("too wide and too tall") << tall << QRect(0, 0, 1400, 900) << QRect(4, 57, 1272, 739);
}

void DialogScreenFitTest::aWindowIsMadeSmallerAndMovedInside()
{
    QFETCH(QRect, area);
    QFETCH(QRect, client);
    QFETCH(QRect, fitted);
    // The margins are the frame around the client area, given as left, top, right and bottom.
    QCOMPARE(WindowScreenFit::fitIntoArea(client, QMargins(4, 30, 4, 4), area), fitted);
}

void DialogScreenFitTest::everyDialogOpensWithinTheScreen()
{
    ScreenFitHarness h;
    MainWindow& window = h.window();
    SettingsDialogModel& settings = h.core().settingsDialog();
    // Each entry names a dialog and says how it is opened; the name goes into the failure message
    // of the check below.
    const QList<std::pair<const char*, std::function<void()>>> openers = {
        {"Print", [&h] { h.button("btnPrint")->click(); }},
        {"Design report", [&settings] { settings.designReport(); }},
        {"Settings", [&window] { window.Settings1Click(); }},
        {"Set parameters", [&window] { window.btnChangeParamsClick(); }},
        {"Change(Add) card", [&window] { window.btnChangeCardClick(); }},
        {"Set function(s)", [&window] { window.setFunctionsDialog()->exec(); }},
        {"Auto-fill person", [&window] { window.btnAutoFillPersonClick(); }},
        {"About", [&window] { window.Abaout1Click(); }},
    };
    for (const auto& [name, open] : openers) {
        whileModal<QDialog>(open, [name](QDialog* dialog) {
            QVERIFY2(liesWithinScreen(dialog), qPrintable(QString::fromLatin1(name) + " " + placementOf(dialog)));
            // The About window also when it shows the history.
            if (auto* changes = dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1"))) {
                // Showing the history may change the dialog's size, so it is checked again
                // afterwards.
                changes->click();
                QVERIFY2(liesWithinScreen(dialog), qPrintable(placementOf(dialog)));
            }
        });
        // A failed QVERIFY2 inside the lambda returns only from the lambda, so this line ends the
        // test at the first dialog that did not fit and names that dialog.
        QVERIFY2(!QTest::currentTestFailed(), name);
    }
}

VEK02_QTEST(DialogScreenFitTest)
#include "DialogScreenFitTest.moc"
