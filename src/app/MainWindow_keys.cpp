// The main window's keyboard use: the shortcuts of the main buttons (Esc for
// the one that reads "Abort" while its operation runs), Ctrl+F to the search
// box of the grid in use, and Tab that leaves a grid.
#include "app/MainWindow.h"

#include "app/MainWindowButtonMenu.h"
#include "app/MainWindowShortcuts.h"
#include "core/AppCore.h"
#include "core/LinkOperations.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

void MainWindow::createKeys()
{
    using MainWindowShortcuts::bind;
    bind(*m_btnNewVTD, QKeySequence(Qt::CTRL | Qt::Key_N));
    bind(*m_btnSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    bind(*m_btnImportAs, QKeySequence(Qt::CTRL | Qt::Key_O));
    bind(*m_btnPrint, QKeySequence(Qt::CTRL | Qt::Key_P));
    bind(*m_btnGetParams, QKeySequence(Qt::CTRL | Qt::Key_G));
    bind(*m_btnReadVEK, QKeySequence(Qt::Key_F5));
    bind(*m_btnReadVEKFunc, QKeySequence(Qt::SHIFT | Qt::Key_F5));
    bind(*m_btnUpdateCards, QKeySequence(Qt::CTRL | Qt::Key_U));
    bind(*m_btnChangeCard, QKeySequence(Qt::Key_F2));

    // The keys of a running operation's button follow its caption (applyOperationReport).

    // Every button with its key in a menu of the menu bar, before "About".
    auto* operations = new QMenu(QStringLiteral("&Operations"), this);
    operations->setObjectName(QStringLiteral("Operations1"));
    menuBar()->insertMenu(menuBar()->actions().constLast(), operations);
    MainWindowButtonMenu::attach(
        *operations, {m_btnNewVTD, m_btnRenameVTD, m_btnRemoveVTD, m_btnSaveAs, m_btnImportAs, m_btnSmplAppend,
                      m_btnRestoreCards, m_btnAutoFillPerson, m_btnPrint, m_btnScanPort, m_btnFindVEK,
                      m_btnGetParams, m_btnChangeParams, m_btnReadVEK, m_btnReadVEKFunc, m_btnUpdateCards,
                      m_btnChangeCard, m_btnDelCard, m_btnChangeFunction});

    // Tab leaves a grid and the arrow keys move inside it. Walking the cells
    // with Tab would move the current row, and in the reader grid that
    // selects another reader without the operator meaning to.
    for (QTableView* grid : {m_readerGrid, m_cardGrid})
        grid->setTabKeyNavigation(false);

    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    find->setObjectName(QStringLiteral("FindShortcut"));
    connect(find, &QShortcut::activated, this, &MainWindow::focusSearchBox);
    for (QLineEdit* box : {m_searchBox1, m_searchBox2}) {
        QAction* go = box->actions().constFirst();
        go->setText(QStringLiteral("Search"));
        go->setToolTip(MainWindowShortcuts::tipWithKey(QStringLiteral("Search"), QKeySequence(Qt::Key_Return)));
        box->setAccessibleDescription(
            QStringLiteral("%1 goes to this box").arg(find->key().toString(QKeySequence::NativeText)));
    }
    // Ctrl+F searches the grid whose group last had the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now)
            return;
        if (m_groupVekData->isAncestorOf(now))
            m_findInReaders = true;
        else if (m_groupCardTable->isAncestorOf(now))
            m_findInReaders = false;
    });
}

void MainWindow::focusSearchBox()
{
    QLineEdit* box = m_findInReaders ? m_searchBox1 : m_searchBox2;
    box->setFocus(Qt::ShortcutFocusReason);
    box->selectAll();
}
