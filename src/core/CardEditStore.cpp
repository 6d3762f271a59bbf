#include "core/CardEditStore.h"

#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "files/ReaderFileSave.h"

bool storeCardEdit(FilesContext& ctx, const CardEdit& edit, bool markForChange)
{
    Table& cards = ctx.cards;
    const Table& readers = ctx.readers;
    const bool offline = !readers.isEmpty() && readers.asText(ReaderField::Status) == kStatusOffline;
    const QString number = edit.cardNo.trimmed();
    using namespace CardField;
    // One post for all fields: a filter on the card number could hide the row
    // after a first post and send the next fields into another row.
    if (!cards.edit())
        return false;
    if (!cards.asBool(IsCardChanged))
        cards.setValue(IsCardChanged, markForChange || (offline && edit.dialogEdited));
    cards.setValue(CardNoSaved, number.isEmpty() ? FieldValue() : FieldValue(qint32(number.toInt())));
    cards.setValue(CardHolder, edit.holder.isEmpty() ? FieldValue() : FieldValue(edit.holder));
    cards.setValue(FuncVEK, edit.funcCode.isEmpty() ? FieldValue() : FieldValue(edit.funcCode));
    cards.post();

    const vtd::WriteResult saved = saveReaderFile(ctx);
    ctx.updateLastSavedCardId();
    return saved.ok;
}

bool storeCardEdit(ReaderWorkspace& ws, const CardEdit& edit)
{
    return storeCardEdit(ws.files(), edit);
}
