// The main menu and the pop-up menus of the "+" buttons. Every caption has
// its own mnemonic letter within its menu; the menu bar's letters are Alt+F
// and Alt+A.
#include "app/MainWindow.h"

#include "app/MainWindowSiteSync.h"
#include "core/CoreTables.h"
#include "dialogs/SiteAccessDialog.h"
#include "files/ReaderFilesState.h"
#include "settings/AppSettings.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {
QAction* item(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}
} // namespace

// Builds the "Functions" and "About" menus of the menu bar. createKeys inserts its "Operations"
// menu before the bar's last entry, which must already be "About", so this has to run before
// createKeys.
void MainWindow::createMainMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* functions = bar->addMenu(QStringLiteral("&Functions"));
    functions->setObjectName(QStringLiteral("Functions1"));
    connect(item(functions, "Settings1", QStringLiteral("&Settings")), &QAction::triggered, this,
            &MainWindow::Settings1Click);
    m_checkForNewVersion = item(functions, "Checkfornewversion1", QStringLiteral("&New version"));
    connect(m_checkForNewVersion, &QAction::triggered, this, &MainWindow::Checkfornewversion1Click);
    // Read when a reader row is selected; its tick is a setting.
    m_autoScrollRefresh = item(functions, "Autoscrollrefresh1", QStringLiteral("&Auto-scroll refresh"));
    m_autoScrollRefresh->setCheckable(true);
    m_autoScrollRefresh->setChecked(true);
    m_refresh = item(functions, "Refresh1", QStringLiteral("&Refresh .vtd list"));
    m_refresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(m_refresh, &QAction::triggered, this, &MainWindow::Refresh1Click);
    // The site access plan of the active folder (site.db beside the readers' files, or the setting's).
    connect(item(functions, "Siteaccess1", QStringLiteral("Site a&ccess...")), &QAction::triggered, this, [this] {
        // A new dialog each time, given the active folder, the plan database setting and the
        // tables' code page; WA_DeleteOnClose frees it when closed. Being window-modal and opened
        // with show(), it blocks only this window and returns at once, unlike the Settings and
        // About dialogs, which run through exec().
        auto* dialog = new SiteAccessDialog(m_core.activeFolderPath(), m_core.settings().aPlanDatabase,
                                            m_core.tables().state().codePage, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        // The reader shown may be one of the doors just compiled.
        connect(dialog, &SiteAccessDialog::filesCompiled, this, &MainWindow::Refresh1Click);
        dialog->show();
    });
    // The separator keeps "Exit" apart from the working items; the mnemonic letters S, N, A, R, C
    // and X stay unique within this menu.
    functions->addSeparator();
    QAction* exit = item(functions, "Exit1", QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &MainWindow::Exit1Click);

    QMenu* about = bar->addMenu(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("About1"));
    connect(item(about, "Abaout1", QStringLiteral("&About")), &QAction::triggered, this, &MainWindow::Abaout1Click);
}

// Builds the three pop-up menus of the "+" buttons. Each is parented to the window and has no
// menu-bar entry, so it appears only through openPopupBelow from its button's handler.
void MainWindow::createPopupMenus()
{
    m_ppSaveRead = new QMenu(this);
    m_ppSaveRead->setObjectName(QStringLiteral("PP_SaveRead"));
    m_saveReadCards = item(m_ppSaveRead, "Savereadcards1", QStringLiteral("&Save read cards"));
    // Both save items start disabled. connectLink enables each one only when readResultSavable
    // reports that its kind of read result can be saved, and disables it again when that result is
    // gone.
    m_saveReadCards->setEnabled(false);
    m_saveReadCardsAndFunctions =
        item(m_ppSaveRead, "Savereadcardsandfunctions1", QStringLiteral("Save read cards and &functions"));
    m_saveReadCardsAndFunctions->setEnabled(false);
    // "Clear read cards" is never disabled here, so it can be chosen even when nothing has been
    // read.
    QAction* clearRead = item(m_ppSaveRead, "Clearreadcards1", QStringLiteral("&Clear read cards"));
    connect(m_saveReadCards, &QAction::triggered, this, &MainWindow::Savereadcards1Click);
    connect(m_saveReadCardsAndFunctions, &QAction::triggered, this, &MainWindow::Savereadcardsandfunctions1Click);
    connect(clearRead, &QAction::triggered, this, &MainWindow::Clearreadcards1Click);

    m_ppWriteAll = new QMenu(this);
    m_ppWriteAll->setObjectName(QStringLiteral("PP_WriteALL"));
    connect(item(m_ppWriteAll, "Selectcardsforupdate1", QStringLiteral("&Select card(s) for update")),
            &QAction::triggered, this, &MainWindow::Selectcardsforupdate1Click);
    connect(item(m_ppWriteAll, "Deselectcardsforupdate1", QStringLiteral("&Deselect card(s) for update")),
            &QAction::triggered, this, &MainWindow::Deselectcardsforupdate1Click);
    // Separators split acting on the selected rows, acting on every card, and the read-based or
    // folder-wide updates.
    m_ppWriteAll->addSeparator();
    connect(item(m_ppWriteAll, "WriteALLcards1", QStringLiteral("Select &ALL cards for update")),
            &QAction::triggered, this, &MainWindow::WriteALLcards1Click);
    connect(item(m_ppWriteAll, "UnSetwriteALLcards1", QStringLiteral("Deselect A&LL cards for update")),
            &QAction::triggered, this, &MainWindow::UnSetwriteALLcards1Click);
    m_ppWriteAll->addSeparator();
    // Marks the slots the last "Read All Cards" found different from the file.
    m_markDifferences =
        item(m_ppWriteAll, "Markdifferencesforupdate1", QStringLiteral("&Mark differences for update"));
    // Enabled by connectLink only while the cards of the last read can be saved; its handler also
    // returns early when there are no read differences.
    m_markDifferences->setEnabled(false);
    connect(m_markDifferences, &QAction::triggered, this, &MainWindow::Markdifferencesforupdate1Click);
    // Every reader of the folder with work waiting, over every bus of the settings.
    connect(item(m_ppWriteAll, "Updateallreaders1", QStringLiteral("&Update all readers")), &QAction::triggered,
            this, [this] { openSiteSync(this, m_core); });

    // Both items act on the card grid's row selection, which "Delete card" then uses through
    // selectedCardIds.
    m_ppDelAll = new QMenu(this);
    m_ppDelAll->setObjectName(QStringLiteral("PP_DelALL"));
    connect(item(m_ppDelAll, "Selectcardsfordelete", QStringLiteral("&Select ALL cards to delete/set")),
            &QAction::triggered, this, &MainWindow::SelectcardsfordeleteClick);
    connect(item(m_ppDelAll, "DeselectALLcardstodeleteset1", QStringLiteral("&Deselect ALL cards to delete/set")),
            &QAction::triggered, this, &MainWindow::DeselectALLcardstodeleteset1Click);
}

// popup() does not block, so the handler returns while the menu is open and the chosen item's slot
// runs later. For example, a button whose top-left corner is at global (200, 100) and which is 24
// pixels high opens its menu at (200, 124).
void MainWindow::openPopupBelow(QMenu* menu, QPushButton* button)
{
    // The menu's top-left corner at the button's bottom-left corner.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}
