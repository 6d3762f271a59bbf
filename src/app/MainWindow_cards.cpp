// The card commands as the window serves them: the card rows selected in the
// card grid, the dialogs "Change card", "Set functions" and "Auto-fill
// person", and how an exported file is shown. The commands themselves are the
// core's (CardEditSession, CardCommands, CardExchange, the writes).
#include "app/MainWindow.h"

#include "app/MainWindowCardSelection.h"
#include "app/MainWindowFileViewer.h"
#include "core/AppCore.h"
#include "core/CardCommands.h"
#include "core/CardEditSession.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "data/CardTable.h"
#include "dialogs/SetFunctionsDialog.h"
#include "dialogs/ChangeCardDialog.h"
#include "dialogs/AutoFillPersonDialog.h"
#include "files/CardExchange.h"

#include <QItemSelectionModel>
#include <QTableView>


QList<int> MainWindow::selectedCardIds() const
{
    Table& cards = m_core.tables().tblCards();
    QList<int> ids = MainWindowCardSelection::selectedIds(*m_cardGrid, cards);
    // Without a selection, the current row.
    if (ids.isEmpty() && !cards.isEmpty() && !cards.isNull(CardField::ID))
        ids << cards.asInt(CardField::ID);
    return ids;
}

ChangeCardDialog* MainWindow::changeCardDialog()
{
    if (!m_changeCardDialog)
        m_changeCardDialog = new ChangeCardDialog(m_core.cardEditSession(), this);
    return m_changeCardDialog;
}

SetFunctionsDialog* MainWindow::setFunctionsDialog()
{
    if (!m_setFunctionsDialog)
        m_setFunctionsDialog = new SetFunctionsDialog(m_core.tables().tblVEKReaders(), this);
    return m_setFunctionsDialog;
}

AutoFillPersonDialog* MainWindow::autoFillPersonDialog()
{
    if (!m_autoFillPersonDialog)
        m_autoFillPersonDialog = new AutoFillPersonDialog(
            m_core.tables().tblCards(),
            [this](const AutoFillRequest& request) {
                return m_core.cardCommands().autoFillPerson(request);
            },
            this);
    return m_autoFillPersonDialog;
}

void MainWindow::changeCard()
{
    ChangeCardDialog* dialog = changeCardDialog();
    if (!dialog->session().mayOpen())
        return;
    // The dialog edits the current row only.
    if (m_cardGrid->selectionModel()->selectedRows().size() > 1)
        m_cardGrid->clearSelection();
    dialog->exec();
}

void MainWindow::changeCardAt(const QModelIndex& index)
{
    // A double click on a card row (the title row gives no index) changes that card.
    if (index.isValid())
        changeCard();
}

void MainWindow::updateCards()
{
    // The abort clears a selection of several card rows.
    if (m_core.link().updateCardsAborts())
        m_cardGrid->clearSelection();
    m_core.link().updateCards();
}

void MainWindow::autoFillPerson()
{
    if (m_core.tables().tblCards().isEmpty())
        return;
    autoFillPersonDialog()->exec();
    // The names are in the table whatever the dialog's result: they go to the file.
    m_core.cardCommands().saveCards();
}

void MainWindow::setFunctions()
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

CardExchange& MainWindow::exchange()
{
    CardExchange& exchange = m_core.exchange();
    if (!m_fileViewer)
        m_fileViewer = new MainWindowFileViewer(*m_statusBar, this);
    exchange.setFileViewer(m_fileViewer);
    return exchange;
}
