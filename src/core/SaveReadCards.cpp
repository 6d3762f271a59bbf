#include "core/SaveReadCards.h"

#include "common/OperatorQuestions.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/TableFile.h"
#include "data/TableScopes.h"
#include "files/BackupStamp.h"

#include <QDir>

bool SaveReadCards(ReaderWorkspace& workspace, const QStringList* functions)
{
    FilesContext& ctx = workspace.files();
    const QString question =
        functions ? QStringLiteral("Activating this option will overwrite all cards and functions in saved column!")
                  : QStringLiteral("Activating this option will overwrite all cards in saved column!");
    if (!ctx.questions.warningOkCancel(question))
        return false;

    Table& cards = ctx.cards;
    const ReaderFilesState& state = ctx.state;
    QDir().mkpath(state.InactiveFolder());
    const QString archive = archiveFilePath(state.ActiveFolderPath, state.CurrentFileBase, ctx.now());
    if (const auto saved = SaveTableKeepRow(cards, archive, state.codePage); !saved.ok) {
        ctx.reportError(saved.error);
        return false;
    }

    {
        DisplaySuspension frozen(cards);
        RowChangeReactionPause paused(cards);
        const Bookmark current = cards.bookmark();
        int recNo = 0;
        for (bool more = cards.first(); more; more = cards.next()) {
            ++recNo;
            cards.edit();
            cards.setValue(CardField::CardNoSaved, cards.value(CardField::CardNoRead));
            cards.setValue(CardField::CardNoRead, FieldValue());
            if (functions && recNo <= functions->size()) {
                const QString code = functions->at(recNo - 1);
                cards.setValue(CardField::FuncVEK, code.isEmpty() ? FieldValue() : FieldValue(code));
            }
            cards.post();
        }
        cards.gotoBookmark(current);
    }
    const auto saved = SaveTableKeepRow(cards, state.currentFilePath(), state.codePage);
    if (!saved.ok)
        ctx.reportError(saved.error);
    ctx.UpdateLastSavedCardID();
    return saved.ok;
}
