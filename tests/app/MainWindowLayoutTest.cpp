// The main window as built: captions, controls, hints, menus, status bar,
// grids, the active-folder label and the size rules.
#include "support/WindowHarness.h"

#include "app/LogView.h"
#include "presenter/MainWindowFolderLabel.h"
#include "app/MainWindowHints.h"
#include "app/MainWindowSizeRules.h"
#include "app/MainWindowStatusBar.h"
#include "app/MainWindow.h"
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "settings/AppSettings.h"
#include "support/QtTestRegistry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Harness = WindowHarness;

// Buttons are tried first, so the checkbox cbCompare gives its text; grids, line edits, combos and
// other widgets give an empty string, which the "" rows of captionGroupsAndControls_data expect.
QString textOf(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return {};
}

bool isInside(const QWidget* w, const QString& groupName)
{
    // The walk starts at the parent, so a widget is never inside itself; any ancestor with the
    // name counts, not just the direct parent.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->objectName() == groupName)
            return true;
    return false;
}

// A caption as shown, without its mnemonic marker.
QString shown(const QAction* action)
{
    // Every '&' is removed, as in the keyboard test, so "&File" compares as "File".
    return action->text().remove(QLatin1Char('&'));
}

// Captions of a menu's items, "-" for a separator.
QStringList captions(const QMenu* menu)
{
    // Separators become "-" so a menu's layout can be compared as one list, separators in place.
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : shown(a));
    return out;
}
} // namespace

// Each test builds its own harness, so settings, core flags and window geometry do not carry over
// between tests.
class MainWindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void captionGroupsAndControls_data();
    void captionGroupsAndControls();
    void initialEnabledStates();
    void hints_data();
    void hints();
    void shortHintCutsAtTheFirstBar_data();
    void shortHintCutsAtTheFirstBar();
    void mainMenu();
    void popupMenusOpenBelowTheirButton_data();
    void popupMenusOpenBelowTheirButton();
    void gridColumns();
    void statusPanelsFollowTheWindowWidth();
    void elapsedClockIsShownInItsPanel();
    void activeFolderLabelTextPlaceAndBlink();
    void sizeRules();
    void smallScreenOpensMaximizedAndFitsTheLog();
    void closeIsRefusedWhileLoading();
    void onlyTheNoteItselfOpensTheNoteEditor();
    void aPassingNoticeGoesAfterItsTime();
};

