// "Delete card(s)", "Set function(s)" and "Auto-fill person": the window adds
// the rows selected in the card grid and the two dialogs; the commands
// themselves are the core's (CardCommands).
#include "app/TForm1.h"

#include "core/AppCore.h"
#include "core/CardCommands.h"
#include "core/CoreTables.h"
#include "data/Table.h"
#include "dialogs/TForm14.h"
#include "dialogs/TForm6.h"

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

void TForm1::btnAutoFillPersonClick()
{
    if (m_core.tables().tblCards().isEmpty())
        return;
    autoFillPersonDialog()->exec();
    // The names are in the table whatever the dialog's result: they go to the file.
    m_core.cardCommands().saveCards();
}

void TForm1::btnDelCardClick()
{
    m_core.cardCommands().deleteCards(selectedCardIds());
}

void TForm1::btnChangeFunctionClick()
{
    const QList<int> ids = selectedCardIds();
    CardCommands& commands = m_core.cardCommands();
    switch (commands.setFunctionsPath(int(ids.size()))) {
    case CardCommands::SetFunctionsPath::Nothing:
        break;
    case CardCommands::SetFunctionsPath::ChangeCardDialog:
        btnChangeCardClick();
        break;
    case CardCommands::SetFunctionsPath::SetFunctionsDialog:
        if (setFunctionsDialog()->exec() == QDialog::Accepted)
            commands.setFunctions(ids, m_setFunctionsDialog->aVEKFuncValue);
        break;
    }
}

