// "Change(Add) card" and the double click on a card row: the Change card
// dialog over the card table's current row.
#include "app/TForm1.h"

#include "core/AppCore.h"
#include "core/CardEditSession.h"
#include "dialogs/TForm2.h"

#include <QItemSelectionModel>
#include <QTableView>

TForm2* TForm1::changeCardDialog()
{
    if (!m_changeCardDialog)
        m_changeCardDialog = new TForm2(m_core.cardEditSession(), this);
    return m_changeCardDialog;
}

void TForm1::btnChangeCardClick()
{
    TForm2* dialog = changeCardDialog();
    if (!dialog->session().mayOpen())
        return;
    // The dialog edits the current row only.
    if (m_cardGrid->selectionModel()->selectedRows().size() > 1)
        m_cardGrid->clearSelection();
    dialog->exec();
}