// Each row's tag is the widget's object name; `group` is the objectName of an ancestor it must sit
// in, or empty when placement is not checked.
void MainWindowLayoutTest::captionGroupsAndControls_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");

    // Groups: their parent is the client area.
    QTest::newRow("GroupBox3") << "" << "VEK data table";
    QTest::newRow("GroupBox8") << "" << "VEK card table";
    QTest::newRow("GroupBox1") << "" << "Select COM Port";
    QTest::newRow("GroupBox4") << "" << "Operations with parameters";
    QTest::newRow("GroupBox2") << "" << "Operations with cards";
    QTest::newRow("GroupBox7") << "" << "VEK info";

    QTest::newRow("btnNewVTD") << "GroupBox3" << "Create file";
    QTest::newRow("btnRenameVTD") << "GroupBox3" << "Rename file";
    QTest::newRow("btnRemoveVTD") << "GroupBox3" << "Remove file";
    QTest::newRow("DBNavigator2") << "GroupBox3" << "";
    QTest::newRow("SearchBox1") << "GroupBox3" << "";
    QTest::newRow("cbSearchField1") << "GroupBox3" << "";
    QTest::newRow("lbl1") << "GroupBox3" << "Active folder: ";
    QTest::newRow("lblActiveFolder") << "GroupBox3" << "root folder";
    QTest::newRow("CRDBGrid2") << "GroupBox3" << "";

    QTest::newRow("btnSaveAs") << "GroupBox8" << "Export As...";
    QTest::newRow("btnImportAs") << "GroupBox8" << "Import As...";
    QTest::newRow("btnSmplAppend") << "GroupBox8" << "Add data...";
    QTest::newRow("btnRestoreCards") << "GroupBox8" << "Restore...";
    QTest::newRow("btnAutoFillPerson") << "GroupBox8" << "Auto-fill person";
    QTest::newRow("btnPrint") << "GroupBox8" << "Print";
    QTest::newRow("DBNavigator1") << "GroupBox8" << "";
    QTest::newRow("SearchBox2") << "GroupBox8" << "";
    QTest::newRow("cbSearchField2") << "GroupBox8" << "";
    QTest::newRow("cbCompare") << "GroupBox8" << "Compare cards";
    QTest::newRow("CRDBGrid1") << "GroupBox8" << "";

    QTest::newRow("cbPort") << "GroupBox1" << "";
    QTest::newRow("btnScanPort") << "GroupBox1" << "Scan Port";
    QTest::newRow("btnFindVEK") << "GroupBox1" << "Check VEK status";

    QTest::newRow("btnGetParams") << "GroupBox4" << "Get parameters";
    QTest::newRow("btnChangeParams") << "GroupBox4" << "Set parameters";

    QTest::newRow("btnReadVEK") << "GroupBox2" << "Read All Cards";
    QTest::newRow("btnSaveReadCards") << "GroupBox2" << "+";
    QTest::newRow("btnUpdateCards") << "GroupBox2" << "Update cards";
    QTest::newRow("btnWriteAllCards") << "GroupBox2" << "+";
    QTest::newRow("btnReadVEKFunc") << "GroupBox2" << "Read All functions";
    QTest::newRow("btnChangeCard") << "GroupBox2" << "Change(Add) card";
    QTest::newRow("btnDelCard") << "GroupBox2" << "Delete card(s)";
    QTest::newRow("btnChangeFunction") << "GroupBox2" << "Set function(s)";
    QTest::newRow("btnToSelForDel") << "GroupBox2" << "+";

    QTest::newRow("lblLastCardIDCaption") << "GroupBox7" << "Last card ID:";
    QTest::newRow("lblLastCardID") << "GroupBox7" << "?";
    QTest::newRow("lblVEKSerialCaption") << "GroupBox7" << "VEK Serial:";
    QTest::newRow("txtVEKSerial") << "GroupBox7" << "";
    QTest::newRow("lblNoteCaption") << "GroupBox7" << "Note:";
    QTest::newRow("txtNote") << "GroupBox7" << "";

    QTest::newRow("Memo1") << "" << "";
    QTest::newRow("SB") << "" << "";
    // The progress bar and elapsed clock must sit inside the status bar SB.
    QTest::newRow("PB") << "SB" << "";
    QTest::newRow("TimeElapsed") << "SB" << "00:00:00";
}

void MainWindowLayoutTest::captionGroupsAndControls()
{
    QFETCH(QString, group);
    QFETCH(QString, text);
    Harness h;
    // The window title is checked in every row, not only in one.
    QCOMPARE(h.window().windowTitle(), QStringLiteral("VEK02 simple programator"));

    // The data tag doubles as the object name looked up.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* w = h.window().findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(textOf(w), text);
    // An empty group skips the placement check.
    if (!group.isEmpty())
        QVERIFY2(isInside(w, group), qPrintable(name + " outside " + group));
}

void MainWindowLayoutTest::initialEnabledStates()
{
    Harness h;
    // Everything that needs a loaded file or a reader starts disabled; only creating a file,
    // picking a port, the compare checkbox and the serial field work at first.
    const QStringList disabled = {
        "btnRenameVTD", "btnRemoveVTD", "btnSaveAs", "btnImportAs", "btnSmplAppend", "btnRestoreCards",
        "btnAutoFillPerson", "btnPrint", "btnScanPort", "btnFindVEK", "btnGetParams", "btnChangeParams",
        "btnReadVEK", "btnSaveReadCards", "btnUpdateCards", "btnWriteAllCards", "btnReadVEKFunc",
        "btnChangeCard", "btnDelCard", "btnChangeFunction", "btnToSelForDel"};
    for (const QString& name : disabled) {
        auto* b = h.window().findChild<QPushButton*>(name);
        // A missing button fails the same check as an enabled one, and the message names it.
        QVERIFY2(b && !b->isEnabled(), qPrintable(name));
    }
    for (const char* name : {"btnNewVTD", "cbPort", "cbCompare", "txtVEKSerial"})
        QVERIFY2(h.window().findChild<QWidget*>(name)->isEnabled(), name);
    QVERIFY(!h.window().findChild<QCheckBox*>("cbCompare")->isChecked());
}

