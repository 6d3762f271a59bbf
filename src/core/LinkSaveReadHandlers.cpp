// "Save read cards", "Save read cards and functions" and "Clear read cards":
// the numbers of the last "Read All Cards" taken over into the saved column,
// or the read column emptied.
#include "core/LinkOperations.h"

#include "core/ReaderWorkspace.h"
#include "core/SaveReadCards.h"
#include "link/OperationSequencer.h"

namespace {
const QString SaveReadItem = QStringLiteral("Savereadcards1");
const QString SaveReadFunctionsItem = QStringLiteral("Savereadcardsandfunctions1");
} // namespace

void LinkOperations::Savereadcards1Click()
{
    saveReadCards(false);
}

void LinkOperations::Savereadcardsandfunctions1Click()
{
    saveReadCards(true);
}

bool LinkOperations::saveReadCards(bool withFunctions)
{
    const auto disableBoth = [this] {
        if (m_hooks.setEnabled) {
            m_hooks.setEnabled(SaveReadItem, false);
            m_hooks.setEnabled(SaveReadFunctionsItem, false);
        }
    };
    // The read column only holds what was read while the same reader's file
    // stays loaded; selecting another reader reloads the column from its
    // file, and taking that over would empty the other reader's saved cards.
    if (m_ws.state().CurrentFileBase != m_results.readCardsFileBase()) {
        m_log.appendLine(QStringLiteral("ERROR: The read cards belong to the file %1.vtd, please read again!")
                             .arg(m_results.readCardsFileBase()));
        disableBoth();
        return false;
    }
    QStringList& functions = m_seq->context().ReceivedFuncList;
    const SaveReadOutcome outcome = SaveReadCards(m_ws, withFunctions ? &functions : nullptr);
    if (outcome == SaveReadOutcome::Cancelled)
        return false;
    disableBoth();
    if (withFunctions)
        functions.clear();
    return outcome == SaveReadOutcome::Saved;
}

void LinkOperations::Clearreadcards1Click()
{
    ClearReadCards(m_ws);
    if (m_hooks.setEnabled)
        m_hooks.setEnabled(SaveReadItem, false);
}
