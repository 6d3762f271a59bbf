// The window by keyboard: every key sequence and mnemonic is free of clashes,
// the main buttons answer their shortcuts (Esc the one that aborts a run), Ctrl+F goes to the
// search box of the grid in use, and Tab leaves a grid without moving its current row.
#include "AllWindows.h"

#include "app/LogView.h"
#include "core/LinkOperations.h"
#include "support/QtTestRegistry.h"
#include "support/ReaderFileBuilder.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Removes every '&', a doubled "&&" included; the result only labels the key's owner in a failure
// message, so losing a literal ampersand does no harm.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Every key sequence that acts in `window`, with what it belongs to: the
// shortcuts of actions, buttons and shortcut objects, and the Alt+letter of
// each mnemonic outside the menus (menu bar titles, buttons, labels with a
// buddy, tabs).
QMultiMap<QString, QString> windowKeys(QWidget* window)
{
    // Keys are stored as PortableText strings, so the same combination from two owners lands on
    // one map key, and the multimap keeps both owners so a clash shows up as a count above one.
    QMultiMap<QString, QString> keys;
    const auto add = [&keys](const QKeySequence& key, const QString& owner) {
        // Empty sequences are skipped; otherwise every item without a key and every caption
        // without an '&' would meet on the empty string and look like a clash.
        if (!key.isEmpty())
            keys.insert(key.toString(QKeySequence::PortableText), owner);
    };
    // An item's key that acts only in its own open menu (the Operations menu
    // shows the buttons' keys so) is no key of the window.
    for (QAction* a : AllWindows::ownChildren<QAction>(window))
        for (const QKeySequence& key : a->shortcutContext() == Qt::WidgetShortcut ? QList<QKeySequence>() : a->shortcuts())
            add(key, QStringLiteral("action ") + withoutMnemonic(a->text()));
    // A shortcut object is named by its objectName, so an unnamed one shows only as "shortcut " in
    // a failure message.
    for (QShortcut* s : AllWindows::ownChildren<QShortcut>(window))
        add(s->key(), QStringLiteral("shortcut ") + s->objectName());
    // A button's caption sets its shortcut to its mnemonic: the shortcut covers both.
    for (QAbstractButton* b : AllWindows::ownChildren<QAbstractButton>(window))
        add(b->shortcut(), QStringLiteral("button ") + b->objectName() + QLatin1Char(' ') + b->text());
    // Only labels with a buddy count, since in Qt a label's mnemonic moves focus to its buddy and
    // does nothing without one.
    for (QLabel* l : AllWindows::ownChildren<QLabel>(window))
        if (l->buddy())
            add(QKeySequence::mnemonic(l->text()), QStringLiteral("label ") + l->text());
    for (QTabBar* tabs : AllWindows::ownChildren<QTabBar>(window))
        for (int i = 0; i < tabs->count(); ++i)
            add(QKeySequence::mnemonic(tabs->tabText(i)), QStringLiteral("tab ") + tabs->tabText(i));
    // Only the menu bar titles are collected here; the letters of items inside a menu act only
    // while that menu is open, and everyMenuItemHasItsOwnMnemonicInItsMenu checks them per menu.
    for (QMenuBar* bar : AllWindows::ownChildren<QMenuBar>(window))
        for (QAction* a : bar->actions())
            add(QKeySequence::mnemonic(a->text()), QStringLiteral("menu ") + a->text());
    return keys;
}

// The menus a window shows: its menu bar's menus and the pop-up menus it owns.
QList<QMenu*> menusOf(QWidget* window)
{
    // findChildren searches all descendants, so menus that belong to another top-level window
    // under this one are found too and must be filtered out.
    QList<QMenu*> menus;
    for (QMenu* m : window->findChildren<QMenu*>())
        if (AllWindows::windowOf(m->parent()) == window)
            menus << m;
    return menus;
}

// Starts later so that two reader files are written into the folder first, giving the grids rows
// once the window loads; tests that move between rows rely on that.
struct OneReaderHarness : WindowHarness {
    OneReaderHarness() : WindowHarness(Start::Later)
    {
        // A failing QVERIFY here only returns from the constructor, leaving `loaded` false; each
        // test checks `loaded` before going on.
        QVERIFY(ReaderFileBuilder(100).cards(1, 3, 1001).write(folder.filePath("100.vtd")));
        QVERIFY(ReaderFileBuilder(101).cards(1, 3, 2001).write(folder.filePath("101.vtd")));
        start();
        loaded = showAndLoad();
        // Key clicks sent to the focus widget and window-wide shortcuts need the window to be
        // active.
        QApplication::setActiveWindow(&window());
        // The && keeps a failed load false even if activation then succeeds.
        loaded = loaded && QTest::qWaitForWindowActive(&window());
    }
    bool loaded = false;
};

} // namespace

