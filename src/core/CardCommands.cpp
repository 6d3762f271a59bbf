/*
 * Carries out the card-table commands: deleting cards, setting function codes and auto-filling
 * persons. When the selected reader's status is online, it writes to the reader through the link
 * operations. Offline, the changes stay in the table and the data file. Edits over many rows go
 * through editRows, which holds the display and the row-change reaction while each matching row is
 * edited and posted, then returns to the row that was current. After such an edit the file is
 * saved, and when the reader is online an update run sends the marked rows.
 */
#include "core/CardCommands.h"

#include "common/OperatorQuestions.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/TableScopes.h"
#include "files/ReaderFileSave.h"
#include "files/ReaderFilesState.h"

#include <functional>

namespace {

// Edits the rows `ids` that `wanted` accepts, with the display held and the
// current row kept. The row-change reaction runs once at the end: the
// current row may have lost its card.
void editRows(Table& cards, const QList<int>& ids, const std::function<bool(const Table&)>& wanted,
              const std::function<void(Table&)>& change)
{
    // The display stays frozen through the final reaction as well; the pause object ends at the
    // inner brace, before runRowChangeReaction is called.
    DisplaySuspension frozen(cards);
    {
        RowChangeReactionPause paused(cards);
        const Bookmark current = cards.bookmark();
        for (const int id : ids) {
            // IDs that no row holds, and rows the predicate rejects, are skipped without a
            // message.
            if (!cards.locate(CardField::ID, FieldValue(qint32(id))) || !wanted(cards))
                continue;
            cards.edit();
            change(cards);
            cards.post();
        }
        // Locating moved the cursor, so going back to the bookmark keeps the operator on the row
        // they had.
        cards.gotoBookmark(current);
    }
    cards.runRowChangeReaction();
}

} // namespace

CardCommands::CardCommands(ReaderWorkspace& workspace, LinkOperations& link, OperatorQuestions& questions)
    : m_ws(workspace), m_link(link), m_questions(questions)
{
}

void CardCommands::deleteCards(const QList<int>& selectedIds)
{
    if (m_ws.cards().isEmpty())
        return;
    // With zero or one selected ID, the current row is deleted, whatever the selection holds.
    if (selectedIds.size() < 2)
        deleteCurrentCard();
    else
        deleteSelectedCards(selectedIds);
}

void CardCommands::deleteCurrentCard()
{
    Table& cards = m_ws.cards();
    const QString question = QStringLiteral("Do you want to delete card number: %1?");
    if (!m_questions.warningOkCancel(question.arg(cards.asText(CardField::CardNoSaved))))
        return;
    // A row without an ID has no slot: the write engine logs the location error.
    const int id = cards.isNull(CardField::ID) ? 0 : cards.asInt(CardField::ID);
    // Online, the reader is written now; offline, the ID goes to storeDeletedCard instead.
    if (readerOnline())
        m_link.deleteCard(id);
    else
        m_link.storeDeletedCard(id);
}

void CardCommands::deleteSelectedCards(const QList<int>& ids)
{
    if (!m_questions.warningOkCancel(QStringLiteral("Do you want to delete ALL selected cards?")))
        return;
    // Until an update run ends, slots without a card are written erased.
    m_link.setDeleteRun();
    // The predicate accepts every located row; each one is marked changed and has its numbers,
    // holder and function cleared.
    editRows(m_ws.cards(), ids, [](const Table&) { return true; }, [](Table& cards) {
        cards.setValue(CardField::IsCardChanged, true);
        for (const char* field : {CardField::CardNoSaved, CardField::CardNoRead, CardField::CardHolder,
                                  CardField::FuncVEK})
            cards.setValue(field, FieldValue());
    });
    saveCards();
    m_ws.files().updateLastSavedCardId();
    startUpdateRun();
}

CardCommands::SetFunctionsPath CardCommands::setFunctionsPath(int selectedCount)
{
    if (m_ws.cards().isEmpty())
        return SetFunctionsPath::Nothing;
    // With zero or one selected row, the operator is told, and the single-card dialog is chosen
    // instead.
    if (selectedCount < 2) {
        m_questions.information(QStringLiteral("You must select more than one record!\r\n"
                                               "Standard dialog for one card will now open."));
        return SetFunctionsPath::ChangeCardDialog;
    }
    return SetFunctionsPath::SetFunctionsDialog;
}

void CardCommands::setFunctions(const QList<int>& ids, const QString& funcCode)
{
    // A saved card number of 0 means an empty slot, and that row keeps its function unchanged.
    const auto holdsCard = [](const Table& cards) { return cards.asInt(CardField::CardNoSaved) != 0; };
    editRows(m_ws.cards(), ids, holdsCard, [&funcCode](Table& cards) {
        cards.setValue(CardField::FuncVEK, FieldValue(funcCode));
        cards.setValue(CardField::IsCardChanged, true);
    });
    saveCards();
    startUpdateRun();
}

AutoFillResult CardCommands::autoFillPerson(AutoFillRequest request)
{
    // The request's code page is always replaced with the one of the selected reader's file,
    // whatever the caller set.
    request.codePage = m_ws.state().codePage;
    return ::autoFillPerson(m_ws.cards(), m_questions, request);
}

bool CardCommands::saveCards()
{
    return saveReaderFile(m_ws.files()).ok;
}

bool CardCommands::readerOnline() const
{
    Table& readers = m_ws.readers();
    // An empty reader table counts as offline.
    return !readers.isEmpty() && readers.asText(ReaderField::Status) == kStatusOnline;
}

void CardCommands::startUpdateRun()
{
    // Offline, nothing starts; the edited rows keep IsCardChanged set in the saved file.
    if (readerOnline())
        m_link.startUpdateCards();
}
