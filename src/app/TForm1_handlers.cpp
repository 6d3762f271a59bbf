// The handlers of the main window's controls that have no topic file of their
// own (TForm1.h lists the handlers file by file, in this order). Each forwards
// to the part of the program that serves it.
#include "app/TForm1.h"

#include "about/TForm4.h"
#include "app/MainWindowCardSelection.h"
#include "app/MainWindowSearchBox.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/TableSearchOperations.h"
#include "core/LinkOperations.h"
#include "data/Table.h"
#include "dialogs/TForm5.h"
#include "link/WriteOperations.h"
#include "settings/dialog/TForm3.h"

#include <QComboBox>
#include <QLineEdit>
#include <QModelIndex>
#include <QTableView>

void TForm1::SearchBox1Change(const QString& text)
{
    MainWindowSearchBox::emptyLoneZero(*m_searchBox1, text);
}

void TForm1::SearchBox1InvokeSearch()
{
    // No message when nothing matches; a found reader row loads its file.
    searchReaderTable(m_core, readerSearchFields().at(m_searchField1->currentIndex()), m_searchBox1->text());
}

void TForm1::cbSearchField1Select(int index)
{
    MainWindowSearchBox::applyField(*m_searchBox1, readerSearchFields().at(index));
}

void TForm1::SearchBox2Change(const QString& text)
{
    MainWindowSearchBox::emptyLoneZero(*m_searchBox2, text);
}

void TForm1::SearchBox2InvokeSearch()
{
    searchCardTable(m_core, cardSearchFields().at(m_searchField2->currentIndex()), m_searchBox2->text());
}

void TForm1::cbSearchField2Select(int index)
{
    MainWindowSearchBox::applyField(*m_searchBox2, cardSearchFields().at(index));
}

void TForm1::cbCompareClick()
{
    // The card grid is drawn again, with or without the compare marks.
    m_cardGrid->viewport()->update();
}

void TForm1::CRDBGrid1DblClick(const QModelIndex& index)
{
    // A double click on a card row (the title row gives no index) changes that card.
    if (index.isValid())
        btnChangeCardClick();
}

void TForm1::btnChangeParamsClick()
{
    if (!m_core.tables().tblVEKReaders().isEmpty())
        m_setParamsDialog->exec();
}

void TForm1::btnUpdateCardsClick()
{
    // The abort clears a selection of several card rows.
    if (m_core.link().writes().runningWrite() == Operation::UpdateCards)
        m_cardGrid->clearSelection();
    m_core.link().updateCards();
}

void TForm1::lblLastCardIDClick()
{
    // The card grid follows the card table to the row.
    m_core.tables().goToLastCardRow();
}

void TForm1::Settings1Click()
{
    m_settingsDialog->exec();
}

void TForm1::Refresh1Click()
{
    m_core.refreshFolder();
}

void TForm1::Exit1Click()
{
    // The close rules (refused while loading or the update runs) are in closeEvent.
    close();
}

void TForm1::Abaout1Click()
{
    m_about->exec();
}

void TForm1::Selectcardsforupdate1Click()
{
    m_core.link().setChangeCards(selectedCardIds(), true);
}

void TForm1::Deselectcardsforupdate1Click()
{
    m_core.link().setChangeCards(selectedCardIds(), false);
}

void TForm1::WriteALLcards1Click()
{
    m_core.link().setAllChangeCards(true);
}

void TForm1::UnSetwriteALLcards1Click()
{
    m_core.link().setAllChangeCards(false);
}

void TForm1::SelectcardsfordeleteClick()
{
    MainWindowCardSelection::selectRowsWithCardNumber(*m_cardGrid, m_core.tables().tblCards());
}

void TForm1::DeselectALLcardstodeleteset1Click()
{
    MainWindowCardSelection::deselectAll(*m_cardGrid);
}