void MainWindowLayoutTest::hints_data()
{
    // Each row's tag is the object name of the widget whose tooltip is compared.
    QTest::addColumn<QString>("shown");
    // A button with a shortcut names it after its hint.
    QTest::newRow("btnSaveAs") << "Export as vtd, csv or eep file (Ctrl+Shift+S)";
    // The stored hint goes on after the bar; only the part before it is shown.
    QTest::newRow("btnImportAs") << "Import from vtd, csv or eep file\n"
                                    "NOTE: file should be complete, with 2000/4000 records (Ctrl+O)";
    QTest::newRow("btnSmplAppend")
        << "Simple add from txt/csv file(utf8). Data will be added from last card in table.\n"
           "Duplicate card check will be performed before adding!\n"
           "- Format 1: CardNo\n- Format 2: CardNo;Person\n- Format 3: CardNo;Person;CardFunc";
    QTest::newRow("btnRestoreCards") << "Restore ALL cards value from vtd file";
    QTest::newRow("cbCompare") << "is read = saved";
    QTest::newRow("CRDBGrid1") << "- Double click for change card\n"
                                  "- Use (CTRL + mouse click) or (SHIFT + arrow keys) to select multiple cards";
    QTest::newRow("lblLastCardID") << "Click to find";
    QTest::newRow("txtVEKSerial") << "Click to change";
    QTest::newRow("txtNote") << "Click to change";
}

void MainWindowLayoutTest::hints()
{
    QFETCH(QString, shown);
    Harness h;
    auto* w = h.window().findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    // The tooltip is compared exactly, so a key added after it must match too.
    QCOMPARE(w->toolTip(), shown);
    // The bar itself never shows in a tooltip.
    QVERIFY(!w->toolTip().contains(QLatin1Char('|')));
    // Only the import button's stored hint is checked: its "hint" property keeps the long part
    // after the bar, which the tooltip leaves out.
    if (w->objectName() == QLatin1String("btnImportAs")) {
        QVERIFY(!w->toolTip().contains(QLatin1String("SerNo")));
        QVERIFY(w->property("hint").toString().endsWith(
            QLatin1String("|SerNo\nfrom 3.row: ID;CardNo;Person;CardFunc")));
    }
}

void MainWindowLayoutTest::shortHintCutsAtTheFirstBar_data()
{
    // Each row pairs a stored hint with what shortHint must return.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // Trace: no bar keeps the whole text; "short\nhint|long" cuts before '|'; "a|b|c" stops at the
    // first bar to "a"; a leading bar leaves "".
    QTest::newRow("no bar") << "a\nb" << "a\nb";
    QTest::newRow("bar") << "short\nhint|long" << "short\nhint";
    QTest::newRow("two bars") << "a|b|c" << "a";
    QTest::newRow("leading bar") << "|only long" << "";
}

void MainWindowLayoutTest::shortHintCutsAtTheFirstBar()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(MainWindowHints::shortHint(stored), shown);
}

