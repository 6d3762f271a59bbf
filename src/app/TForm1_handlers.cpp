// The handlers of the main window's controls, under the program's names. Each
// forwards in one line to the part of the program that serves it.
#include "app/TForm1.h"

#include "about/TForm4.h"
#include "app/MainWindowCardSelection.h"
#include "app/MainWindowFileOperations.h"
#include "app/MainWindowPortBox.h"
#include "app/MainWindowReport.h"
#include "app/MainWindowSearchBox.h"
#include "core/AppCore.h"
#include "core/CardCommands.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "core/TableSearchOperations.h"
#include "files/CardExchange.h"
#include "files/ReaderFileOperations.h"
#include "settings/dialog/TForm3.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

// --- "VEK data table"
void TForm1::btnNewVTDClick() { fileOperations().createFile(); }
void TForm1::btnRenameVTDClick() { fileOperations().renameFile(); }
void TForm1::btnRemoveVTDClick() { fileOperations().removeFile(); }
void TForm1::SearchBox1Change(const QString& text) { MainWindowSearchBox::emptyLoneZero(*m_searchBox1, text); }
// No message when nothing matches; a found reader row loads its file.
void TForm1::SearchBox1InvokeSearch()
{
    searchReaderTable(m_core, readerSearchFields().at(m_searchField1->currentIndex()), m_searchBox1->text());
}
void TForm1::cbSearchField1Select(int index)
{
    MainWindowSearchBox::applyField(*m_searchBox1, *m_searchDigits1, readerSearchFields().at(index));
}

// --- "VEK card table"
void TForm1::btnSaveAsClick() { exchange().exportCardsAs(); }
void TForm1::btnImportAsClick() { exchange().importCardsAs(); }
void TForm1::btnSmplAppendClick() { exchange().appendCardsFromChosenFile(); }
void TForm1::btnRestoreCardsClick() { fileOperations().restoreFromArchive(); }
void TForm1::btnAutoFillPersonClick() { autoFillPerson(); }
void TForm1::btnPrintClick() { m_report->print(); }
void TForm1::SearchBox2Change(const QString& text) { MainWindowSearchBox::emptyLoneZero(*m_searchBox2, text); }
void TForm1::SearchBox2InvokeSearch()
{
    searchCardTable(m_core, cardSearchFields().at(m_searchField2->currentIndex()), m_searchBox2->text());
}
void TForm1::cbSearchField2Select(int index)
{
    MainWindowSearchBox::applyField(*m_searchBox2, *m_searchDigits2, cardSearchFields().at(index));
}
// The card grid is drawn again, with or without the compare marks.
void TForm1::cbCompareClick() { m_cardGrid->viewport()->update(); }
void TForm1::CRDBGrid1DblClick(const QModelIndex& index) { changeCardAt(index); }

// --- "Select COM Port"
void TForm1::cbPortDropDown() { m_core.link().portBoxOpening(); }
void TForm1::cbPortSelect(int index) { m_core.link().portItemChosen(m_cbPort->portItem(index)); }
void TForm1::btnScanPortClick() { scanPort(); }
void TForm1::btnFindVEKClick() { m_core.link().checkReaderStatus(); }

// --- "Operations with parameters"
void TForm1::btnGetParamsClick() { m_core.link().getParameters(); }
void TForm1::btnChangeParamsClick() { openSetParameters(); }

// --- "Operations with cards" and the menus of its "+" buttons
void TForm1::btnReadVEKClick() { m_core.link().readAllCards(); }
void TForm1::btnSaveReadCardsClick() { openPopupBelow(m_ppSaveRead, m_btnSaveReadCards); }
void TForm1::Savereadcards1Click() { m_core.link().saveReadCards(false); }
void TForm1::Savereadcardsandfunctions1Click() { m_core.link().saveReadCards(true); }
void TForm1::Clearreadcards1Click() { m_core.link().clearReadCards(); }
void TForm1::btnUpdateCardsClick() { updateCards(); }
void TForm1::btnWriteAllCardsClick() { openPopupBelow(m_ppWriteAll, m_btnWriteAllCards); }
void TForm1::Selectcardsforupdate1Click() { m_core.link().setChangeCards(selectedCardIds(), true); }
void TForm1::Deselectcardsforupdate1Click() { m_core.link().setChangeCards(selectedCardIds(), false); }
void TForm1::WriteALLcards1Click() { m_core.link().setAllChangeCards(true); }
void TForm1::UnSetwriteALLcards1Click() { m_core.link().setAllChangeCards(false); }
void TForm1::btnReadVEKFuncClick() { m_core.link().readAllFunctions(); }
void TForm1::btnChangeCardClick() { changeCard(); }
void TForm1::btnDelCardClick() { m_core.cardCommands().deleteCards(selectedCardIds()); }
void TForm1::btnChangeFunctionClick() { setFunctions(); }
void TForm1::btnToSelForDelClick() { openPopupBelow(m_ppDelAll, m_btnToSelForDel); }
void TForm1::SelectcardsfordeleteClick()
{
    MainWindowCardSelection::selectRowsWithCardNumber(*m_cardGrid, m_core.tables().tblCards());
}
void TForm1::DeselectALLcardstodeleteset1Click() { MainWindowCardSelection::deselectAll(*m_cardGrid); }

// --- "VEK info"
// The card grid follows the card table to the row.
void TForm1::lblLastCardIDClick() { m_core.tables().goToLastCardRow(); }
void TForm1::txtVEKSerialClick() { fileOperations().editSerial(); }
void TForm1::txtNoteClick() { fileOperations().editNote(); }

// --- main menu
void TForm1::Settings1Click() { m_settingsDialog->exec(); }
// "Design report" of the Settings dialog.
void TForm1::repDesignClick(const QString& reportFile) { m_report->design(reportFile); }
void TForm1::Checkfornewversion1Click() { checkForNewVersion(); }
void TForm1::Refresh1Click() { m_core.refreshFolder(); }
// The close rules (refused while loading or the update runs) are in closeEvent.
void TForm1::Exit1Click() { close(); }
void TForm1::Abaout1Click() { m_about->exec(); }
