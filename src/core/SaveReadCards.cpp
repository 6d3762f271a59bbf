#include "core/SaveReadCards.h"

#include "common/OperatorQuestions.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/TableFile.h"
#include "data/TableScopes.h"
#include "files/ReaderFileSave.h"


namespace {

bool readerFileLoaded(const FilesContext& ctx)
{
    return !ctx.state.CurrentFileBase.isEmpty() && ctx.cards.storedRowCount() > 0;
}

// Edits and posts every card row in order with the display held and without
// row-change reactions; `change` gets the record number (from 1). The row
// that was current stays current.
void changeEveryRow(Table& cards, const std::function<void(int recNo)>& change)
{
    DisplaySuspension frozen(cards);
    RowChangeReactionPause paused(cards);
    const Bookmark current = cards.bookmark();
    int recNo = 0;
    for (bool more = cards.first(); more; more = cards.next()) {
        cards.edit();
        change(++recNo);
        cards.post();
    }
    cards.gotoBookmark(current);
}

} // namespace

SaveReadOutcome saveReadCards(ReaderWorkspace& workspace, const QStringList* functions)
{
    FilesContext& ctx = workspace.files();
    if (!readerFileLoaded(ctx))
        return SaveReadOutcome::Failed;
    const QString question =
        functions ? QStringLiteral("Activating this option will overwrite all cards and functions in saved column!")
                  : QStringLiteral("Activating this option will overwrite all cards in saved column!");
    if (!ctx.questions.warningOkCancel(question))
        return SaveReadOutcome::Cancelled;

    Table& cards = ctx.cards;
    if (archiveReaderFile(ctx).isEmpty())
        return SaveReadOutcome::Failed;

    changeEveryRow(cards, [&](int recNo) {
        const FieldValue read = cards.value(CardField::CardNoRead);
        cards.setValue(CardField::CardNoSaved, read);
        cards.setValue(CardField::CardNoRead, FieldValue());
        const bool functionFromReader = functions && recNo <= functions->size();
        if (functionFromReader) {
            const QString code = functions->at(recNo - 1);
            cards.setValue(CardField::FuncVEK, code.isEmpty() ? FieldValue() : FieldValue(code));
        }
        // A slot the save made equal to the reader has nothing left to write:
        // an empty one, or one whose function came from the reader too. (A
        // card without the reader's function may wait for its function.)
        if (functionFromReader || isNull(read) || toInt(read) == 0)
            cards.setValue(CardField::IsCardChanged, false);
    });
    const bool saved = saveReaderFile(ctx).ok;
    ctx.updateLastSavedCardId();
    return saved ? SaveReadOutcome::Saved : SaveReadOutcome::Failed;
}

bool clearReadCards(ReaderWorkspace& workspace)
{
    FilesContext& ctx = workspace.files();
    if (!readerFileLoaded(ctx))
        return false;
    Table& cards = ctx.cards;
    changeEveryRow(cards, [&](int) { cards.setValue(CardField::CardNoRead, FieldValue()); });
    return saveReaderFile(ctx).ok;
}