void MainWindowLayoutTest::mainMenu()
{
    Harness h;
    const QList<QAction*> menus = h.window().menuBar()->actions();
    // Exactly three titles, so an extra menu in the bar fails here.
    QCOMPARE(menus.size(), 3);
    QCOMPARE(shown(menus[0]), QStringLiteral("Functions"));
    QCOMPARE(captions(menus[0]->menu()), QStringList({"Settings", "New version", "Auto-scroll refresh",
                                                      "Refresh .vtd list", "Site access...", "-", "Exit"}));
    // The main buttons with their keys, between the two.
    QCOMPARE(shown(menus[1]), QStringLiteral("Operations"));
    QCOMPARE(shown(menus[2]), QStringLiteral("About"));
    QCOMPARE(captions(menus[2]->menu()), QStringList({"About"}));

    // The actions are looked up by these object names, as they stand.
    for (const char* name : {"Settings1", "Checkfornewversion1", "Refresh1", "Exit1", "Abaout1"})
        QVERIFY2(h.window().findChild<QAction*>(name), name);
    // Ticked by default, and the tick is the setting written at close.
    auto* autoScroll = h.window().findChild<QAction*>("Autoscrollrefresh1");
    // The action must be checkable for trigger() to flip its tick.
    QVERIFY(autoScroll->isCheckable() && autoScroll->isChecked());
    // Triggering a checked checkable action unticks it; both the window's flag and the stored
    // setting must follow.
    autoScroll->trigger();
    QVERIFY(!h.window().autoScrollRefresh());
    QVERIFY(!h.core().settings().aRefreshScroll);
}

void MainWindowLayoutTest::popupMenusOpenBelowTheirButton_data()
{
    // Per row: the "+" button that opens the menu, the menu's captions in order, and the captions
    // that start disabled.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("PP_SaveRead") << "btnSaveReadCards"
                                 << QStringList{"Save read cards", "Save read cards and functions",
                                                "Clear read cards"}
                                 << QStringList{"Save read cards", "Save read cards and functions"};
    // Separators appear as "-" in the list, as captions() writes them.
    QTest::newRow("PP_WriteALL") << "btnWriteAllCards"
                                 << QStringList{"Select card(s) for update", "Deselect card(s) for update", "-",
                                                "Select ALL cards for update", "Deselect ALL cards for update", "-",
                                                "Mark differences for update", "Update all readers"}
                                 << QStringList{"Mark differences for update"}; // until a read has finished
    QTest::newRow("PP_DelALL") << "btnToSelForDel"
                               << QStringList{"Select ALL cards to delete/set", "Deselect ALL cards to delete/set"}
                               << QStringList{};
}

void MainWindowLayoutTest::popupMenusOpenBelowTheirButton()
{
    QFETCH(QString, button);
    QFETCH(QStringList, items);
    QFETCH(QStringList, disabled);
    Harness h;
    h.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window()));
    // The "+" buttons start disabled (see initialEnabledStates), so without this the click below
    // would do nothing.
    h.window().UpdateBtnState(WindowState{}); // the "+" buttons are enabled from then on

    auto* menu = h.window().findChild<QMenu*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(menu);
    QCOMPARE(captions(menu), items);
    // An item is enabled exactly when its caption is not in the row's disabled list.
    for (const QAction* a : menu->actions())
        QCOMPARE(a->isEnabled(), !disabled.contains(shown(a)));

    auto* plus = h.window().findChild<QPushButton*>(button);
    QVERIFY(plus->isEnabled());
    QTest::mouseClick(plus, Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    // Below the button: the pop-up's top-left must be the button's bottom-left corner in screen
    // coordinates.
    QCOMPARE(menu->pos(), plus->mapToGlobal(QPoint(0, plus->height())));
    // The menu is closed so it does not stay open when the harness is torn down.
    menu->close();
}