// Each slot builds its own harness, so no window or core state carries over from one test to the
// next.
class MainWindowKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    // Checks every window AllWindows lists; the failure message names the window, the key and all
    // of its owners joined by commas.
    void noKeyActsTwiceInAWindow()
    {
        AllWindows all;
        for (QWidget* window : all.windows()) {
            const QMultiMap<QString, QString> keys = windowKeys(window);
            // uniqueKeys visits each distinct key once, so a clash is reported once rather than
            // once per owner.
            for (const QString& key : keys.uniqueKeys())
                QVERIFY2(keys.count(key) == 1,
                         qPrintable(AllWindows::nameOf(window) + QStringLiteral(": ") + key + QStringLiteral(" for ")
                                    + QStringList(keys.values(key)).join(", ")));
        }
    }

    void everyMenuItemHasItsOwnMnemonicInItsMenu()
    {
        AllWindows all;
        QWidget* window = &all.harness.window();
        const QList<QMenu*> menus = menusOf(window);
        // Fewer menus would mean a menu is not found at all, and the letter checks below would
        // then pass without checking it.
        QVERIFY(menus.size() >= 5); // the menu bar's two menus and the three pop-up menus
        for (QMenu* menu : menus) {
            // The map is rebuilt for each menu, so the same letter may appear in two different
            // menus but not twice in one.
            QMap<QKeySequence, QString> letters;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                const QKeySequence letter = QKeySequence::mnemonic(a->text());
                // Every non-separator item needs a mnemonic; the message gives the menu's
                // objectName and the caption.
                QVERIFY2(!letter.isEmpty(), qPrintable(menu->objectName() + ": " + a->text()));
                QVERIFY2(!letters.contains(letter),
                         qPrintable(menu->objectName() + ": " + a->text() + " and " + letters.value(letter)));
                letters.insert(letter, a->text());
            }
        }
        // Title letters only need to exist here; clashes between titles and other window keys are
        // caught by noKeyActsTwiceInAWindow.
        for (QAction* title : window->findChild<QMenuBar*>()->actions())
            QVERIFY2(!QKeySequence::mnemonic(title->text()).isEmpty(), qPrintable(title->text()));
    }

    // Each row: its tag is the caption, `button` the object name, and `key` the single-chord
    // shortcut expected on it.
    void mainButtonsAnswerTheirShortcutsNamedInTheirHints_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Read All Cards") << "btnReadVEK" << QKeySequence(Qt::Key_F5);
        QTest::newRow("Read All functions") << "btnReadVEKFunc" << QKeySequence(Qt::SHIFT | Qt::Key_F5);
        QTest::newRow("Update cards") << "btnUpdateCards" << QKeySequence(Qt::CTRL | Qt::Key_U);
        QTest::newRow("Change(Add) card") << "btnChangeCard" << QKeySequence(Qt::Key_F2);
        QTest::newRow("Export As...") << "btnSaveAs" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QTest::newRow("Import As...") << "btnImportAs" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("Print") << "btnPrint" << QKeySequence(Qt::CTRL | Qt::Key_P);
        QTest::newRow("Create file") << "btnNewVTD" << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("Get parameters") << "btnGetParams" << QKeySequence(Qt::CTRL | Qt::Key_G);
    }

    void mainButtonsAnswerTheirShortcutsNamedInTheirHints()
    {
        QFETCH(QString, button);
        QFETCH(QKeySequence, key);
        OneReaderHarness h;
        QVERIFY(h.loaded);
        auto* b = h.window().findChild<QAbstractButton*>(button);
        QVERIFY(b);
        // Exact comparison, so an extra alternative combination on the button would fail too.
        QCOMPARE(b->shortcut(), key);
        // The key is shown in the menu too, by the item that presses the button.
        auto* menu = h.window().findChild<QMenu*>(QStringLiteral("Operations1"));
        QVERIFY(menu);
        // Emitting aboutToShow runs what the menu does before opening without showing a pop-up;
        // the item is looked up only after it.
        emit menu->aboutToShow();
        // The item's object name is the button's name plus "Item", e.g. "btnReadVEKItem".
        auto* item = menu->findChild<QAction*>(button + QStringLiteral("Item"));
        QVERIFY(item);
        QCOMPARE(item->shortcut(), key);
        QCOMPARE(item->shortcutContext(), Qt::WidgetShortcut); // the key stays the button's
        QVERIFY2(item->text().contains(QLatin1Char('&')), qPrintable(item->text()));
        QCOMPARE(item->isEnabled(), b->isEnabled());
        // NativeText gives the key as the platform shows it; for btnSaveAs the hint must end in "
        // (Ctrl+Shift+S)", as hints_data in the layout test expects too.
        QVERIFY2(b->toolTip().endsWith(QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText))),
                 qPrintable(b->toolTip()));

        // The key clicks the button while it is enabled, and does nothing while it is not.
        QObject::disconnect(b, &QAbstractButton::clicked, &h.window(), nullptr);
        // The spy is set up after the window's handlers are disconnected, so a click is still
        // counted but starts no real work.
        QSignalSpy clicked(b, &QAbstractButton::clicked);
        // Focus goes to the card grid so the key arrives from an ordinary widget, not from the
        // button itself.
        h.window().cardGrid()->setFocus();
        b->setEnabled(false);
        // key[0] is the sequence's first chord; every row here has exactly one.
        QTest::keyClick(QApplication::focusWidget(), key[0].key(), key[0].keyboardModifiers());
        // The pause gives a wrongly delivered click time to arrive before the count of zero is
        // taken.
        QTest::qWait(300);
        QCOMPARE(clicked.size(), 0);
        b->setEnabled(true);
        QTest::keyClick(QApplication::focusWidget(), key[0].key(), key[0].keyboardModifiers());
        QTRY_COMPARE(clicked.size(), 1);
    }

    void whileAnOperationRunsEscAbortsItAndItsOwnKeyDoesNothing()
    {
        OneReaderHarness h;
        QVERIFY(h.loaded);
        // Disconnecting keeps the clicks from starting a real read, and enabling the button makes
        // sure only the running state can block F5.
        auto* read = h.button("btnReadVEK");
        const QString idleTip = read->toolTip();
        QObject::disconnect(read, &QAbstractButton::clicked, &h.window(), nullptr);
        read->setEnabled(true);
        QSignalSpy clicked(read, &QAbstractButton::clicked);
        h.window().cardGrid()->setFocus();
        // Each press waits 300 ms so a click caused by it has arrived before the count is
        // compared.
        const auto press = [](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QTest::qWait(300);
        };

        // Emitting the link's signal directly puts the window in the running state without talking
        // to a reader; the button's hint switches to the abort text.
        emit h.core().link().operationRunningChanged(Operation::ReadCards, true);
        QCOMPARE(read->toolTip(), QStringLiteral("Abort Read All Cards (Esc)"));
        // While running, F5 no longer clicks the button, but Esc does, and that click is what
        // aborts.
        press(Qt::Key_F5);
        QCOMPARE(clicked.size(), 0);
        press(Qt::Key_Escape);
        QCOMPARE(clicked.size(), 1);

        // Once the run ends the hint returns to its idle text, Esc clicks nothing, and F5 clicks
        // again, taking the count from 1 to 2.
        emit h.core().link().operationRunningChanged(Operation::ReadCards, false);
        QCOMPARE(read->toolTip(), idleTip);
        press(Qt::Key_Escape);
        QCOMPARE(clicked.size(), 1);
        press(Qt::Key_F5);
        QCOMPARE(clicked.size(), 2);
    }

    void menuItemsShowTheirShortcuts()
    {
        WindowHarness h;
        QCOMPARE(h.action("Refresh1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(h.action("Exit1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    void ctrlFGoesToTheSearchBoxOfTheGridInUse()
    {
        OneReaderHarness h;
        QVERIFY(h.loaded);
        MainWindow& w = h.window();
        const QList<QWidget*> boxes = w.searchBoxes();
        // The first search box belongs to the reader grid and the second to the card grid;
        // qobject_cast yields null if either is not a line edit.
        auto* readerBox = qobject_cast<QLineEdit*>(boxes[0]);
        auto* cardBox = qobject_cast<QLineEdit*>(boxes[1]);
        auto* port = w.findChild<QComboBox*>("cbPort");
        // The text is set so the final check can see Ctrl+F select it.
        readerBox->setText(QStringLiteral("10"));

        struct Step {
            QWidget* focus;
            QLineEdit* expected;
        };
        // Outside both groups Ctrl+F goes where it went last.
        const Step steps[] = {{w.cardGrid(), cardBox},
                              {port, cardBox},
                              {w.readerGrid(), readerBox},
                              {port, readerBox},
                              {w.findChild<QComboBox*>("cbSearchField2"), cardBox},
                              {w.findChild<QComboBox*>("cbSearchField1"), readerBox}};
        // Trace: card grid gives the card box; port, outside both groups, keeps the card box;
        // reader grid gives the reader box; port again keeps it; each search-field combo gives its
        // own group's box.
        for (const Step& step : steps) {
            step.focus->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(QApplication::focusWidget(), step.expected);
        }
        // Focus ends in the reader box from the last step, with its "10" selected.
        QCOMPARE(readerBox->selectedText(),
                 QStringLiteral("10")); // typing replaces the last search
    }

    void tabLeavesAGridAndTheArrowsMoveInside()
    {
        OneReaderHarness h;
        QVERIFY(h.loaded);
        for (QTableView* grid : {h.window().readerGrid(), h.window().cardGrid()}) {
            // index(0, 0) is valid only because the harness loaded rows into both grids.
            grid->setCurrentIndex(grid->model()->index(0, 0));
            grid->setFocus();
            // The key goes straight to the grid, so a grid that consumed Tab to move its current
            // cell would keep focus and fail the next check.
            QTest::keyClick(grid, Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() != grid, qPrintable(grid->objectName()));
            QCOMPARE(grid->currentIndex().row(), 0);
            QCOMPARE(grid->currentIndex().column(), 0);

            grid->setFocus();
            // Down and Right must still move inside the grid, so each grid needs at least two rows
            // and two columns.
            QTest::keyClick(grid, Qt::Key_Down);
            QCOMPARE(grid->currentIndex().row(), 1);
            QTest::keyClick(grid, Qt::Key_Right);
            QCOMPARE(grid->currentIndex().column(), 1);
        }
    }

    // Tab leaves the operation log and the note text without typing a tab;
    // in the note Tab reaches OK and then Cancel, and Ctrl+Enter is OK.
    void tabLeavesTheLogAndTheNoteReachesItsButtons()
    {
        // A plain harness is enough here: no reader files are needed for the log or the note
        // dialog.
        WindowHarness h;
        h.window().show();
        QVERIFY(QTest::qWaitForWindowActive(&h.window()));
        LogView* log = h.window().logView();
        // The text is captured first so a tab typed into the log would show as a change.
        const QString logText = log->toPlainText();
        log->setFocus();
        QTest::keyClick(log, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != log);
        QCOMPARE(log->toPlainText(), logText);

        NoteDialog note;
        note.setNote(QStringLiteral("door"));
        note.show();
        QVERIFY(QTest::qWaitForWindowActive(&note));
        QList<QWidget*> reached;
        // Three Tabs must come back to DBMemo1, so from the note text the chain is OK, Cancel and
        // around again.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        // The note is unchanged, so no Tab was typed into it.
        QCOMPARE(note.note(), QStringLiteral("door"));
        const auto* ok = qobject_cast<QPushButton*>(reached.value(0));
        const auto* cancel = qobject_cast<QPushButton*>(reached.value(1));
        QVERIFY(ok && cancel);
        // The '&' is removed because either caption may carry a mnemonic marker.
        QCOMPARE(ok->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
        QCOMPARE(cancel->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
        QCOMPARE(reached.value(2), note.DBMemo1);

        // A plain Return stays inside the note text and leaves the dialog open.
        QTest::keyClick(note.DBMemo1, Qt::Key_Return);
        QVERIFY(note.isVisible());
        QTest::keyClick(note.DBMemo1, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!note.isVisible());
        // Ctrl+Enter closes the dialog as accepted, the same result OK gives.
        QCOMPARE(note.result(), int(QDialog::Accepted));
    }
};

VEK02_QTEST(MainWindowKeyboardTest)
#include "MainWindowKeyboardTest.moc"
