// The handlers of the main window's controls, under the program's names. Each
// forwards in one line to the part of the program that serves it.
#include "app/MainWindow.h"

#include "about/AboutDialog.h"
#include "app/MainWindowCardSelection.h"
#include "app/MainWindowFileOperations.h"
#include "app/MainWindowPortBox.h"
#include "app/MainWindowReport.h"
#include "app/MainWindowSearchBox.h"
#include "app/MainWindowStatusBar.h"
#include "core/AppCore.h"
#include "core/CardCommands.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "core/TableSearchOperations.h"
#include "files/CardExchange.h"
#include "files/ReaderFileOperations.h"
#include "settings/dialog/SettingsDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

// --- "VEK data table"
void MainWindow::btnNewVTDClick() { fileOperations().createFile(); }
void MainWindow::btnRenameVTDClick() { fileOperations().renameFile(); }
void MainWindow::btnRemoveVTDClick() { fileOperations().removeFile(); }
void MainWindow::SearchBox1Change(const QString& text) { MainWindowSearchBox::emptyLoneZero(*m_searchBox1, text); }
// No message box when nothing matches: "not found" shows at the box and on
// the status bar, and nothing moves. A found reader row loads its file.
void MainWindow::SearchBox1InvokeSearch()
{
    const SearchOutcome outcome =
        searchReaderTable(m_core, readerSearchFields().at(m_searchField1->currentIndex()), m_searchBox1->text());
    if (const QString notice = MainWindowSearchBox::showOutcome(*m_searchBox1, outcome); !notice.isEmpty())
        m_statusBar->showPassingNotice(notice);
}
void MainWindow::cbSearchField1Select(int index)
{
    MainWindowSearchBox::applyField(*m_searchBox1, *m_searchDigits1, readerSearchFields().at(index));
}

// --- "VEK card table"
void MainWindow::btnSaveAsClick() { exchange().exportCardsAs(); }
void MainWindow::btnImportAsClick()
{
    exchange().importCardsAs();
    // An import keeps an archive copy first: "Restore..." may have one to offer now.
    UpdateBtnState();
}
void MainWindow::btnSmplAppendClick()
{
    exchange().appendCardsFromChosenFile();
    UpdateBtnState();
}
void MainWindow::btnRestoreCardsClick()
{
    fileOperations().restoreFromArchive();
    UpdateBtnState();
}
void MainWindow::btnAutoFillPersonClick() { autoFillPerson(); }
void MainWindow::btnPrintClick() { m_report->print(); }
void MainWindow::SearchBox2Change(const QString& text) { MainWindowSearchBox::emptyLoneZero(*m_searchBox2, text); }
void MainWindow::SearchBox2InvokeSearch()
{
    const SearchOutcome outcome =
        searchCardTable(m_core, cardSearchFields().at(m_searchField2->currentIndex()), m_searchBox2->text());
    if (const QString notice = MainWindowSearchBox::showOutcome(*m_searchBox2, outcome); !notice.isEmpty())
        m_statusBar->showPassingNotice(notice);
}
void MainWindow::cbSearchField2Select(int index)
{
    MainWindowSearchBox::applyField(*m_searchBox2, *m_searchDigits2, cardSearchFields().at(index));
}
// The card grid is drawn again, with or without the compare marks.
void MainWindow::cbCompareClick() { m_cardGrid->viewport()->update(); }
void MainWindow::CRDBGrid1DblClick(const QModelIndex& index) { changeCardAt(index); }

// --- "Select COM Port"
void MainWindow::cbPortDropDown() { m_core.link().portBoxOpening(); }
void MainWindow::cbPortSelect(int index) { m_core.link().portItemChosen(m_cbPort->portItem(index)); }
void MainWindow::btnScanPortClick() { scanPort(); }
void MainWindow::btnFindVEKClick() { m_core.link().checkReaderStatus(); }

// --- "Operations with parameters"
void MainWindow::btnGetParamsClick() { m_core.link().getParameters(); }
void MainWindow::btnChangeParamsClick() { openSetParameters(); }

// --- "Operations with cards" and the menus of its "+" buttons
void MainWindow::btnReadVEKClick() { m_core.link().readAllCards(); }
void MainWindow::btnSaveReadCardsClick() { openPopupBelow(m_ppSaveRead, m_btnSaveReadCards); }
void MainWindow::Savereadcards1Click()
{
    m_core.link().saveReadCards(false);
    UpdateBtnState(); // the save kept an archive copy
}
void MainWindow::Savereadcardsandfunctions1Click()
{
    m_core.link().saveReadCards(true);
    UpdateBtnState();
}
void MainWindow::Clearreadcards1Click() { m_core.link().clearReadCards(); }
void MainWindow::btnUpdateCardsClick() { updateCards(); }
void MainWindow::btnWriteAllCardsClick() { openPopupBelow(m_ppWriteAll, m_btnWriteAllCards); }
void MainWindow::Selectcardsforupdate1Click() { m_core.link().setChangeCards(selectedCardIds(), true); }
void MainWindow::Deselectcardsforupdate1Click() { m_core.link().setChangeCards(selectedCardIds(), false); }
void MainWindow::WriteALLcards1Click() { m_core.link().setAllChangeCards(true); }
void MainWindow::UnSetwriteALLcards1Click() { m_core.link().setAllChangeCards(false); }
void MainWindow::btnReadVEKFuncClick() { m_core.link().readAllFunctions(); }
void MainWindow::btnChangeCardClick() { changeCard(); }
void MainWindow::btnDelCardClick() { m_core.cardCommands().deleteCards(selectedCardIds()); }
void MainWindow::btnChangeFunctionClick() { setFunctions(); }
void MainWindow::btnToSelForDelClick() { openPopupBelow(m_ppDelAll, m_btnToSelForDel); }
void MainWindow::SelectcardsfordeleteClick()
{
    MainWindowCardSelection::selectRowsWithCardNumber(*m_cardGrid, m_core.tables().tblCards());
}
void MainWindow::DeselectALLcardstodeleteset1Click() { MainWindowCardSelection::deselectAll(*m_cardGrid); }

// --- "VEK info"
// The card grid follows the card table to the row.
void MainWindow::lblLastCardIDClick() { m_core.tables().goToLastCardRow(); }
void MainWindow::txtVEKSerialClick() { fileOperations().editSerial(); }
void MainWindow::txtNoteClick() { fileOperations().editNote(); }

// --- main menu
void MainWindow::Settings1Click() { m_settingsDialog->exec(); }
// "Design report" of the Settings dialog.
void MainWindow::repDesignClick(const QString& reportFile) { m_report->design(reportFile); }
void MainWindow::Checkfornewversion1Click() { checkForNewVersion(); }
void MainWindow::Refresh1Click() { m_core.refreshFolder(); }
// The close rules (refused while loading or the update runs) are in closeEvent.
void MainWindow::Exit1Click() { close(); }
void MainWindow::Abaout1Click() { m_about->exec(); }