void MainWindowLayoutTest::gridColumns()
{
    Harness h;
    struct Expect {
        const char* grid;
        QStringList titles;
    };
    // The expected titles are in column order; each list's size also fixes the column count.
    const QList<Expect> grids = {
        {"CRDBGrid2", {".vtd FileName", "VEKSerial:", "Version:", "Status:", "AS adr.:", "Rel. time:", "REX function:"}},
        {"CRDBGrid1", {"ID:", "Card saved:", "Card read:", "Person:", "R:", "Card function:"}},
    };
    for (const Expect& e : grids) {
        auto* view = h.window().findChild<QTableView*>(e.grid);
        QVERIFY(view);
        QCOMPARE(view->model()->columnCount(), e.titles.size());
        // No reader files are loaded in this harness, so both models start empty.
        QCOMPARE(view->model()->rowCount(), 0);
        QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
        for (int c = 0; c < e.titles.size(); ++c) {
            QCOMPARE(view->model()->headerData(c, Qt::Horizontal).toString(), e.titles[c]);
            QCOMPARE(view->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                     int(Qt::AlignCenter));
            // At least what the title needs in this face (the widths follow
            // the values); the status is read whole, also in bold on the
            // selected row.
            const int titleWidth = view->horizontalHeader()->fontMetrics().horizontalAdvance(e.titles[c]);
            // Worked number: a title 60 pixels wide needs a column of at least 68.
            QVERIFY2(view->columnWidth(c) >= titleWidth + 8, qPrintable(e.titles[c]));
            if (e.titles[c] == "Status:") {
                QFont bold = view->font();
                bold.setBold(true);
                // The same 8-pixel margin applies to "OFFLINE" measured in the grid's font made
                // bold.
                QVERIFY(view->columnWidth(c) >= QFontMetrics(bold).horizontalAdvance("OFFLINE") + 8);
            }
        }
    }
    // Multi-select and no options menu on the card grid only.
    QCOMPARE(h.window().cardGrid()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // The reader grid allows one selection at a time.
    QCOMPARE(h.window().readerGrid()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(h.window().cardGrid()->contextMenuPolicy(), Qt::PreventContextMenu);
}

void MainWindowLayoutTest::statusPanelsFollowTheWindowWidth()
{
    Harness h;
    MainWindowStatusBar* sb = h.window().statusPanels();
    QCOMPARE(sb->panelText(0), QStringLiteral("Completed:"));
    // The status bar's height is fixed at 19 pixels whatever the window size.
    QCOMPARE(sb->height(), 19);
    h.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window()));
    // showNormal comes first in each pass because the window may open maximized on a small screen
    // (see smallScreenOpensMaximizedAndFitsTheLog), and a maximized window keeps its size.
    for (int width : {MainWindowSizeRules::kMinWidth, 1000, MainWindowSizeRules::kMaxWidth}) {
        h.window().showNormal();
        h.window().resize(width, 600);
        // Resizing a shown window is asynchronous, so the width is waited for.
        QTRY_COMPARE(h.window().width(), width);
        QCOMPARE(sb->width(), width);
        QCOMPARE(sb->panelWidth(0), 65);
        QCOMPARE(sb->panelWidth(2), 50);
        // The middle panel takes what is left after the 65 and 50 pixel panels and 5 more pixels:
        // at 1000 wide that is 880.
        QCOMPARE(sb->panelWidth(1), width - 65 - 50 - 5);
        // The progress bar and elapsed clock fill their panels' content rectangles exactly.
        QCOMPARE(h.window().progressBar()->geometry(), sb->panelContentRect(1));
        QCOMPARE(sb->elapsedDisplay()->geometry(), sb->panelContentRect(2));
        // The last panel must end inside the window, so nothing is cut off at the right.
        QVERIFY(sb->panelRect(2).right() < width);
    }
}

