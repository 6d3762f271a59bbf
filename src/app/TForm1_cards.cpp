// The card commands as the window serves them: the card rows selected in the
// card grid, the dialogs "Change card", "Set functions" and "Auto-fill
// person", and how an exported file is shown. The commands themselves are the
// core's (CardEditSession, CardCommands, CardExchange, the writes).
#include "app/TForm1.h"

#include "app/MainWindowCardSelection.h"
#include "app/MainWindowFileViewer.h"
#include "core/AppCore.h"
#include "core/CardCommands.h"
#include "core/CardEditSession.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "data/CardTable.h"
#include "dialogs/TForm14.h"
#include "dialogs/TForm2.h"
#include "dialogs/TForm6.h"
#include "files/CardExchange.h"
#include "link/WriteOperations.h"

#include <QItemSelectionModel>
#include <QTableView>


QList<int> TForm1::selectedCardIds() const
{
    Table& cards = m_core.tables().tblCards();
    QList<int> ids = MainWindowCardSelection::selectedIds(*m_cardGrid, cards);
    // Without a selection, the current row.
    if (ids.isEmpty() && !cards.isEmpty() && !cards.isNull(CardField::ID))
        ids << cards.asInt(CardField::ID);
    return ids;
}

TForm2* TForm1::changeCardDialog()
{
    if (!m_changeCardDialog)
        m_changeCardDialog = new TForm2(m_core.cardEditSession(), this);
    return m_changeCardDialog;
}

TForm14* TForm1::setFunctionsDialog()
{
    if (!m_setFunctionsDialog)
        m_setFunctionsDialog = new TForm14(m_core.tables().tblVEKReaders(), this);
    return m_setFunctionsDialog;
}

TForm6* TForm1::autoFillPersonDialog()
{
    if (!m_autoFillPersonDialog)
        m_autoFillPersonDialog = new TForm6(
            m_core.tables().tblCards(),
            [this](const AutoFillRequest& request) {
                return m_core.cardCommands().autoFillPerson(request);
            },
            this);
    return m_autoFillPersonDialog;
}

void TForm1::changeCard()
{
    TForm2* dialog = changeCardDialog();
    if (!dialog->session().mayOpen())
        return;
    // The dialog edits the current row only.
    if (m_cardGrid->selectionModel()->selectedRows().size() > 1)
        m_cardGrid->clearSelection();
    dialog->exec();
}

void TForm1::changeCardAt(const QModelIndex& index)
{
    // A double click on a card row (the title row gives no index) changes that card.
    if (index.isValid())
        changeCard();
}

void TForm1::updateCards()
{
    // The abort clears a selection of several card rows.
    if (m_core.link().writes().runningWrite() == Operation::UpdateCards)
        m_cardGrid->clearSelection();
    m_core.link().updateCards();
}

void TForm1::autoFillPerson()
{
    if (m_core.tables().tblCards().isEmpty())
        return;
    autoFillPersonDialog()->exec();
    // The names are in the table whatever the dialog's result: they go to the file.
    m_core.cardCommands().saveCards();
}

void TForm1::setFunctions()
{
    const QList<int> ids = selectedCardIds();
    CardCommands& commands = m_core.cardCommands();
    switch (commands.setFunctionsPath(int(ids.size()))) {
    case CardCommands::SetFunctionsPath::Nothing:
        break;
    case CardCommands::SetFunctionsPath::ChangeCardDialog:
        changeCard();
        break;
    case CardCommands::SetFunctionsPath::SetFunctionsDialog:
        if (setFunctionsDialog()->exec() == QDialog::Accepted)
            commands.setFunctions(ids, m_setFunctionsDialog->aVEKFuncValue);
        break;
    }
}

CardExchange& TForm1::exchange()
{
    CardExchange& exchange = m_core.exchange();
    if (!m_fileViewer)
        m_fileViewer = new MainWindowFileViewer(*m_statusBar, this);
    exchange.setFileViewer(m_fileViewer);
    return exchange;
}
