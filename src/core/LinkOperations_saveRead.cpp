// "Save read cards", "Save read cards and functions" and "Clear read cards":
// the numbers of the last "Read All Cards" taken over into the saved column,
// or the read column emptied.
#include "core/LinkOperations.h"

#include "core/ReaderWorkspace.h"
#include "core/SaveReadCards.h"
#include "link/OperationSequencer.h"

bool LinkOperations::saveReadCards(bool withFunctions)
{
    const auto disableBoth = [this] {
        reportReadResultSavable(ReadResult::Cards, false);
        reportReadResultSavable(ReadResult::CardsAndFunctions, false);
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
    const SaveReadOutcome outcome = ::saveReadCards(m_ws, withFunctions ? &functions : nullptr);
    if (outcome == SaveReadOutcome::Cancelled)
        return false;
    disableBoth();
    if (withFunctions)
        functions.clear();
    return outcome == SaveReadOutcome::Saved;
}

void LinkOperations::clearReadCards()
{
    ::clearReadCards(m_ws);
    reportReadResultSavable(ReadResult::Cards, false);
}