void MainWindowLayoutTest::elapsedClockIsShownInItsPanel()
{
    Harness h;
    QLabel* display = h.window().statusPanels()->elapsedDisplay();
    h.core().timeElapsed().start();
    // The virtual clock moves time on without a real wait; 3000 ms shows as "00:00:03".
    h.clock.advance(3'000);
    QCOMPARE(display->text(), QStringLiteral("00:00:03"));
    h.core().timeElapsed().stop();
    // After stop and reset the display shows zero again.
    h.core().timeElapsed().reset();
    QCOMPARE(display->text(), QStringLiteral("00:00:00"));
}

void MainWindowLayoutTest::activeFolderLabelTextPlaceAndBlink()
{
    // The texts in their order of precedence.
    QCOMPARE(MainWindowFolderLabel::text(true, true, "cards"), QStringLiteral("LOADING"));
    QCOMPARE(MainWindowFolderLabel::text(false, true, "cards"), QStringLiteral("DOWNLOADING"));
    QCOMPARE(MainWindowFolderLabel::text(false, false, "cards"), QStringLiteral("cards"));
    QCOMPARE(MainWindowFolderLabel::text(false, false, ""), QStringLiteral("root folder"));
    // 90 is the last width that stands on one line, 91 the first that does not.
    QVERIFY(MainWindowFolderLabel::standsOnOneLine(90));
    QVERIFY(!MainWindowFolderLabel::standsOnOneLine(91));

    Harness h;
    h.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window()));
    auto* caption = h.window().findChild<QLabel*>("lbl1");
    auto* label = h.window().findChild<QLabel*>("lblActiveFolder");
    auto checkPlace = [&] {
        // The 91 here is the same bound standsOnOneLine uses.
        if (label->width() < 91) { // caption and label side by side
            QCOMPARE(caption->y(), label->y());
            // QRect::right() is the last pixel inside, so +1 is the first pixel after the caption:
            // the label follows with no gap.
            QCOMPARE(caption->geometry().right() + 1, label->x());
        } else { // caption above the label, both starting at the same left
            QVERIFY(caption->y() < label->y());
            QCOMPARE(caption->x(), label->x());
        }
        // In both layouts the label must lie wholly within its parent.
        QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
    };
    // Showing the window starts loading the active folder, then the update check.
    QTRY_VERIFY(!h.core().loadingInProgress() && !h.core().downloadInProgress());
    QCOMPARE(label->text(), QStringLiteral("root folder"));
    checkPlace();

    // The label follows the core's flags.
    h.core().setLoadingInProgress(true, 7);
    QCOMPARE(label->text(), QStringLiteral("LOADING"));
    checkPlace();
    h.core().setLoadingInProgress(false);
    h.core().setDownloadInProgress(true, 8);
    QCOMPARE(label->text(), QStringLiteral("DOWNLOADING"));
    checkPlace();
    h.core().setDownloadInProgress(false);
    QCOMPARE(label->text(), QStringLiteral("root folder"));

    // It blinks: hidden and shown again every second.
    QVERIFY(!label->isHidden());
    // The blink runs on the virtual clock, so each 1000 ms step flips the label without a real
    // wait.
    h.clock.advance(1'000);
    QVERIFY(label->isHidden());
    h.clock.advance(1'000);
    QVERIFY(!label->isHidden());
}

void MainWindowLayoutTest::sizeRules()
{
    using namespace MainWindowSizeRules;
    Harness h;
    // 830 by 550 is the smallest size, and 1136 the widest the window may grow.
    QCOMPARE(h.window().minimumSize(), QSize(830, 550));
    QCOMPARE(h.window().maximumWidth(), 1136);

    // 1024 is the last width that counts as small.
    QVERIFY(isSmallScreen(1024));
    QVERIFY(!isSmallScreen(1025));
    // Maximized: top-left of the work area, as high as it, never wider than 1136.
    QCOMPARE(maximizedGeometry(QRect(0, 0, 1024, 728)), QRect(0, 0, 1024, 728));
    // A 1920-pixel work area gives only 1136 of width; x, y and height stay those of the work
    // area.
    QCOMPARE(maximizedGeometry(QRect(0, 0, 1920, 1040)), QRect(0, 0, 1136, 1040));
    // On a second screen starting at x = 1920, the window keeps that left edge.
    QCOMPARE(maximizedGeometry(QRect(1920, 0, 1280, 984)), QRect(1920, 0, 1136, 984));
    QCOMPARE(maximizedGeometry(QRect(0, 27, 1024, 741)), QRect(0, 27, 1024, 741)); // panel on top
    // 1110 - 65 - 50 - 5 = 990, the same rule statusPanelsFollowTheWindowWidth checks on a real
    // window.
    QCOMPARE(progressPanelWidth(1110, 65, 50), 990);
    // The log is fitted on small screens only.
    QCOMPARE(logWidthAfterResize(1024, 1024, 772), std::optional<int>(232));
    QCOMPARE(logWidthAfterResize(1280, 1110, 858), std::nullopt);
}

void MainWindowLayoutTest::smallScreenOpensMaximizedAndFitsTheLog()
{
    Harness h;
    const QScreen* screen = h.window().screen();
    // On a larger screen the window does not open maximized, so there is nothing to check.
    if (!MainWindowSizeRules::isSmallScreen(screen->geometry().width()))
        QSKIP("needs a screen at most 1024 pixels wide (the offscreen platform's default is)");
    h.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window()));
    // Maximizing happens after the show event, so the state is waited for.
    QTRY_VERIFY(h.window().isMaximized());
    QTRY_COMPARE(h.window().frameGeometry().topLeft(), screen->availableGeometry().topLeft());
    QCOMPARE(h.window().frameGeometry().height(), screen->availableGeometry().height());
    // Even maximized, the width stays within the 1136 cap.
    QVERIFY(h.window().width() <= MainWindowSizeRules::kMaxWidth);

    LogView* log = h.window().logView();
    // Both the maximized width and 900 must leave the log's right edge 20 pixels in from the
    // frame's right.
    for (int width : {h.window().width(), 900}) {
        h.window().resize(width, h.window().height());
        QTRY_COMPARE(log->width(), h.window().frameGeometry().width() - log->x() - 20);
    }
}

