// "Change card" and the single delete while the reader is online, "Update
// cards" and the marking of slots for it.
#include "core/LinkOperations.h"

#include "common/OperatorQuestions.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/TableFile.h"
#include "data/TableScopes.h"
#include "link/WriteOperations.h"

namespace {

enum ChangeCardsChoice { AllCards = 0, WithCardNo = 1 };

void saveCards(ReaderWorkspace& ws)
{
    const vtd::WriteResult saved = SaveTableKeepRow(ws.cards(), ws.state().currentFilePath(), ws.state().codePage);
    if (!saved.ok)
        ws.files().reportError(saved.error);
}

// Sets `IsCardChanged` of the rows `wanted` says, keeping the current row.
void markRows(ReaderWorkspace& ws, bool value, const std::function<bool(const Table&)>& wanted)
{
    Table& cards = ws.cards();
    {
        DisplaySuspension frozen(cards);
        RowChangeReactionPause paused(cards);
        const Bookmark current = cards.bookmark();
        for (bool more = cards.first(); more; more = cards.next()) {
            if (!wanted(cards))
                continue;
            cards.edit();
            cards.setValue(CardField::IsCardChanged, value);
            cards.post();
        }
        cards.gotoBookmark(current);
    }
    saveCards(ws);
}

bool hasCard(const Table& cards)
{
    return !cards.asText(CardField::CardNoSaved).isEmpty();
}

} // namespace

bool LinkOperations::writeCard(int id, const QString& cardNo, const QString& funcCode, const QString& holder)
{
    applyTimeOuts();
    m_writeResults.setCardValues(cardNo, holder, funcCode);
    return m_writes->writeCard(CardSlot{id, cardNo, funcCode});
}

bool LinkOperations::deleteCard(int id)
{
    applyTimeOuts();
    return m_writes->deleteCard(id);
}

void LinkOperations::storeDeletedCard(int id)
{
    m_writeResults.cardsWritten(OperationButton::btnDelCard, {id});
}

bool LinkOperations::updateCards()
{
    // While the run goes on the button reads "Abort".
    if (m_writes->runningWrite() == OperationButton::btnUpdateCards)
        return m_writes->updateCards();
    if (m_writeResults.markedSlotCount() == 0) {
        m_questions.error(QStringLiteral("No cards to update!"));
        return false;
    }
    applyTimeOuts();
    return m_writes->updateCards();
}

void LinkOperations::setChangeCards(const QList<int>& ids, bool value)
{
    markRows(m_ws, value, [&ids](const Table& cards) {
        return hasCard(cards) && !cards.isNull(CardField::ID) && ids.contains(cards.asInt(CardField::ID));
    });
}

void LinkOperations::setAllChangeCards(bool value)
{
    const QString text = value ? QStringLiteral("Select ALL cards to update?")
                               : QStringLiteral("Deselect ALL cards to update?");
    const int choice = m_questions.choose(QStringLiteral("Confirm"), text,
                                          {QStringLiteral("ALL cards"), QStringLiteral("with CardNo"),
                                           QStringLiteral("Exit")});
    if (choice == AllCards)
        markRows(m_ws, value, [](const Table&) { return true; });
    else if (choice == WithCardNo)
        markRows(m_ws, value, hasCard);
}