void MainWindowLayoutTest::closeIsRefusedWhileLoading()
{
    Harness h;
    h.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window()));
    // With loading flagged, Exit must leave the window open and log the refusal with the number
    // given here.
    h.core().setLoadingInProgress(true, 4242);
    h.window().findChild<QAction*>("Exit1")->trigger();
    QVERIFY(h.window().isVisible());
    QCOMPARE(h.core().log().lastLine(), QStringLiteral("> Operation running! [th4242]"));

    // Once loading ends the same action closes the window.
    h.core().setLoadingInProgress(false);
    h.window().findChild<QAction*>("Exit1")->trigger();
    QVERIFY(!h.window().isVisible());
}

void MainWindowLayoutTest::onlyTheNoteItselfOpensTheNoteEditor()
{
    Harness h;
    h.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window()));
    auto* box = h.window().findChild<QGroupBox*>("GroupBox7");
    QLabel* note = h.window().noteLabel();
    note->setText(QStringLiteral("Back door"));
    // The string-based SIGNAL form is used because the pointer is typed as QLabel, which has no
    // clicked signal of its own.
    QSignalSpy clicked(note, SIGNAL(clicked()));
    // The blank space at the bottom of "VEK info" is not the note's.
    const QPoint blank(box->width() / 2, box->height() - 12);
    QVERIFY(!note->geometry().contains(blank));
    // childAt may return null over empty space or some other child; the click goes to whichever
    // widget is really under the point, in its own coordinates.
    QWidget* under = box->childAt(blank);
    QTest::mouseClick(under ? under : box, Qt::LeftButton, {}, under ? under->mapFrom(box, blank) : blank);
    QCOMPARE(clicked.count(), 0);
    // A click 4 pixels in from the note's left, at mid-height, lands on its text.
    QTest::mouseClick(note, Qt::LeftButton, {}, QPoint(4, note->height() / 2));
    QCOMPARE(clicked.count(), 1);
    // An empty note still has a line to click on.
    note->setText(QString());
    // The label keeps at least one line of the font's height.
    QVERIFY(note->height() >= note->fontMetrics().height());
}

void MainWindowLayoutTest::aPassingNoticeGoesAfterItsTime()
{
    Harness h;
    MainWindowStatusBar* bar = h.window().statusPanels();
    // A 50 ms lifetime keeps the wait for the notice to go short.
    bar->setPassingNoticeMs(50);
    // What an import changed is news for a while.
    emit h.core().tables().operationNotice(QStringLiteral("Import of cards.csv: 3 slots changed"));
    QCOMPARE(bar->notice(), QStringLiteral("Import of cards.csv: 3 slots changed"));
    // QTRY_COMPARE waits until the 50 ms have run out and the notice is cleared.
    QTRY_COMPARE(bar->notice(), QString());
    // A notice that comes in time replaces it and is not cut short.
    bar->showPassingNotice(QStringLiteral("first"));
    bar->showNotice(QStringLiteral("Update cards on reader 1: not started"));
    // 120 ms is well past the first notice's 50 ms, so its expiry must not clear the notice that
    // replaced it.
    QTest::qWait(120);
    QCOMPARE(bar->notice(), QStringLiteral("Update cards on reader 1: not started"));
}

VEK02_QTEST(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
